#include "run/monsters/Monster.h"

#include "run/monsters/BasicMovement.h"
#include "run/monsters/MonsterSeams.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "run/player/PlayerController.h"
#include "run/runitems/AbilityLedger.h"
#include "run/RunSeams.h"
#include "run/StageController.h"

#include <cassert>
#include <cmath>
#include <exception>
#include <limits>
#include <typeinfo>

// [SECTION] Body glue -----------------------------------------------------------------------------------------
// The few places where a monster touches its physics body and collider, kept together.

namespace MonsterBody {
Ref<Rigidbody2D> Find(GameObject& o) { return o.GetComponent<Rigidbody2D>(); }
Ref<Collider2D> FindCollider(GameObject& o) { return o.GetComponent<Collider2D>(); }
void SetColliderEnabled(Collider2D& c, bool on) { c.SetEnabled(on); }
float Mass(const Rigidbody2D& b) { return b.mass(); }
void SetMass(Rigidbody2D& b, float kilograms) {
    if (kilograms > 0) b.SetMass(kilograms);
}
}  // namespace MonsterBody

namespace {
// Truncation toward zero into an int, saturating instead of overflowing for strengths beyond 2^31.
int TruncToInt(double v) {
    if (!(v == v)) return 0;  // NaN
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

constexpr float kHalfBoxWidth = 13.0f;
constexpr float kHalfBoxHeight = 18.0f;
constexpr float kFlashSeconds = 0.2f;
constexpr float kFadeSeconds = 0.2f;
}  // namespace

// [SECTION] Lifecycle -----------------------------------------------------------------------------------------

void Monster::Awake() {
    rb = MonsterBody::Find(*gameObject());
    template_.isBoss = isBoss;
    template_.attackSpeed = attackSpeed;
    template_.arrow = arrow;
    template_.arrowImage = arrowImage;
    template_.healthBar = healthBar;
    template_.nonDisabled = nonDisabled;
    template_.plusRadiusDisabled = plusRadiusDisabled;
    template_.scale = transform().localScale();
    template_.mass = rb ? MonsterBody::Mass(*rb) : 1.0f;
    template_.healthBarScale = healthBar ? healthBar->transform().localScale() : Vector2::one();
}

void Monster::OnEnable() {
    // Refs to this object's own components go null each time the pool hands it out again: find them anew.
    rb = MonsterBody::Find(*gameObject());
    col = MonsterBody::FindCollider(*gameObject());
    render = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
    // A pooled instance begins a new life each time it is handed out. Any other monster is created once: an
    // object switched off and on again by its owner keeps its state, as its creation step does not repeat.
    if (lived_ && !returnToPool) return;
    if (lived_) StartNewLife();
    lived_ = true;
    CreationStep();
    firstFrameDue_ = true;
    SetResting(kCallUpdate, false);
}

void Monster::StartNewLife() {
    // Whatever the last life's creator changed on this copy goes back to the template's value: without this
    // a pooled unite mob would gain another +4 removal margin per life, and a press mob's nonDisabled would
    // follow its object into an ordinary spawn that then never leaves.
    Tweens::Kill(this);
    isBoss = template_.isBoss;
    attackSpeed = template_.attackSpeed;
    arrow = template_.arrow;
    arrowImage = template_.arrowImage;
    healthBar = template_.healthBar;
    nonDisabled = template_.nonDisabled;
    plusRadiusDisabled = template_.plusRadiusDisabled;
    transform().SetLocalScale(template_.scale);
    if (healthBar) healthBar->transform().SetLocalScale(template_.healthBarScale);
    if (rb) MonsterBody::SetMass(*rb, template_.mass);

    maxHealth = 0;
    health = 0;
    damage = 0;
    defence = 0;
    isDie = false;
    mySpawner = nullptr;
    movement.reset();
    MonsterDie.Clear();
    MonsterDeleted.Clear();
    GetDamaged.Clear();
    if (col) MonsterBody::SetColliderEnabled(*col, true);
    if (SpriteRenderer* r = render.Get()) r->SetAlpha(1.0f);
}

void Monster::CreationStep() {
    isKnuckBack = true;
    col = MonsterBody::FindCollider(*gameObject());
    if (col) MonsterBody::SetColliderEnabled(*col, true);
    isSleeping = true;
    render = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
    if (Material* mat = OwnMaterial()) {
        mat->EnableKeyword(Material::kHitEffect);
        mat->SetFloat(Material::kHitBlend, 0.0f);
    }
}

void Monster::RunFirstFrameIfDue() {
    if (!firstFrameDue_) return;
    firstFrameDue_ = false;
    // Update has nothing more to do in this life: a crowd of thousands is passed over there. Kinds with an
    // Update of their own (the stone boss) keep theirs.
    if (typeid(*this) == typeid(Monster)) SetResting(kCallUpdate, true);
    FirstFrameStep();
}

void Monster::FirstFrameStep() {
    if (!isBoss && !nonDisabled) StartCoroutine(CheckDisabled());
}

void Monster::FixedUpdate() {
    RunFirstFrameIfDue();
    if (movement) movement->MoveToPlayer();
}

void Monster::Update() { RunFirstFrameIfDue(); }

void Monster::OnBecameInvisible() {
    if (isBoss)
        if (StageController* stage = StageController::instance.Get(); stage && stage->ShowsOnBossBar(*this))
            stage->SetBossPanel(false);
}

// [SECTION] Scaling -------------------------------------------------------------------------------------------

void Monster::SetDifficult(float dif) {
    const int h = TruncToInt(Random::Range(dif, 1.2f * dif));
    maxHealth = h;
    health = static_cast<float>(h);
    defence = dif / 700.0f;
    damage = TruncToInt(std::ceil(static_cast<double>(dif) / 500.0));
}

void Monster::SetHealth(float value) {
    maxHealth = TruncToInt(value);
    health = static_cast<float>(maxHealth);
}

void Monster::SetDamage(float dif) { damage = TruncToInt(dif); }

void Monster::SetScale(float cale) { transform().SetLocalScale({cale, cale}); }

void Monster::SetMovementRange(float range) {
    if (movement) movement->radius = range;
}

void Monster::SetMovement(std::shared_ptr<BasicMovement> m) {
    assert(m && "SetMovement needs a movement object; leave `movement` null for a monster that stands");
    movement = std::move(m);
    movement->Initializing(*this);
}

void Monster::SetMass(float mass) {
    if (rb) MonsterBody::SetMass(*rb, mass);
}

// [SECTION] Hits ----------------------------------------------------------------------------------------------

float Monster::HitAfterDefence(float damage, float defence) {
    float d = damage - defence;
    if (d <= 0) d = 1;
    return std::trunc(d);
}

void Monster::GetDamage(float hit, bool isKnuckBackAttack) {
    PlayerController* player = PlayerController::instance.Get();
    // Without a character (tools, a screen closing) hits still land, with neutral modifiers.
    const float ignore = player ? player->playerStatus.ignoreDefend : 0.0f;
    const float bossIgnore = player ? player->playerStatus.bossignoreDefend : 0.0f;

    // The erosion is stored: every hit lowers the defence for all later hits.
    const float r = ignore + (isBoss ? bossIgnore : 0.0f);
    defence = defence * (1.0f - r);
    float d = hit - defence;
    if (d <= 0) d = 1;

    // A failing hook must not leave a monster that cannot die; what was done before the failure stays.
    try {
        MonsterSeams::PlayMonsterHit();
        if (isSleeping && movement) movement->SetMoving(true);
        d = std::trunc(d);
        if (isBoss) d = std::trunc(d * (player ? player->playerStatus.bossDamage : 1.0f));

        const float c = Random::value();
        bool critical = false;
        if (player && player->playerStatus.critical > c) {
            player->onCritical.Invoke();
            d = static_cast<float>(Numbers::RoundToEven(static_cast<double>(d) * player->playerStatus.criDamage));
            critical = true;
        }
        // Skill hits show in the colour of their element, so they read apart from the arrows in a crowd.
        if (!MonsterSeams::IsSimpleMode())
            RunSeams::FloatingText(Numbers::FormatCustom(d, "0"), transform().position(),
                                   AbilityLedger::TextKind(critical));

        if (isKnuckBack && isKnuckBackAttack && movement) {
            movement->StopMoving(0.1f);
            movement->KnuckBack();
        }

        const float healthBefore = health;
        health -= d;
        AbilityLedger::RecordHit(d, healthBefore, health < 1 && !isDie);
        GetDamaged.Invoke();
        if (GameObject* bar = healthBar.Get()) {
            const float fill = maxHealth > 0 ? Mathf::Clamp01(health / static_cast<float>(maxHealth)) : 0.0f;
            bar->transform().SetLocalScale({fill, 1.0f});
        }
        Flash();
        if (isBoss)
            if (StageController* stage = StageController::instance.Get()) stage->onBossHit.Invoke(*this);
        if (health < 1) Die();
    } catch (const std::exception& e) {
        LogDebug("Monster.GetDamage Failed ({})", e.what());
    } catch (...) {
        LogDebug("Monster.GetDamage Failed (unknown error)");
    }
}

void Monster::GetHeal(float amount) { health = std::min(health + amount, static_cast<float>(maxHealth)); }

Material* Monster::OwnMaterial() const {
    SpriteRenderer* r = render.Get();
    return r ? &r->material() : nullptr;
}

float Monster::HitEffectBlend() const {
    const Material* mat = OwnMaterial();
    return mat ? mat->GetFloat(Material::kHitBlend, 0.0f) : 0.0f;
}

float Monster::SpriteAlpha() const {
    const SpriteRenderer* r = render.Get();
    return r ? r->alpha() : 1.0f;
}

void Monster::Flash() {
    // The material works the fade out whenever it is drawn: nothing runs each frame for a struck monster,
    // and a monster struck again while it fades starts again from full. It dies with the sprite; a new life
    // clears it (CreationStep).
    if (Material* mat = OwnMaterial()) mat->FadeFloat(Material::kHitBlend, 1.0f, 0.0f, kFlashSeconds);
}

// [SECTION] Death and removal ---------------------------------------------------------------------------------

void Monster::Die() {
    if (isDie) return;
    isDie = true;
    const Vector2 at = transform().position();
    MonsterSeams::DropExpStone(at);
    MonsterDie.Invoke(*gameObject());
    if (PlayerController* player = PlayerController::instance.Get()) player->onKill.Invoke(*this);
    DieImediate();
}

void Monster::DieImediate() {
    if (col) MonsterBody::SetColliderEnabled(*col, false);
    // Stops the hit flash where it is and any earlier fade; the new fade starts from the alpha the sprite has
    // now.
    if (Material* mat = OwnMaterial()) mat->SetFloat(Material::kHitBlend, mat->GetFloat(Material::kHitBlend));
    Tweens::Kill(this);
    SpriteRenderer* r = render.Get();
    auto get = [r] { return r ? r->alpha() : 0.0f; };
    auto set = [r](float a) {
        if (r) r->SetAlpha(a);
    };
    fade_ = Tween::To(get, set, 0.0f, kFadeSeconds).SetTarget(this).SetEase(Ease::Linear).OnComplete([this] {
        RemoveObject();
    });
}

void Monster::RemoveObject() {
    GameObject* obj = gameObject();
    if (!obj || obj->IsDestroyed()) return;
    if (returnToPool)
        obj->SetActive(false);  // back to the pool
    else
        GameObject::Destroy(obj);
}

void Monster::RemoveAfter(float seconds) {
    // Hosted here, so it dies with this life: a monster that went back to the pool early is not removed
    // again in its next life.
    removeLater_ = Invoke([this] { RemoveObject(); }, seconds);
}

bool Monster::IsOutsideRemovalBox(Vector2 player, Vector2 monster, float plus) {
    return std::fabs(player.x - monster.x) > plus + kHalfBoxWidth ||
           std::fabs(player.y - monster.y) > plus + kHalfBoxHeight;
}

Routine Monster::CheckDisabled() {
    co_await WaitForSeconds(0.1f);
    while (true) {
        // A dying monster has raised MonsterDie already; removing it for distance as well would make the
        // spawner count it twice.
        if (!isDie && IsOutsideRemovalBox(PlayerController::Position(), transform().position(), plusRadiusDisabled)) {
            MonsterDeleted.Invoke();
            RemoveObject();
            co_return;
        }
        co_await WaitForSeconds(4.0f);
    }
}

// [SECTION] Shooting ------------------------------------------------------------------------------------------

void Monster::Attack() { SpawnAttack(1); }

void Monster::SpawnAttack(int count) {
    if (!arrow) return;
    const Vector2 at = transform().position();
    for (int i = 0; i < count; ++i) {
        GameObject* shot = ObjectPool::Get("EnemyFire", at);
        if (!shot) return;
        if (auto& aim = MonsterSeams::Get().aimEnemyShot) aim(*shot, *this);
    }
}
