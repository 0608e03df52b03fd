/*
 * Shows short-lived texts over the world from one object pool per kind. Awake registers a template
 * for each kind. CreateFloatingText then takes an object from the matching pool, places it, writes
 * its string and punches its scale. From there the life component on the object drives it alone:
 * it lifts and fades the text each frame and switches the object off at the end, so the controller
 * keeps no list of texts. The live count is shared by the whole process and follows enabling and
 * disabling.
 */
#include "run/FloatingTextController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/text/WorldText.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"

namespace {
// How each kind looks: colour, outline, size in canvas pixels.
struct KindLook {
    Color color;
    Color outline;
    float size;
};
// The index is the kind, and TextTemplate reads the table without a range check, so the table
// needs exactly kKinds entries in kind order. A new kind means a new row here and a higher kKinds.
constexpr KindLook kLooks[] = {
    {Color(1.0f, 1.0f, 1.0f), Color(0.10f, 0.08f, 0.15f), 40.0f},   // 0 damage dealt
    {Color(1.0f, 0.35f, 0.30f), Color(0.18f, 0.02f, 0.02f), 44.0f}, // 1 damage taken, MISS
    {Color(1.0f, 0.84f, 0.20f), Color(0.35f, 0.10f, 0.00f), 58.0f}, // 2 critical
    {Color(0.55f, 1.0f, 0.55f), Color(0.02f, 0.18f, 0.04f), 40.0f}, // 3 heal
    {Color(0.55f, 0.85f, 1.0f), Color(0.02f, 0.08f, 0.20f), 40.0f}, // 4 skill
    {Color(1.0f, 1.0f, 1.0f), Color(0.10f, 0.08f, 0.15f), 40.0f},   // 5 plain, with a backquote
    // Skill hits by element (4 above is lightning), a little smaller than arrow numbers so crowds stay readable.
    {Color(1.0f, 0.62f, 0.22f), Color(0.30f, 0.07f, 0.00f), 38.0f}, // 6 fire
    {Color(1.0f, 0.36f, 0.48f), Color(0.26f, 0.00f, 0.06f), 38.0f}, // 7 blood
    {Color(0.80f, 0.58f, 1.0f), Color(0.14f, 0.03f, 0.26f), 38.0f}, // 8 void
    {Color(0.72f, 1.0f, 0.90f), Color(0.03f, 0.17f, 0.14f), 38.0f}, // 9 steel
};
constexpr float kLifetime = 1.0f;
constexpr float kRise = 0.8f;  // world units risen over the lifetime
int g_live = 0;

// A pool for each kind, such as "FloatingText3" for healing, means a reused object already has the
// right size, colour and outline.
std::string PoolTag(int kind) { return "FloatingText" + std::to_string(kind); }

// Ends its text after its lifetime: disabling returns it to the pool.
class FloatingTextLife : public Component {
public:
    float age = 0.0f;
    // The age is reset here and not in Start because a pooled object is enabled again for each new
    // text. Start would leave the old age, and the text would end at once.
    void OnEnable() override {
        age = 0.0f;
        ++g_live;
    }
    void OnDisable() override { --g_live; }
    void Update() override {
        age += Time::deltaTime();
        auto* text = GetComponent<WorldText>();
        const float t = age / kLifetime;
        if (text) {
            // The offset begins at about 1.17 world units and ends at about 1.97. It is worked out
            // from the age, not added up, so a reused text begins low again.
            text->worldOffset.y = 70.0f / 60.0f + kRise * t;
            // Opaque for the first 60 % of the life, then a straight fade: at t = 0.8 the alpha is
            // 1 - 0.2 / 0.4 = 0.5. A reused text also gets its full alpha back here.
            text->color.a = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
        }
        if (age >= kLifetime) gameObject()->SetActive(false);
    }
};

// The kind is captured by value because the builder runs later, when the pool makes an object. It
// must lie within the look table.
Prefab TextTemplate(int kind) {
    return Prefab{"FloatingText", [kind](GameObject& o) {
                      const KindLook& look = kLooks[kind];
                      auto* text = o.AddComponent<WorldText>();
                      text->fontSize = look.size;
                      text->bold = true;
                      text->color = look.color;
                      text->outlineColor = look.outline;
                      text->outlineWidth = 3;
                      text->useGlyphAtlas = true;
                      text->richText = false;
                      auto* ft = o.AddComponent<FloatingText>();
                      ft->damageText = text;
                      o.AddComponent<FloatingTextLife>();
                  }};
}
}  // namespace

// Sets the world point itself. The lift above it comes from worldOffset, which FloatingTextLife
// writes each frame.
void FloatingText::SetLocation(Vector2 position) { transform().SetPosition(position); }

void FloatingText::SetText(const std::string& text) {
    // The reference is held as a plain Component, so the cast gives null when it is unset or of
    // another type, and the string is then dropped.
    if (auto* t = dynamic_cast<WorldText*>(damageText.Get())) t->text = text;
}

FloatingTextController* FloatingTextController::Create() {
    if (instance) return instance.Get();
    GameObject* host = GameObject::Create("FloatingTextController");
    SceneManager::DontDestroyOnLoad(host);
    return host->AddComponent<FloatingTextController>();
}

void FloatingTextController::Awake() {
    // A second controller destroys its whole host object and leaves before touching the pool. Its
    // OnDestroy then finds that it is not the instance and leaves the first one registered.
    if (instance && instance.Get() != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    // The templates belong to the pool, not to this object, so a controller made after an earlier
    // one was destroyed may find them already registered.
    for (int kind = 0; kind < kKinds; ++kind)
        if (!ObjectPool::HasTemplate(PoolTag(kind))) ObjectPool::Register(PoolTag(kind), TextTemplate(kind));
}

void FloatingTextController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void FloatingTextController::CreateFloatingText(const std::string& text, Vector2 position, int types) {
    // The kind is checked before the tag is built, so only tags registered in Awake are ever asked
    // for.
    if (types < 0 || types >= kKinds) {
        LogDebug("CreateFloatingText: there is no floating text of kind {}", types);
        return;
    }
    GameObject* obj = ObjectPool::Get(PoolTag(types), position);
    if (!obj) return;
    auto* ft = obj->GetComponent<FloatingText>();
    ft->SetLocation(position);
    ft->SetText(types == 5 ? "`" + text : text);
    // A reused object may still have the scale its last punch left, so it goes back to full size
    // before the new punch starts from there.
    obj->transform().SetLocalScale(Vector2::one());
    DOPunchScale(obj->transform(), Vector2(0.35f, 0.35f), 0.25f, 6, 0.5f).SetTarget(obj);
}

void FloatingTextController::CreateFloatingText(const std::string& text, Vector2 position, int types,
                                                std::shared_ptr<Sprite> sprite) {
    CreateFloatingText(text, position, types);
    (void)sprite;  // the icon variant shows the text alone: the atlas path draws no images
}

// The string is captured by value because the caller's may be gone when the call fires. A delay of
// 5 waits 0.5 s. The kind is checked only then, so a bad one is logged late.
void FloatingTextController::CreateFloatingTextDelay(const std::string& text, Vector2 position, int types,
                                                     float delay) {
    Invoke([this, text, position, types] { CreateFloatingText(text, position, types); }, delay / 10.0f);
}

void FloatingTextController::Initalize(Scene& loaded) { (void)loaded; }

int FloatingTextController::LiveCount() { return g_live; }
