#include "run/player/PlayerController.h"

#include "equipment/PlayerData.h"
#include "equipment/SaveKeys.h"
#include "run/monsters/AroundSpawner.h"
#include "run/monsters/Monster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/EffectPlayer.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "run/RunSeams.h"
#include "run/RunTally.h"
#include "run/RunTuning.h"
#include "run/StageController.h"
#include "run/player/PlayerArrow.h"
#include "run/runitems/AbilityLedger.h"

#include <algorithm>
#include <cmath>

// [SECTION] Engine and neighbour glue -----------------------------------------------------------------------
// Where the character touches physics, input, sprites, UI and the monsters. Kept together so the rest of the
// file reads as the character's rules.

namespace {
int MonsterLayerMask() { return LayerMask::GetMask("Monster"); }
// The monster a collider belongs to: on its object, or on its body's object for a child shape.
Monster* MonsterOf(Collider2D& c) {
    if (Monster* m = c.GetComponent<Monster>()) return m;
    Rigidbody2D* body = c.attachedRigidbody();
    return body ? body->GetComponent<Monster>() : nullptr;
}
// Monsters whose colliders overlap the circle, in the order the query reports them (nearest first), each
// once; colliders on the layer without a monster are skipped.
std::vector<Monster*> QueryMonsters(Vector2 center, float r) {
    std::vector<Monster*> out;
    for (Collider2D* c : Physics2D::OverlapCircleAll(center, r, MonsterLayerMask())) {
        Monster* m = MonsterOf(*c);
        if (m && std::find(out.begin(), out.end(), m) == out.end()) out.push_back(m);
    }
    return out;
}
// The joystick's direction; without one (headless runs) the autopilot's override or the keyboard.
Vector2 JoystickDirection(const Ref<Joystick>& j) {
    if (j) return j->Direction();
    if (auto o = Joystick::Override()) return *o;
    return Input::MoveAxis();
}
// The body is commanded every step, standing still included (a push from a monster must not make it coast);
// without a body the object is moved.
void MoveBody(PlayerController& p, Vector2 target) {
    if (Rigidbody2D* body = p.rb.Get()) body->MovePosition(target);
    else if (target != p.transform().position()) p.transform().SetPosition(target);
}
void SetUiFill(const Ref<Image>& image, float v) {
    if (image) image->fillAmount = Mathf::Clamp01(v);
}
void SetUiText(const Ref<Text>& text, const std::string& s) {
    if (text) text->text = s;
}
void SetFlicker(const Ref<Material>& m, bool on) {
    if (!m) return;
    if (on) m->EnableKeyword(Material::kFlicker);
    else m->DisableKeyword(Material::kFlicker);
}
// Shows `path` on the renderer, or hides the renderer for an empty path.
void ShowSprite(const Ref<SpriteRenderer>& r, const std::string& path) {
    if (!r) return;
    r->SetEnabled(true);
    if (path.empty()) {
        r->SetEnabled(false);
        return;
    }
    r->SetSprite(path);
}
void PlayEffect(const Ref<EffectPlayer>& fx, int number, Monster& m) {
    if (fx) fx->Play(number, m.transform().position());
}
void ShrinkBar(const Ref<GameObject>& bar) {
    if (bar) DOScaleX(bar->transform(), 0.0f, 0.1f).SetEase(Ease::OutExpo);
}
int LiveMonsters() {
    const StageController* stage = StageController::instance.Get();
    return stage && stage->aroundSpawner ? stage->aroundSpawner->mobNum : 0;
}
}  // namespace

namespace {
constexpr float kInnerRadius = 3.0f;    // targets this close are preferred to any farther one
constexpr float kContactRadius = 0.6f;  // touching distance for contact damage
}  // namespace

// [SECTION] Creation and movement --------------------------------------------------------------------------

