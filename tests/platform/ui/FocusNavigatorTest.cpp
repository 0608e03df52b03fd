// Choosing buttons with the keyboard or a gamepad, on any screen: arrows, d-pad and stick move the focus to
// the nearest reachable button in that direction, Enter / A clicks it, hotkeys click their button, a
// dialog over the screen keeps the focus to itself, a walking character keeps the arrows, and the focused
// button wears a frame drawn over all the UI.

#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

namespace {

class FocusNavigatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
        screen = Canvas("Screen", 0);
        // A row of three buttons and one below the middle one.
        for (int i = 0; i < 3; ++i) row.push_back(MakeButton(("B" + std::to_string(i)).c_str(), screen, 100.0f + 300 * i, 800, 200, 120));
        below = MakeButton("Below", screen, 400, 1200, 200, 120);
        Step();
    }
    void TearDown() override {
        Input::Reset();
        EngineFixture::TearDown();
    }

    GameObject* Canvas(const char* name, int order) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<::Canvas>()->sortingOrder = order;
        return o;
    }
    Button* MakeButton(const char* name, GameObject* parent, float x, float y, float w, float h) {
        GameObject* o = GameObject::Create(name, &parent->transform());
        o->AddComponent<RectTransform>()->Place({0, 0}, {x, y}, {w, h}, {0, 0});
        o->AddComponent<Image>();
        Button* b = o->AddComponent<Button>();
        b->onClick.Add([this, name = std::string(name)] { clicks.push_back(name); });
        return b;
    }
    void Press(Input::Nav nav) {
        Input::BeginFrame();
        Input::SimulateNav(nav);
        Step();
    }
    void Key(int scancode) {
        Input::BeginFrame();
        Input::SimulateKey(scancode, true);
        Step();
        Input::BeginFrame();
        Input::SimulateKey(scancode, false);
        Step();
    }
    // A gamepad event as SDL delivers it.
    static void Pad(Uint8 button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = button;
        Input::HandleEvent(e);
    }
    static void Stick(float x, float y) {
        for (const auto& [axis, v] : {std::pair{SDL_CONTROLLER_AXIS_LEFTX, x}, std::pair{SDL_CONTROLLER_AXIS_LEFTY, y}}) {
            SDL_Event e{};
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.axis = static_cast<Uint8>(axis);
            e.caxis.value = static_cast<Sint16>(v * 32767.0f);
            Input::HandleEvent(e);
        }
    }
    static std::string FocusName() {
        Button* b = FocusNavigator::Focused();
        return b ? b->gameObject()->name : "<none>";
    }

    GameObject* screen = nullptr;
    std::vector<Button*> row;
    Button* below = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(FocusNavigatorTest, ArrowsMoveTheFocusToTheNearestButtonThatWayAndEnterClicksIt) {
    EXPECT_EQ(FocusName(), "<none>") << "no frame until a navigation key is used";
    Press(Input::Nav::Right);
    EXPECT_EQ(FocusName(), "B0");
    Press(Input::Nav::Right);
    EXPECT_EQ(FocusName(), "B1");
    Press(Input::Nav::Down);
    EXPECT_EQ(FocusName(), "Below");
    Press(Input::Nav::Up);
    EXPECT_EQ(FocusName(), "B1");
    Press(Input::Nav::Right);
    Press(Input::Nav::Right);  // nothing further right: it stays
    EXPECT_EQ(FocusName(), "B2");
    EXPECT_TRUE(clicks.empty());
    Press(Input::Nav::Submit);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B2"}));

    // The frame stands around the focused button.
    const Rect frame = FocusNavigator::FocusRect();
    const float m = FocusNavigator::kFrameMargin + FocusNavigator::kFrameWidth;
    EXPECT_FLOAT_EQ(frame.x, 700.0f - m);
    EXPECT_FLOAT_EQ(frame.width, 200.0f + 2 * m);

    // A button that cannot be used is skipped; a pointer press puts the focus away.
    row[1]->interactable = false;
    Press(Input::Nav::Left);
    EXPECT_EQ(FocusName(), "B0");
    Input::BeginFrame();
    Input::SimulatePointerDown({50, 50});
    Input::SimulatePointerUp({50, 50});
    Step();
    EXPECT_EQ(FocusName(), "<none>");
}

TEST_F(FocusNavigatorTest, ASliderTakesTheFocusAndTheArrowsAlongItMoveItsValue) {
    // A volume slider between the row and the button below: its track catches the pointer.
    GameObject* o = GameObject::Create("Volume", &screen->transform());
    o->AddComponent<RectTransform>()->Place({0, 0}, {300, 1000}, {500, 80}, {0, 0});
    GameObject* track = GameObject::Create("Track", &o->transform());
    track->AddComponent<RectTransform>()->Stretch();
    track->AddComponent<Image>();
    auto* slider = o->AddComponent<Slider>();
    slider->SetValueWithoutNotify(0.9f);
    std::vector<float> heard;
    slider->onValueChanged.Add([&](float v) { heard.push_back(v); });
    Step();
    ASSERT_TRUE(FocusNavigator::IsReachable(*slider));

    Press(Input::Nav::Right);
    Press(Input::Nav::Right);  // B1
    Press(Input::Nav::Down);
    EXPECT_EQ(FocusNavigator::FocusedSlider(), slider);
    EXPECT_EQ(FocusName(), "<none>");
    const Rect frame = FocusNavigator::FocusRect();
    EXPECT_FLOAT_EQ(frame.y, 1000.0f - FocusNavigator::kFrameMargin - FocusNavigator::kFrameWidth);
    Press(Input::Nav::Left);
    EXPECT_NEAR(slider->value(), 0.85f, 1e-5f);
    for (int i = 0; i < 3; ++i) Press(Input::Nav::Right);
    EXPECT_NEAR(slider->value(), 1.0f, 1e-5f);
    EXPECT_EQ(heard.size(), 4u) << "each step is heard as a change";
    EXPECT_EQ(FocusNavigator::FocusedSlider(), slider);
    Press(Input::Nav::Right);  // at the top: the press moves the focus on instead
    EXPECT_EQ(FocusName(), "B2");
    FocusNavigator::SetFocus(slider);
    Press(Input::Nav::Submit);  // Enter on a slider presses nothing
    EXPECT_TRUE(clicks.empty());
    // Across its axis the arrows leave it.
    FocusNavigator::SetFocus(slider);
    Press(Input::Nav::Down);
    EXPECT_EQ(FocusName(), "Below");
    slider->interactable = false;
    Press(Input::Nav::Up);
    EXPECT_NE(FocusNavigator::FocusedSlider(), slider) << "a slider that cannot be used is skipped";
}

