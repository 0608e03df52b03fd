/*
 * Runs the demon's endless chain of three attacks and builds the demon with its two weapons. Each
 * skill starts a coroutine, and that coroutine starts the next skill as its last step, so one that
 * ends early stops the chain. The weapons are moved by tweens while the coroutine waits out fixed
 * times, so tween lengths and waits must be changed together. All three attacks share the same two
 * transforms, and each relies on the one before having finished with them.
 */
#include "run/bosses/kinds/DemonBoss.h"

#include "run/RunTally.h"
#include "run/bosses/BossKinds.h"
#include "run/bosses/BossParts.h"
#include "run/bosses/BossTuning.h"
#include "run/monsters/MonsterWeapon.h"
#include "run/player/PlayerController.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenShortcuts.h"
#include "shell/Mapset.h"

#include <algorithm>
#include <cmath>

namespace {
// Degrees counterclockwise from the positive x axis; a target straight below gives -90.
float AngleTo(Vector2 from, Vector2 to) {
    const Vector2 v = to - from;
    return std::atan2(v.y, v.x) * 57.29578f;
}
}  // namespace

void DemonBoss::FirstFrameStep() {
    BossMonster::FirstFrameStep();
    // Copied once, after the base step, so a later change of the boss's damage does not reach the
    // weapons by itself.
    if (fork) fork->damage = static_cast<float>(damage);
    if (spear) spear->damage = static_cast<float>(damage);
}

Transform* DemonBoss::ForkT() const { return fork ? &fork->transform() : nullptr; }
Transform* DemonBoss::SpearT() const { return spear ? &spear->transform() : nullptr; }

void DemonBoss::FirstSkill() { StartCoroutine(FirstShoot()); }
void DemonBoss::SecondSkill() { StartCoroutine(SecondShoot()); }
void DemonBoss::ThirdSkill() { StartCoroutine(ThirdShoot()); }

// Fades out for 1 s, jumps while invisible, then fades in for 1 s. The callers wait 2 s before
// they use the boss's position, which is the length of both halves together.
void DemonBoss::Fade(Vector2 pos) {
    Material* mat = BossMaterial();
    if (mat) mat->EnableKeyword(Material::kDistort);
    auto distort = [this](float to) {
        Tween::To([this] { return BossMaterial() ? BossMaterial()->GetFloat(Material::kDistortAmount) : 0.0f; },
                  [this](float v) {
                      if (Material* m = BossMaterial()) m->SetFloat(Material::kDistortAmount, v);
                  },
                  to, 1.0f)
            .SetTarget(this);
    };
    auto alpha = [this](float to) {
        return Tween::To([this] { return SpriteAlpha(); },
                         [this](float a) {
                             if (SpriteRenderer* s = render.Get()) s->SetAlpha(a);
                         },
                         to, 1.0f)
            .SetTarget(this);
    };
    distort(2.0f);
    const Vector2 target = Arena(pos);
    // The jump hangs on the alpha tween's end, so the boss moves only once it can no longer be
    // seen.
    alpha(0.0f).OnComplete([this, target, distort, alpha] {
        transform().SetPosition(target);
        distort(0.0f);
        alpha(1.0f);
    });
}

Routine DemonBoss::FirstShoot() {
    Transform* f = ForkT();
    Transform* s = SpearT();
    if (!f || !s) co_return;
    WindUp(1.0f);
    const Vector2 me = transform().position();
    DOMove(*f, me + Vector2(-2, 0), 0.5f);
    DORotate(*f, -40.0f, 0.5f, RotateMode::FastBeyond360);
    DOMove(*s, me + Vector2(2, 0), 0.5f);
    DORotate(*s, -37.0f, 0.5f, RotateMode::FastBeyond360);
    co_await WaitForSeconds(1.0f);

    for (int i = 0; i < 3; ++i) {
        const Vector2 player = PlayerController::Position();
        // The blade's tip points 120 degrees ahead of the weapon's own angle, hence the - 120
        // below. With the player straight below, a is -90, the fork turns to -210 and its tip
        // points at -90.
        const float a = AngleTo(f->position(), player);
        const float b = AngleTo(s->position(), player);
        const Vector2 t = player;
        // The fork turns, then flies at where the player stood when the throw began, and comes back.
        DORotate(*f, a - 120.0f, 0.3f, RotateMode::FastBeyond360);
        co_await WaitForSeconds(0.3f);
        RunTally::CountShot(this);  // each weapon hurled counts as one of the demon's shots
        // The way home is worked out when the flight ends, from where the boss stands then.
        DOMove(*f, t, 0.7f).SetEase(Ease::InOutBack).OnComplete([this, f] {
            const Vector2 home = transform().position() + Vector2(-2, 0);
            DOMove(*f, home, 0.3f);
            DORotate(*f, -40.0f, 0.3f, RotateMode::FastBeyond360);
        });
        // The spear takes the player's place at the fork's launch and follows it.
        const Vector2 t2 = PlayerController::Position();
        DORotate(*s, b - 120.0f, 0.3f, RotateMode::FastBeyond360).OnComplete([this, s, t2] {
            RunTally::CountShot(this);
            DOMove(*s, t2, 0.7f).SetEase(Ease::InOutBack).OnComplete([this, s] {
                const Vector2 home = transform().position() + Vector2(2, 0);
                DOMove(*s, home, 0.3f);
                DORotate(*s, -37.0f, 0.3f, RotateMode::FastBeyond360);
            });
        });
        // Counted from the fork's launch, the fork is home after 0.7 + 0.3 = 1.0 s and the spear
        // after 0.3 + 0.7 + 0.3 = 1.3 s, which leaves 0.8 s of rest before the next throw.
        co_await WaitForSeconds(2.1f);
    }
    co_await WaitForSeconds(patternCool);
    SecondSkill();
}