void PlayerController::Awake() {
    // The volleys take arrows from the pool from the first frame on.
    PlayerArrow::RegisterPool();
    if (!rb) rb = GetComponent<Rigidbody2D>();
    PlayerData& data = RunSeams::Data();
    data.GetAllStat();
    playerStatus = PlayerStatus(data);
    if (characRender) shader = &characRender->material();
    instance = this;
    onHitEnemy.Add(this, &PlayerController::PlayOnceFlatFx);
    layerMask = MonsterLayer();
    playerStatus.RefreshAttackDamage();
    attacking = true;
    StartCoroutine(Attacking());
    UpdateHealthBar();
    RefreshCharacImage();
    StartCoroutine(RaycastMonsterHit());
}

void PlayerController::OnDestroy() {
    if (instance == this) instance.Reset();
}

void PlayerController::FixedUpdate() {
    // After the end of the run the character stands: only the end panel answers (its buttons take the keys).
    if (die || (StageController::instance && StageController::instance->outcome.ended)) return;
    const Vector2 d = JoystickDirection(variableJoystick).normalized();
    direction = d;
    const Vector2 p = transform().position();
    MoveBody(*this, p + d * playerStatus.moveSpeed * Time::fixedDeltaTime);
}

Vector2 PlayerController::Position() {
    if (auto* p = instance.Get()) return p->transform().position();
    return {};
}

std::vector<Monster*> PlayerController::MonstersInCircle(Vector2 center, float r) {
    return QueryMonsters(center, r);
}

Vector2 PlayerController::PositionOf(const Monster& m) { return m.transform().position(); }

int PlayerController::MonsterLayer() { return MonsterLayerMask(); }

// [SECTION] Attack -----------------------------------------------------------------------------------------

bool PlayerController::GetInRadiusTarget() {
    const Vector2 p = transform().position();
    auto found = MonstersInCircle(p, kInnerRadius);
    if (found.empty()) found = MonstersInCircle(p, radius);
    if (found.empty()) return false;
    targetingMonster = found.front();
    return true;
}

Routine PlayerController::Attacking() {
    while (attacking) {
        if (GetInRadiusTarget()) {
            onShoot();
            if (auto& f = RunSeams::Get().playShot) f();
            StartCoroutine(Shotttting());
            co_await WaitForSeconds(1.0f / (playerStatus.attackSpeed + playerStatus.plusAttack));
        } else {
            co_await WaitForSeconds(0.1f);
        }
    }
}

Routine PlayerController::Shotttting() {
    // Compared as floats on purpose: a shootNum of 2.5 fires two arrows.
    for (int i = 1; static_cast<float>(i) <= playerStatus.shootNum; ++i) {
        ObjectPool::Get("PlayerArrow", transform().position());
        co_await WaitForSeconds(0.1f);
    }
}

Routine PlayerController::RaycastMonsterHit() {
    for (;;) {
        const std::vector<Monster*> touchingNow = MonstersInCircle(transform().position(), kContactRadius);
        std::vector<std::string> sources;  // for the run report: whose touch each hit is
        for (Monster* m : touchingNow) sources.push_back("접촉: " + RunTally::NameOf(*m));
        const size_t touching = touchingNow.size();
        StageController* stage = StageController::instance.Get();
        if (touching == 0 || !stage) {
            co_await WaitForSeconds(0.4f);
            continue;
        }
        const float hit = std::ceil(stage->dungeonDPS / 500.0f);
        for (size_t i = 0; i < touching; ++i) {
            RunTally::pendingSource = sources[i];
            GetDamageForBody(hit);
            co_await WaitForSeconds(0.05f);
        }
        co_await WaitForSeconds(0.4f);
    }
}

float PlayerController::GetDPS() const { return RunSeams::Data().GetDPS() * playerStatus.damagePer; }

float PlayerController::GetSkillDPS() const { return RunSeams::Data().GetDPS() * playerStatus.skillDamage; }

// [SECTION] Damage and health ------------------------------------------------------------------------------

