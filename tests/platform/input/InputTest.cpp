// Keys, the back key, the move axis and the floating joystick, fed through the same SDL events the program
// loop passes on.

#include "platform/input/Input.h"
#include "platform/ui/Joystick.h"
#include "support/EngineFixture.h"

#include <SDL.h>

#include <cmath>

namespace {

// Feeds SDL events and simulated pointer calls into Input and checks the resulting keys, move
// axis, pointer list and joystick. A frame begins with Input::BeginFrame, which ends the one-frame
// states, then takes its events, and then steps the engine so that the joystick component can
// process them. Keys can be asked about right after their event, while a new press or move of the
// pointer reaches the stick through the step. Input and the joystick override are static, so the
// fixture resets them on both sides of a test.
SDL_Event KeyEvent(SDL_Scancode sc, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

}  // namespace

class InputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
        Joystick::SetOverride(std::nullopt);
    }
    // Runs in the reverse order of SetUp: the input state is cleared while the engine is still up,
    // then the base takes the engine down.
    void TearDown() override {
        Input::Reset();
        Joystick::SetOverride(std::nullopt);
        EngineFixture::TearDown();
    }
    void Frame() { Step(); }
    // The radius of 100 makes the expected directions easy to work out: a pull of 50 units gives
    // 0.5.
    Joystick* MakeJoystick() {
        GameObject* o = GameObject::Create("Joystick");
        Joystick* j = o->AddComponent<Joystick>();
        j->radius = 100.0f;
        return j;
    }
};

TEST_F(InputTest, KeysAreDownForOneFrameAndHeldUntilReleased) {
    Input::BeginFrame();
    Input::HandleEvent(KeyEvent(SDL_SCANCODE_SPACE, true));
    EXPECT_TRUE(Input::GetKeyDown(SDL_SCANCODE_SPACE));
    EXPECT_TRUE(Input::GetKey(SDL_SCANCODE_SPACE));
    // Ends the "down" state of the last frame but leaves the key held, which is why the two
    // queries differ from here on.
    Input::BeginFrame();
    Input::HandleEvent(KeyEvent(SDL_SCANCODE_SPACE, true, true));  // auto-repeat is not a new press
    EXPECT_FALSE(Input::GetKeyDown(SDL_SCANCODE_SPACE));
    EXPECT_TRUE(Input::GetKey(SDL_SCANCODE_SPACE));
    Input::BeginFrame();
    Input::HandleEvent(KeyEvent(SDL_SCANCODE_SPACE, false));
    EXPECT_TRUE(Input::GetKeyUp(SDL_SCANCODE_SPACE));
    EXPECT_FALSE(Input::GetKey(SDL_SCANCODE_SPACE));

    // Losing focus drops held keys, so a key released in another window is not stuck down.
    Input::BeginFrame();
    Input::HandleEvent(KeyEvent(SDL_SCANCODE_W, true));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Input::HandleEvent(focus);
    EXPECT_FALSE(Input::GetKey(SDL_SCANCODE_W));
    // The axis is built from held keys, so dropping W also stops the movement.
    EXPECT_EQ(Input::MoveAxis(), Vector2{});
}

TEST_F(InputTest, BackKeyIsAndroidBackOrEscapeForOneFrame) {
    for (SDL_Scancode sc : {SDL_SCANCODE_AC_BACK, SDL_SCANCODE_ESCAPE}) {
        Input::BeginFrame();
        EXPECT_FALSE(Input::BackPressed());
        Input::HandleEvent(KeyEvent(sc, true));
        EXPECT_TRUE(Input::BackPressed()) << sc;
        Input::BeginFrame();
        Input::HandleEvent(KeyEvent(sc, true, true));  // held: no second back
        EXPECT_FALSE(Input::BackPressed()) << sc;
        // Released so that the next key starts with nothing held.
        Input::HandleEvent(KeyEvent(sc, false));
    }
    Input::BeginFrame();
    Input::HandleEvent(KeyEvent(SDL_SCANCODE_B, true));
    EXPECT_FALSE(Input::BackPressed());
    // Takes effect in the current frame, with no key event and no new BeginFrame.
    Input::SimulateBack();
    EXPECT_TRUE(Input::BackPressed());
}

TEST_F(InputTest, KeyAxisCombinesWasdAndArrowsWithinLengthOne) {
    struct Case {
        std::vector<SDL_Scancode> keys;
        Vector2 expected;
    };
    // Two perpendicular keys add up to (1, 1), of length 1.414; scaled back to length one, both
    // parts are the root of 0.5, about 0.707.
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {{SDL_SCANCODE_W}, {0, 1}},
        {{SDL_SCANCODE_DOWN}, {0, -1}},
        {{SDL_SCANCODE_A}, {-1, 0}},
        {{SDL_SCANCODE_W, SDL_SCANCODE_D}, {d, d}},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_S}, {-d, -d}},
        {{SDL_SCANCODE_W, SDL_SCANCODE_S}, {0, 0}},
        {{SDL_SCANCODE_W, SDL_SCANCODE_UP}, {0, 1}},
    };
    for (const Case& c : cases) {
        // Without this, keys held from the case before would add to the axis. Opposite keys cancel
        // out, and two keys for the same direction count as one.
        Input::Reset();
        for (SDL_Scancode k : c.keys) Input::HandleEvent(KeyEvent(k, true));
        const Vector2 v = Input::MoveAxis();
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
        EXPECT_LE(v.magnitude(), 1.0f + 1e-5f);
    }
}