TEST_F(FocusNavigatorTest, TheKeyboardAndTheGamepadBothNavigate) {
    Key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(FocusName(), "B0");
    Key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(FocusName(), "B1");
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B1"}));

    Input::BeginFrame();
    Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Step();
    EXPECT_EQ(FocusName(), "Below");
    // The stick steps once when pushed, and again only after it came back.
    Input::BeginFrame();
    Stick(0.0f, -0.9f);
    Stick(0.0f, -0.95f);
    Step();
    EXPECT_EQ(FocusName(), "B1");
    Input::BeginFrame();
    Stick(0.0f, 0.0f);
    Stick(0.9f, 0.0f);
    Step();
    EXPECT_EQ(FocusName(), "B2");
    Input::BeginFrame();
    Pad(SDL_CONTROLLER_BUTTON_A);
    Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"B1", "B2"}));
    // B is the back key.
    Input::BeginFrame();
    Pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(Input::BackPressed());
    Step();
}

TEST_F(FocusNavigatorTest, ADialogKeepsTheFocusToItselfAndHotkeysClickTheirButton) {
    Press(Input::Nav::Right);
    ASSERT_EQ(FocusName(), "B0");
    // A dialog with a dim layer over the whole screen and two buttons.
    GameObject* top = Canvas("Dialog", 100);
    GameObject* dim = GameObject::Create("Dim", &top->transform());
    dim->AddComponent<RectTransform>()->Stretch();
    dim->AddComponent<Image>();
    Button* yes = MakeButton("Yes", top, 200, 1000, 250, 120);
    Button* no = MakeButton("No", top, 600, 1000, 250, 120);
    Step();
    EXPECT_EQ(FocusName(), "<none>") << "the screen's button is covered now";
    EXPECT_EQ(FocusNavigator::Reachable(), (std::vector<Button*>{yes, no}));
    Press(Input::Nav::Left);
    EXPECT_EQ(FocusName(), "No");
    Press(Input::Nav::Up);  // nothing of the screen under the dialog can be reached
    EXPECT_EQ(FocusName(), "No");
    EXPECT_FALSE(FocusNavigator::SetFocus(row[0]));

    // Hotkeys: only while their button can be reached.
    row[0]->hotkey = Input::DigitKey(1);
    yes->hotkey = Input::DigitKey(2);
    Key(Input::DigitKey(1));
    Key(Input::DigitKey(2));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Yes"}));
    top->SetActive(false);
    Step();
    Key(Input::DigitKey(1));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Yes", "B0"}));
}

TEST_F(FocusNavigatorTest, AWalkingCharacterKeepsTheArrows) {
    // Something reads the movement axis every frame, as the character does while a run plays.
    for (int i = 0; i < 3; ++i) {
        Input::BeginFrame();
        Input::MoveAxis();
        Input::SimulateNav(Input::Nav::Right);
        Step();
    }
    EXPECT_EQ(FocusName(), "<none>");
    // The run stops (nothing reads it): the arrows choose buttons again.
    for (int i = 0; i < 2; ++i) {
        Input::BeginFrame();
        Step();
    }
    Press(Input::Nav::Right);
    EXPECT_EQ(FocusName(), "B0");
}

// The frame is drawn over the UI, in the frame colour, around the focused button.
TEST_F(FocusNavigatorTest, TheFrameIsDrawnAroundTheFocusedButton) {
    Renderer renderer;
    RendererOptions o;
    o.headless = true;
    o.offscreen = true;
    ASSERT_TRUE(renderer.Open(o));
    Press(Input::Nav::Right);
    Press(Input::Nav::Right);
    ASSERT_EQ(FocusName(), "B1");
    Step();
    const auto pixel = [&](int x, int y) {
        uint32_t p = 0;
        const SDL_Rect rect{x, y, 1, 1};
        SDL_RenderReadPixels(renderer.sdl(), &rect, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        return std::array<int, 3>{static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                                  static_cast<int>(p & 255)};
    };
    const Rect f = FocusNavigator::FocusRect();
    EXPECT_EQ(pixel(static_cast<int>(f.x + 3), static_cast<int>(f.y + f.height / 2)), (std::array<int, 3>{255, 214, 102}));
    EXPECT_NE(pixel(100 - 9, 860), (std::array<int, 3>{255, 214, 102})) << "no frame beside another button";
    renderer.Close();
}

}  // namespace