bool PlayerController::GetDamage(float damage) {
    std::string source;  // what deals it, for the run report (taken even when the hit is blocked)
    source.swap(RunTally::pendingSource);
    if (godMode) return false;
    if (superArmor) {
        AbilityLedger::NoteBlocked();
        return false;
    }
    const Vector2 p = transform().position();
    if (Random::value() < Mathf::Clamp(playerStatus.evasion, 0.0f, 0.5f)) {
        RunSeams::FloatingText("MISS", p, 1);
        AbilityLedger::NoteDodge();
        return false;
    }
    const float taken =
        static_cast<float>(Numbers::RoundToEven(100.0 / (playerStatus.defend + 100.0) * damage));
    playerStatus.currentHealth -= taken;
    if (StageController* stage = StageController::instance.Get()) RunTally::NoteHurt(source, taken, stage->timer);
    RunSeams::FloatingText(Numbers::FormatCustom(taken, "0"), p, 1);
    onDamaged();
    UpdateHealthBar();
    // Exactly 0 still lives.
    if (playerStatus.currentHealth < 0) Die();
    return true;
}

void PlayerController::GetDamageForBody(float damage) {
    if (GetDamage(damage)) onDamagedBody();
}

void PlayerController::Heal(float num) {
    const float amount = Mathf::Clamp(playerStatus.healEfficiency * num, 1.0f, 2147483648.0f);
    const float before = playerStatus.currentHealth;
    playerStatus.currentHealth = std::min(playerStatus.currentHealth + amount, playerStatus.maxHealth);
    AbilityLedger::NoteHeal(std::max(0.0f, playerStatus.currentHealth - before));
    UpdateHealthBar();
}

void PlayerController::HealPer(float num) { Heal(playerStatus.maxHealth / 100.0f * num); }

void PlayerController::SetHealth(float per) {
    playerStatus.currentHealth = playerStatus.maxHealth / 100.0f * per;
    UpdateHealthBar();
}

void PlayerController::UpdateHealthBar() {
    healthString = std::to_string(static_cast<long long>(std::floor(playerStatus.currentHealth)));
    SetUiText(playerHealth, healthString);
    healthBarFill = playerStatus.maxHealth > 0
                        ? Mathf::Clamp(playerStatus.currentHealth / playerStatus.maxHealth, 0.0f, 1.0f)
                        : 0.0f;
    if (healbar) healbar->transform().SetLocalScale({healthBarFill, 1.0f});
}

// [SECTION] Experience -------------------------------------------------------------------------------------

void PlayerController::GetExp(float xp) {
    currentExp += xp;
    // One level per call, even when the surplus would cover several: the next call takes the next level.
    if (currentExp >= maxExp) LevelUp();
    SetUiFill(expBar, ExpFill());
}

void PlayerController::LevelUp() {
    maxExp += static_cast<float>(expup);
    expup += 6;
    currentExp -= maxExp;  // the raised threshold, not the one just reached
    RunSeams::IngameSfx(12);
    if (auto& f = RunSeams::Get().showLevelUpChoice) f();
    playerStatus.attackSpeed += 0.03f;
    level += 1;
}

// [SECTION] Death, revive, invulnerability -----------------------------------------------------------------

void PlayerController::Die() {
    RoutineHandle h = StartCoroutine(DieCount());
    // A death while already dead ends at once; keep the handle of the routine still deciding, so a revive
    // can stop that one.
    if (h.IsRunning()) dieCou = h;
    onDie();
}

Routine PlayerController::DieCount() {
    if (die) co_return;
    die = true;
    co_await WaitForSeconds(0.3f);
    if (!reviveUsed) {
        reviveUsed = true;
        const StageController* stage = StageController::instance.Get();
        const float runTime = stage ? stage->timer : 0.0f;
        const bool crowded = LiveMonsters() > 350 && !SaveKeys::LoadNoAds();
        if (crowded || (runTime > 300.0f && Random::value() < 0.5f)) {
            if (auto& f = RunSeams::Get().openReviveOffer) f();
        }
    }
    // Game time: with the offer open this passes only once it has closed.
    co_await WaitForSeconds(0.2f);
    if (die) {
        healthString = "DEAD";
        SetUiText(playerHealth, healthString);
        healthBarFill = 0.0f;
        ShrinkBar(healbar);
        if (StageController* stage = StageController::instance.Get()) stage->FailStage();
    }
}

