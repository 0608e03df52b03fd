#include "screens/SandboxScreen.h"

#include "art/SpriteGallery.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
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
#include "screens/UiParts.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {
bool g_startOnCrowd = false;
constexpr Vector2 kCrowdCentre{0.0f, -200.0f};
constexpr int kCrowdSize = 1000;

// The runner the joystick drives; the crowd chases it.
class SandboxRunner : public Component {
public:
    Ref<Joystick> joystick;
    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody2D>();
        Vector2 dir = Vector2::zero();
        if (joystick) dir = joystick->Direction();
        if (dir.sqrMagnitude() < 0.01f) {
            // Nobody steering: wander in a slow figure eight so the crowd has something to chase.
            const float t = static_cast<float>(Time::time());
            dir = Vector2(std::cos(t * 0.6f), std::sin(t * 1.2f));
        }
        body->MovePosition(body->position() + dir * 5.0f * Time::fixedDeltaTime);
    }
};

class Chaser : public Component {
public:
    Ref<GameObject> target;
    float speed = 3.0f;
    void FixedUpdate() override {
        if (!target) return;
        auto* body = GetComponent<Rigidbody2D>();
        const Vector2 to = target->transform().position() - body->position();
        body->SetVelocity(to.normalized() * speed);
    }
};

// The camera button: gallery or crowd.
class ViewSwitch : public Component {
public:
    Ref<GameObject> runner;
    Ref<Text> label;
    bool onCrowd = false;
    void Start() override { Apply(); }
    void Apply() {
        if (label) label->text = onCrowd ? "갤러리 보기" : "군중 보기";
        Camera* cam = Camera::main();
        if (!cam) return;
        if (onCrowd && runner) {
            cam->Follow(runner.Get(), true);
            cam->SnapToTarget();
        } else {
            cam->target.Reset();
            cam->transform().SetPosition({});
        }
    }
};

void BuildCrowd(ViewSwitch& view) {
    const int monsterLayer = LayerMask::NameToLayer("Monster");
    GameObject* runner = GameObject::Create("Runner");
    runner->tag = "Player";
    runner->transform().SetPosition(kCrowdCentre);
    auto* body = runner->AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    body->SetMass(1000.0f);
    body->SetSleepingAllowed(false);
    runner->AddComponent<CircleCollider2D>(0.45f);
    auto* sprite = runner->AddComponent<SpriteRenderer>();
    sprite->SetSprite("Images/Player/Archer");
    sprite->sortingOrder = 10;
    runner->AddComponent<SandboxRunner>();
    view.runner = runner;

    const char* looks[] = {"Images/Fx/Glow", "Images/Pickups/ExpStone_0", "Images/Pickups/ExpStone_1",
                           "Images/Pickups/ExpStone_2", "Images/Pickups/ExpStone_3"};
    for (int i = 0; i < kCrowdSize; ++i) {
        const float angle = Random::Range(0.0f, 360.0f);
        const float dist = Random::Range(6.0f, 40.0f);
        GameObject* c = GameObject::Create("Circle");
        c->tag = "Monster";
        c->layer = monsterLayer;
        c->transform().SetPosition(kCrowdCentre + Vector2::FromAngle(angle) * dist);
        auto* rb = c->AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
        rb->SetFreezeRotation(true);
        c->AddComponent<CircleCollider2D>(0.22f);
        auto* s = c->AddComponent<SpriteRenderer>();
        s->SetSprite(looks[i % 5]);
        s->SetSize({0.5f, 0.5f});
        auto* chaser = c->AddComponent<Chaser>();
        chaser->target = runner;
        chaser->speed = Random::Range(2.0f, 4.0f);
    }
}

void BuildUi(ViewSwitch& view, SandboxRunner& runner) {
    GameObject* canvasObj = GameObject::Create("Canvas2");
    canvasObj->AddComponent<Canvas>();
    Transform* root = &canvasObj->transform();

    // Joystick on a full-screen layer under everything else.
    GameObject* stick = UiNode(root, "Joystick", {0.5f, 0.5f}, {}, {1080, 1920});
    stick->GetComponent<RectTransform>()->Stretch();
    runner.joystick = stick->AddComponent<Joystick>();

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
    slider->minValue = 0.0f;
    slider->maxValue = 2.0f;
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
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
    GameObject* content = UiNode(&viewport->transform(), "Content", {0.5f, 0.0f}, {0, 0}, {320, 1200});
    content->GetComponent<RectTransform>()->pivot = {0.5f, 0.0f};
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 8;
    layout->padding = {10, 10, 10, 10};
    const char* names[] = {"공격 룬", "방어 룬", "체력 룬", "스킬 룬", "쿨타임 룬", "관통 룬", "회피 룬",
                           "이동 룬", "치명 룬", "치명 피해 룬", "공속 룬", "흡혈 룬"};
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

void BuildSandboxScreen(ScreenBuild& build) {
    build.Step([] {
        Scene& scene = SceneManager::CreationScene();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        SpriteGallery::Build(scene, {});
        GameObject* host = GameObject::Create("Sandbox");
        auto* view = host->AddComponent<ViewSwitch>();
        BuildCrowd(*view);
        BuildUi(*view, *view->runner->GetComponent<SandboxRunner>());
        view->onCrowd = g_startOnCrowd;
    });
}