Routine DemonBoss::Chase(float seconds) {
    // The design leaves the spin's chase to the boss: it drifts after the player, blades whirling round it.
    for (float t = 0; t < seconds; t += Time::deltaTime()) {
        const Vector2 me = transform().position();
        const Vector2 to = PlayerController::Position() - me;
        // Stops within half a unit of the player, so the boss does not jitter on top of them. At
        // the default speed of 1.2, a chase of 7.5 s covers at most 9 units.
        if (to.magnitude() > 0.5f) transform().SetPosition(me + to.normalized() * (chaseSpeed * Time::deltaTime()));
        co_await NextFrame();
    }
}

// After the 2 s teleport the weapons take 1 s to turn outwards, then their common parent spins for
// 15 turns of 0.5 s, 7.5 s in all, while Chase moves the boss.
Routine DemonBoss::SecondShoot() {
    Fade({0, 0});
    WindUp(2.0f);
    co_await WaitForSeconds(2.0f);
    Transform* f = ForkT();
    Transform* s = SpearT();
    GameObject* w = weapons.Get();
    if (!f || !s || !w) co_return;
    const Vector2 me = transform().position();
    DOMove(*f, me + Vector2(-2, 0), 0.5f);
    DOMove(*s, me + Vector2(2, 0), 0.5f);
    // Points both blades away from the boss: the tips end at 50 + 120 = 170 degrees on the left
    // and -128 + 120 = -8 on the right.
    DOLocalRotate(*f, 50.0f, 1.0f);
    DOLocalRotate(*s, -128.0f, 1.0f).OnComplete([this, f, s, w] {
        // Each loop adds a full turn to the last, so the parent ends facing the way it began and
        // the weapons' local angles still hold.
        DOLocalRotate(w->transform(), 360.0f, 0.5f, RotateMode::FastBeyond360)
            .SetRelative()
            .SetEase(Ease::Linear)
            .SetLoops(15, LoopType::Incremental)
            .OnComplete([f, s] {
                DOLocalRotate(*f, -40.0f, 1.0f);
                DOLocalRotate(*s, -37.0f, 1.0f);
            });
        StartCoroutine(Chase(7.5f));
    });
    // Counted from the start of the 1 s turn, so the spin ends 1 s after this wait and the weapons
    // are back at rest 1 s later, at 9.5 s. ThirdShoot leaves the weapons alone for its first 2 s,
    // so even a patternCool of 0 does not let it touch them sooner.
    co_await WaitForSeconds(7.5f);
    co_await WaitForSeconds(patternCool);
    ThirdSkill();
}