void PlayerController::Revive() {
    RunSeams::IngameSfx(1);
    UpdateHealthBar();
    dieCou.Stop();
    die = false;
    StartCoroutine(SuperTime(3.0f));
}

void PlayerController::SetSuperArmor(bool stat) {
    superArmor = stat;
    if (godGlow) godGlow->SetActive(stat);
}

Routine PlayerController::SuperTime(float time) {
    SetFlicker(shader, true);
    SetSuperArmor(true);
    co_await WaitForSeconds(time);
    SetFlicker(shader, false);
    SetSuperArmor(false);
}

// [SECTION] Looks ------------------------------------------------------------------------------------------

void PlayerController::RefreshCharacImage() {
    auto& seams = RunSeams::Get();
    const std::string head = seams.headSpritePath ? seams.headSpritePath() : std::string();
    const std::string weapon = seams.weaponSpritePath ? seams.weaponSpritePath() : std::string();
    ShowSprite(headSprite, head);
    ShowSprite(weaponSprite, weapon);
    // Our weapon pictures are inventory icons in a frame; arrows keep their own picture.
    arrowSprite.clear();
}

void PlayerController::PlayOnceFlatFx(Monster& m) { PlayEffect(flatFx, 0, m); }

// [SECTION] Template ---------------------------------------------------------------------------------------

Prefab PlayerController::MakeTemplate() {
    return Prefab{"Player", [](GameObject& go) {
                      const RunTuning& t = RunTuning::Get();
                      go.tag = "Player";
                      go.layer = LayerMask::NameToLayer("Player");
                      auto* body = go.AddComponent<SpriteRenderer>();
                      body->SetSprite("Images/Player/Body");
                      // Dynamic, so that the standalone triggers of pickups and the monsters' bodies report
                      // contacts with it; awake, so resting stones notice it standing still.
                      auto* rbody = go.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
                      rbody->SetSleepingAllowed(false);
                      // Heavy enough that a crowd pressing from one side cannot shove the character.
                      rbody->SetMass(1e5f);
                      go.AddComponent<CircleCollider2D>(0.4f);
                      auto* fx = go.AddComponent<EffectPlayer>();

                      auto child = [&go](const char* name, const char* sprite, Vector2 at, int order) {
                          GameObject* c = GameObject::Create(name, &go.transform());
                          c->transform().SetLocalPosition(at);
                          auto* sr = c->AddComponent<SpriteRenderer>();
                          sr->SetSprite(sprite);
                          sr->sortingOrder = order;
                          return c;
                      };
                      // The drawn archer's parts: the head over the body, the bow held at the side behind it.
                      GameObject* head = child("Head", "Images/Player/Head", {0.0f, 0.7f}, 2);
                      head->transform().SetLocalScale({0.9f, 0.9f});
                      GameObject* weapon = child("Weapon", "Images/Player/Bow", {0.48f, 0.24f}, -1);
                      weapon->transform().SetLocalScale({0.8f, 0.8f});
                      GameObject* glow = child("GodGlow", "Images/Fx/GodGlow", {}, -1);
                      glow->SetActive(false);
                      GameObject* bar = child("HealthBar", "Images/UI/BarFill", {-0.5f, -0.85f}, 10);
                      auto* barSprite = bar->GetComponent<SpriteRenderer>();
                      barSprite->sortingLayer = SpriteRenderer::kLayerOverhead;
                      barSprite->SetPivot({0.0f, 0.5f});  // scales from its left end
                      barSprite->SetSize({1.0f, 0.12f});

                      auto* p = go.AddComponent<PlayerController>();
                      p->characRender = body;
                      p->rb = rbody;
                      p->flatFx = fx;
                      p->headSprite = head->GetComponent<SpriteRenderer>();
                      p->weaponSprite = weapon->GetComponent<SpriteRenderer>();
                      p->godGlow = glow;
                      p->healbar = bar;
                      p->radius = t.playerRadius;
                      p->level = t.playerStartLevel;
                  }};
}