TEST_F(InputTest, StickDeadZoneIsRadialAndRescaled) {
    // Both parts are small, and the length of 0.141 still falls inside the dead zone, so the
    // result is exactly zero.
    EXPECT_EQ(Input::ApplyDeadZone({0.1f, 0.1f}), Vector2{});
    // The rest of the travel is stretched to start from zero: with a dead zone of 0.2, (0.6 - 0.2)
    // / (1 - 0.2) = 0.5. Without the stretch the stick would jump on leaving the zone.
    EXPECT_NEAR(Input::ApplyDeadZone({0.6f, 0.0f}).x, 0.5f, 1e-5f);
    const Vector2 corner = Input::ApplyDeadZone({1.0f, 1.0f});  // a square gate's corner
    EXPECT_NEAR(corner.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(corner.x, corner.y, 1e-5f);
}

TEST_F(InputTest, JoystickAppearsWhereThePressIsAndStaysWithinLengthOne) {
    Joystick* j = MakeJoystick();
    Input::BeginFrame();
    Input::SimulatePointerDown({500, 1000});
    Frame();
    ASSERT_TRUE(j->IsHeld());
    EXPECT_EQ(j->center(), (Vector2{500, 1000}));
    // The press point becomes the centre, so a press without a move has no direction.
    EXPECT_EQ(j->Direction(), Vector2{});

    struct Case {
        // Canvas coordinates, where y grows downward, so the sign of y flips on the way to the
        // world. From the centre (500, 1000), the pointer at (530, 1040) is off by (30, 40), which
        // over the radius of 100 gives (0.3, -0.4).
        Vector2 pointer;
        Vector2 expected;  // world, y up
    };
    const Case cases[] = {
        {{550, 1000}, {0.5f, 0}},
        {{900, 1000}, {1, 0}},               // beyond the radius: clamped
        {{500, 900}, {0, 1}},                // up on screen is up in the world
        {{500, 1300}, {0, -1}},
        {{800, 700}, {std::sqrt(0.5f), std::sqrt(0.5f)}},
        {{530, 1040}, {0.3f, -0.4f}},
    };
    for (const Case& c : cases) {
        Input::BeginFrame();
        Input::SimulatePointerMove(c.pointer);
        Frame();
        const Vector2 v = j->Direction();
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_LE(v.magnitude(), 1.0f + 1e-5f);
        // The knob is held to the radius as well, even when the pointer is 400 units away; the
        // small margin covers float rounding.
        EXPECT_LE(Vector2::Distance(j->knob(), j->center()), j->radius + 1e-3f);
    }
    Input::BeginFrame();
    Input::SimulatePointerUp({530, 1040});
    Frame();
    EXPECT_FALSE(j->IsHeld());
    EXPECT_EQ(j->Direction(), Vector2{});
}

TEST_F(InputTest, KeyboardAndOverrideTakeOverFromTheTouch) {
    Joystick* j = MakeJoystick();
    Input::BeginFrame();
    Input::SimulatePointerDown({500, 1000}, 0);
    // The press and the move arrive in the same frame, and the centre must still be the press
    // point: 100 units to the right over a radius of 100 gives 1.
    Input::SimulatePointerMove({600, 1000}, 0);
    Frame();
    EXPECT_NEAR(j->Direction().x, 1.0f, 1e-5f);
    // No frame is stepped from here on, so Direction must look at the keys and the override when
    // it is asked, not at values saved by the last step.
    Input::HandleEvent(KeyEvent(SDL_SCANCODE_W, true));
    EXPECT_NEAR(j->Direction().y, 1.0f, 1e-5f);
    EXPECT_NEAR(j->Direction().x, 0.0f, 1e-5f);
    // The override beats the key that is still held, and its length of 3 is cut to 1.
    Joystick::SetOverride(Vector2{-3.0f, 0.0f});
    EXPECT_NEAR(j->Direction().x, -1.0f, 1e-5f);
    Joystick::SetOverride(std::nullopt);
    // With the override gone and the key up, the touch that was held all along takes over again.
    Input::HandleEvent(KeyEvent(SDL_SCANCODE_W, false));
    EXPECT_NEAR(j->Direction().x, 1.0f, 1e-5f);
}

TEST_F(InputTest, TouchesMapToCanvasAndSyntheticMouseEventsAreIgnored) {
    Joystick* j = MakeJoystick();
    Input::BeginFrame();
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 1;
    f.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window. Here 0.5 and 0.25 become (540, 480),
    // which corresponds to a canvas of 1080 by 1920.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    Input::HandleEvent(f);
    // The mouse press SDL makes up from the same touch must not count as a second pointer.
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.which = SDL_TOUCH_MOUSEID;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 10;
    m.button.y = 10;
    Input::HandleEvent(m);
    ASSERT_EQ(Input::PointerEvents().size(), 1u);
    // Pointer ids are small numbers given out in order of touch, not the finger ids of SDL: 77
    // becomes 0, and 78 becomes 1 below.
    EXPECT_EQ(Input::PointerEvents()[0].pointerId, 0);
    EXPECT_EQ(Input::PointerEvents()[0].position, (Vector2{540, 480}));
    Frame();
    EXPECT_TRUE(j->IsHeld());

    // A second finger gets the next id and does not move the held stick.
    Input::BeginFrame();
    // The event is reused, so it is still a finger press at the same height, now from another
    // finger further to the right.
    f.tfinger.fingerId = 78;
    f.tfinger.x = 0.9f;
    Input::HandleEvent(f);
    EXPECT_EQ(Input::PointerEvents().back().pointerId, 1);
    Frame();
    EXPECT_EQ(j->Direction(), Vector2{});
    // Lifting the first finger releases the stick.
    Input::BeginFrame();
    f.type = SDL_FINGERUP;
    f.tfinger.fingerId = 77;
    f.tfinger.x = 0.5f;
    Input::HandleEvent(f);
    Frame();
    EXPECT_FALSE(j->IsHeld());
}