// Three drops from the top, then three crossing sweeps, with both weapons at double size.
// Positions are set outright between the moves, so each wait must outlast the tween before it.
Routine DemonBoss::ThirdShoot() {
    Fade({0, 13.6f});
    WindUp(2.0f);
    co_await WaitForSeconds(2.0f);
    Transform* f = ForkT();
    Transform* s = SpearT();
    if (!f || !s) co_return;
    // Points the tips almost straight down, at -100 and -97 degrees.
    DOLocalRotate(*f, -220.0f, 0.1f, RotateMode::FastBeyond360);
    DOLocalRotate(*s, -217.0f, 0.1f, RotateMode::FastBeyond360);
    co_await WaitForSeconds(0.1f);
    DOScale(*f, 2.0f, 0.1f);
    DOScale(*s, 2.0f, 0.1f);
    // Half the gap between the weapons in each drop, so they close in on the middle: 9, then 4.6,
    // then 1.6 units apart.
    const float drops[3] = {4.5f, 2.3f, 0.8f};
    for (int i = 0; i < 3; ++i) {
        const float d = drops[i];
        f->SetPosition(Arena(-d, 12));
        s->SetPosition(Arena(d, 12));
        co_await WaitForSeconds(0.2f);
        DOMoveY(*f, Arena(0, -13.7f).y, 1.0f);
        DOMoveY(*s, Arena(0, -13.7f).y, 1.0f);
        RunTally::CountShot(this);
        RunTally::CountShot(this);
        // A drop lasts 1 s. The last one has patternCool instead of 1.2 s to finish, and the
        // default of 2 s halved to 1 s just covers it.
        co_await WaitForSeconds(i < 2 ? 1.2f : patternCool);
    }
    // Lays the blades almost flat for the sweeps, tips at -10 and -7 degrees.
    DOLocalRotate(*f, -130.0f, 0.1f, RotateMode::FastBeyond360);
    DOLocalRotate(*s, -127.0f, 0.1f, RotateMode::FastBeyond360);
    for (int i = 0; i < 3; ++i) {
        // The row is fixed here, 0.2 s before the weapons move, which is the player's time to
        // leave it.
        const float py = PlayerController::Position().y;
        f->SetPosition({Arena(-8.3f, 0).x, py});
        s->SetPosition({Arena(8.3f, 0).x, py});
        co_await WaitForSeconds(0.2f);
        DOMoveX(*f, Arena(10, 0).x, 0.8f);
        DOMoveX(*s, Arena(-10, 0).x, 0.8f);
        RunTally::CountShot(this);
        RunTally::CountShot(this);
        co_await WaitForSeconds(1.2f);
    }
    co_await WaitForSeconds(patternCool);
    // FirstShoot resets the weapons' places and angles but not their size, so that must be undone
    // here.
    DOScale(*f, 1.0f, 0.1f);
    DOScale(*s, 1.0f, 0.1f);
    FirstSkill();
}

// [SECTION] template: the demon with its two weapons, under the section "Demon"

namespace {
// One weapon: a kinematic hit zone (MonsterWeapon) whose blade picture and box are turned 30 degrees, so
// the tip points at 120 degrees of the weapon's own angle (the script aims it with angle - 120).
MonsterWeapon* AddWeapon(Transform& parent, const char* name, Vector2 at, float rest, const char* sprite) {
    const BossTuning& t = BossTuning::Get();
    GameObject* w = GameObject::Create(name, &parent);
    w->layer = LayerMask::NameToLayer("EnemyShot");
    w->transform().SetLocalPosition(at);
    w->transform().SetLocalRotation(rest);
    // Sleeping is off so that the body stays active while the weapon rests.
    w->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic)->SetSleepingAllowed(false);
    auto* weapon = w->AddComponent<MonsterWeapon>();
    GameObject* blade = GameObject::Create("Blade", &w->transform());
    blade->layer = w->layer;
    blade->transform().SetLocalRotation(30.0f);
    auto* sr = blade->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    // The hit box is a little slimmer than the picture, as players expect of a blade.
    sr->SetSize({t.weaponWidth * 2.2f, t.weaponLength});
    sr->sortingOrder = 3;
    // With the default tuning the box is 0.4 by 2.16 units inside a picture of 0.88 by 2.4.
    blade->AddComponent<BoxCollider2D>(Vector2(t.weaponWidth, t.weaponLength * 0.9f))->SetIsTrigger(true);
    return weapon;
}

BossTuning::Boss Defaults() {
    BossTuning::Boss b;
    b.displayName = "가시숲 악마";
    b.plusSpeed = 0.0f;
    return b;
}

Prefab Make(const BossTuning::Boss& b, const Mapset& map) {
    // The boss values and the look are captured by copy, because the builder runs later, when b
    // and map may be gone.
    return Prefab{b.name, [b, look = map.look](GameObject& go) {
                      auto* boss = BossParts::Add<DemonBoss>(go, b, look);
                      GameObject* weapons = GameObject::Create("Weapons", &go.transform());
                      boss->weapons = weapons;
                      boss->fork = AddWeapon(weapons->transform(), "Fork", {-2, 0}, -40.0f, "Images/Bosses/Fork");
                      boss->spear = AddWeapon(weapons->transform(), "Spear", {2, 0}, -37.0f, "Images/Bosses/Spear");
                  }};
}

// Runs during static initialisation, while other kinds may still be unregistered, so Defaults must
// not call BossTuning::Get: that would store a tuning without them.
const bool kRegistered = BossKinds::Register({"Demon", "DemonBoss", Defaults(), &Make});
}  // namespace
