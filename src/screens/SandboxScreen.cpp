/*
 * Builds, in a single step, a sprite gallery, a crowd fight at some distance from it, and a canvas
 * of controls over both. One camera serves the two places: ViewSwitch either ties it to the
 * character or returns it to the origin. FrameReadout owns a FrameMeter and two engine systems
 * that bracket each frame, and prints the medians they collect. The two setters at the end only
 * store values, which the build step reads when it runs, so they have to be called before it.
 */
#include "screens/SandboxScreen.h"

#include "art/SpriteGallery.h"
#include "run/monsters/MonsterSeams.h"
#include "platform/core/Clocks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "run/player/PlayerController.h"
#include "screens/CrowdDemo.h"
#include "screens/UiParts.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

namespace {
bool g_startOnCrowd = false;
int g_crowdSize = 1000;
// World position of the crowd. The gallery view puts the camera at the origin, so the two views
// are 200 units apart.
constexpr Vector2 kCrowdCentre{0.0f, -200.0f};

// The camera button: gallery or crowd.
class ViewSwitch : public Component {
public:
    Ref<CrowdDemo> crowd;  // started before this one: the character is there
    Ref<Text> label;
    bool onCrowd = false;
    // The build step sets the label and onCrowd after adding this component, so the first view is
    // applied here, when both are in place.
    void Start() override { Apply(); }
    // The label names the view a press leads to, not the one on screen. Without a main camera only
    // the label changes; without a character the camera goes to the origin even when onCrowd is
    // set.
    void Apply() {
        if (label) label->text = onCrowd ? "갤러리 보기" : "군중 보기";
        Camera* cam = Camera::main();
        if (!cam) return;
        PlayerController* runner = crowd ? crowd->player.Get() : nullptr;
        if (onCrowd && runner) {
            cam->Follow(runner->gameObject(), true);
            cam->SnapToTarget();
        } else {
            // The target is cleared along with the move, so that the camera has no character left
            // to follow out of the gallery.
            cam->target.Reset();
            cam->transform().SetPosition({});
        }
    }
};

// What a frame costs: the CPU time of the program's thread from the first system's EarlyUpdate to the end of
// the renderer's Render (the drawing and the hand-over to the window included; the wait for the display and
// a busy machine's other work are not on that clock), and the wall time between frames for the rate.
class FrameMeter {
public:
    // The first call has no earlier frame to measure from and only stores the clocks. From the
    // second on, the time since the previous Begin is one interval, waiting for the display
    // included.
    void Begin() {
        const auto now = std::chrono::steady_clock::now();
        if (started_) PushInterval(std::chrono::duration<double, std::milli>(now - begin_).count());
        begin_ = now;
        cpuBegin_ = Clocks::ThreadCpuSeconds();
        started_ = true;
    }
    void End() {
        // The systems can be added after a frame's EarlyUpdate has passed. Its End would then have
        // no start time to subtract, so it is dropped.
        if (!started_) return;
        // next_ keeps counting and the remainder picks the slot, so the 61st frame (next_ = 60)
        // overwrites slot 0. Work and steps share the index and are stored before it moves on,
        // which keeps both on the same frames.
        work_[next_ % kFrames] = (Clocks::ThreadCpuSeconds() - cpuBegin_) * 1000.0;
        steps_[next_ % kFrames] = Engine::LastFixedSteps();
        ++next_;
    }
    // Medians of the last frames, milliseconds.
    double Work() const { return Median(work_, std::min(next_, kFrames)); }
    // The physics steps of the same frames (the median: the count most of them had).
    int Steps() const { return static_cast<int>(Median(steps_, std::min(next_, kFrames))); }
    // Intervals have their own count because the first frame yields none: after two full frames
    // there are two work values but one interval.
    double Interval() const { return Median(intervals_, std::min(intervalCount_, kFrames)); }

private:
    static constexpr size_t kFrames = 60;
    // Works on a copy because nth_element reorders what it is given, and the ring must keep its
    // slots in place. Only the first n slots hold samples until the ring is full. For an even n
    // the upper middle value is returned: 10, 12, 14, 30 gives index 4 / 2 = 2, so 14. No samples
    // give 0.
    static double Median(const std::array<double, kFrames>& v, size_t n) {
        if (n == 0) return 0.0;
        std::array<double, kFrames> copy = v;
        std::nth_element(copy.begin(), copy.begin() + static_cast<std::ptrdiff_t>(n / 2), copy.begin() + static_cast<std::ptrdiff_t>(n));
        return copy[n / 2];
    }
    void PushInterval(double ms) { intervals_[intervalCount_++ % kFrames] = ms; }
    std::chrono::steady_clock::time_point begin_;
    double cpuBegin_ = 0.0;
    bool started_ = false;
    std::array<double, kFrames> work_{};
    std::array<double, kFrames> steps_{};
    std::array<double, kFrames> intervals_{};
    size_t next_ = 0, intervalCount_ = 0;
};

class FrameMeterStart final : public EngineSystem {
public:
    explicit FrameMeterStart(FrameMeter& m) : meter_(m) {}
    // Systems with a lower order run earlier, so this value puts the start of the measurement
    // ahead of the other systems' EarlyUpdate work.
    int Order() const override { return -100000; }
    void EarlyUpdate() override { meter_.Begin(); }

private:
    FrameMeter& meter_;
};

class FrameMeterEnd final : public EngineSystem {
public:
    explicit FrameMeterEnd(FrameMeter& m) : meter_(m) {}
    int Order() const override { return 1001; }  // just after the renderer
    void Render() override { meter_.End(); }

private:
    FrameMeter& meter_;
};

// The line at the top of the screen: the frame's cost, the frame rate and the crowd.
class FrameReadout : public Component {
public:
    Ref<Text> label;
    Ref<CrowdDemo> crowd;
    // The engine is given the addresses of two members of this component. OnDisable has to take
    // them back before the component goes, or the engine would call into freed memory.
    void OnEnable() override {
        Engine::AddSystem(&start_);
        Engine::AddSystem(&end_);
    }
    void OnDisable() override {
        Engine::RemoveSystem(&start_);
        Engine::RemoveSystem(&end_);
    }
    void Update() override {
        // Counts unscaled time, so the line keeps refreshing four times a second at most even when
        // the slider has stopped the game's time.
        if (!label || (shown_ += Time::unscaledDeltaTime()) < 0.25) return;
        shown_ = 0.0;
        // The interval is 0 until a second frame has begun, and the rate is then printed as 0
        // rather than divided by zero. At 16.7 ms it comes to 1000 / 16.7, about 60 fps.
        const double interval = meter_.Interval();
        char buf[200];
        std::snprintf(buf, sizeof buf, "프레임 CPU %.1f ms (그리기 포함) · 물리 단계 %d · %.0f fps\n몬스터 %d · 화살 %d",
                      meter_.Work(), meter_.Steps(), interval > 0.0 ? 1000.0 / interval : 0.0,
                      crowd ? crowd->monsterCount : 0, crowd ? crowd->ArrowsInFlight() : 0);
        label->text = buf;
    }

private:
    // Declared before the two systems, since members are built in this order and both systems take
    // a reference to the meter.
    FrameMeter meter_;
    FrameMeterStart start_{meter_};
    FrameMeterEnd end_{meter_};
    // Starts above the 0.25 s threshold, so the first Update with a label writes the line at once.
    double shown_ = 1.0;
};

void BuildUi(ViewSwitch& view, CrowdDemo& crowd) {
    GameObject* canvasObj = GameObject::Create("Canvas2");
    canvasObj->AddComponent<Canvas>();
    Transform* root = &canvasObj->transform();

    // Joystick on a full-screen layer under everything else.
    GameObject* stick = UiNode(root, "Joystick", {0.5f, 0.5f}, {}, {1080, 1920});
    stick->GetComponent<RectTransform>()->Stretch();
    crowd.joystick = stick->AddComponent<Joystick>();

    // The frame's cost, over everything.
    GameObject* meter = UiNode(root, "FrameTime", {0.5f, 0.0f}, {0, 70}, {1060, 120});
    UiImage(meter, "Images/UI/PanelDark");
    auto* readout = meter->AddComponent<FrameReadout>();
    readout->label = UiLabel(&meter->transform(), "Label", {0.5f, 0.5f}, {}, {1040, 110}, "", 34);
    readout->crowd = &crowd;

    // The rich-text panel at the bottom.
    GameObject* panel = UiNode(root, "Panel", {0.5f, 1.0f}, {0, -230}, {1020, 420});
    UiImage(panel, "Images/UI/PanelDark");
    UiLabel(&panel->transform(), "Title", {0.5f, 0.0f}, {0, 50}, {960, 70},
           "<size=52><b>샌드박스</b></size>  <color=#ffd34a>엔진 점검</color>", 44);
    UiLabel(&panel->transform(), "Body", {0.5f, 0.0f}, {0, 175}, {960, 170},
           "<color=#4cc590>일반</color>\t<color=#206cdb>고급</color>\t<color=#f8c82e>희귀</color>\t"
           "<color=#d12c75>신비</color>\n공격력\t<size=42>1,250</size>\t치명타\t<color=red>35%</color>\n"
           "화살이 <color=white>몬스터</color>를 꿰뚫고 지나갑니다. 조이스틱으로 달려 보세요!",
           34, TextAlign::UpperLeft)
        ->tabWidth = 230;

    // Button: switch the camera.
    GameObject* button = UiNode(&panel->transform(), "ViewButton", {0.0f, 1.0f}, {180, -70}, {300, 100});
    UiImage(button, "Images/UI/Button_Blue");
    auto* btn = button->AddComponent<Button>();
    Text* label = UiLabel(&button->transform(), "Label", {0.5f, 0.5f}, {}, {300, 100}, "군중 보기", 40);
    label->bold = true;
    view.label = label;
    // The handler keeps `view` by reference, so that component must live as long as the button
    // does.
    btn->onClick.Add([&view] {
        view.onCrowd = !view.onCrowd;
        view.Apply();
    });

    // Slider: time scale.
    GameObject* sliderObj = UiNode(&panel->transform(), "Speed", {0.0f, 1.0f}, {560, -70}, {380, 50});
    UiImage(sliderObj, "Images/UI/BarFrame");
    GameObject* fill = UiNode(&sliderObj->transform(), "Fill", {0.0f, 0.5f}, {0, 0}, {380, 40});
    fill->GetComponent<RectTransform>()->Stretch(6, 6, 6, 6);
    UiImage(fill, "Images/UI/BarFill");
    GameObject* handle = UiNode(&sliderObj->transform(), "Handle", {0.0f, 0.5f}, {0, 0}, {60, 60});
    UiImage(handle, "Images/UI/JoystickKnob", Color::white(), Image::Type::Simple);
    auto* slider = sliderObj->AddComponent<Slider>();
    // The range runs from a standstill at 0 to double speed at 2, with normal speed in the middle.
    slider->minValue = 0.0f;
    slider->maxValue = 2.0f;
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    // Places the handle without a notification, so building the screen does not itself change the
    // time scale. The speed text starts at "x1.0" to agree with it.
    slider->SetValueWithoutNotify(1.0f);
    Text* speed = UiLabel(&panel->transform(), "SpeedText", {0.0f, 1.0f}, {860, -70}, {160, 60}, "x1.0", 36);
    slider->onValueChanged.Add([speed](float v) {
        Time::SetTimeScale(v);
        char buf[16];
        std::snprintf(buf, sizeof buf, "x%.1f", v);
        speed->text = buf;
    });

    // Scroll view: a list of rune names.
    GameObject* viewport = UiNode(root, "Viewport", {1.0f, 0.0f}, {-190, 420}, {340, 560});
    UiImage(viewport, "Images/UI/Panel");
    // Tall enough for the whole list: 12 rows of 90, 11 gaps of 8 and 20 of padding make 1188 of
    // the 1200 pixels. More rows need a larger height here.
    GameObject* content = UiNode(&viewport->transform(), "Content", {0.5f, 0.0f}, {0, 0}, {320, 1200});
    // With the pivot and the anchor both on the top edge, the list hangs from the top of the
    // viewport and opens on its first row.
    content->GetComponent<RectTransform>()->pivot = {0.5f, 0.0f};
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 8;
    layout->padding = {10, 10, 10, 10};
    const char* names[] = {"공격 룬", "방어 룬", "체력 룬", "스킬 룬", "쿨타임 룬", "관통 룬", "회피 룬",
                           "이동 룬", "치명 룬", "치명 피해 룬", "공속 룬", "흡혈 룬"};
    // The count has to match the names above. The same index picks the picture, so row 0 takes
    // Stat_0 and the last row Stat_11. Rows get no position of their own, because the layout group
    // stacks them.
    for (int i = 0; i < 12; ++i) {
        GameObject* row = UiNode(&content->transform(), "Row", {0.5f, 0.0f}, {}, {300, 90});
        UiImage(row, "Images/UI/PanelLight");
        GameObject* icon = UiNode(&row->transform(), "Icon", {0.0f, 0.5f}, {50, 0}, {72, 72});
        UiImage(icon, "Images/RunItems/Stat_" + std::to_string(i), Color::white(), Image::Type::Simple);
        UiLabel(&row->transform(), "Name", {0.0f, 0.5f}, {190, 0}, {200, 80}, names[i], 30, TextAlign::MiddleLeft);
    }
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->viewport = viewport->GetComponent<RectTransform>();
    scroll->content = content->GetComponent<RectTransform>();
    viewport->AddComponent<Mask>();
}
}  // namespace

void SetSandboxStartsOnCrowd(bool crowd) { g_startOnCrowd = crowd; }

// A negative number becomes 0, which asks for a crowd without monsters.
void SetSandboxCrowdSize(int monsters) { g_crowdSize = std::max(0, monsters); }

void BuildSandboxScreen(ScreenBuild& build) {
    build.Step([] {
        Scene& scene = SceneManager::CreationScene();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        SpriteGallery::Build(scene, {});
        // A storm of thousands of hits a second is nothing to listen to.
        MonsterSeams::Get().playMonsterHit = [] {};
        CrowdDemoOptions crowd;
        crowd.monsters = g_crowdSize;
        crowd.centre = kCrowdCentre;
        CrowdDemo* demo = CrowdDemo::Build(crowd);  // first, so that it starts before the view switch
        GameObject* host = GameObject::Create("Sandbox");
        auto* view = host->AddComponent<ViewSwitch>();
        view->crowd = demo;
        BuildUi(*view, *demo);
        view->onCrowd = g_startOnCrowd;
    });
}
