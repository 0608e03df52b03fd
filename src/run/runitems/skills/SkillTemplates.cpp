/*
 * Builds the objects of the rune skills out of components. Each Make function wraps a builder in a
 * Prefab; the builder holds its DamageSource or tint by value and reads its tuning only when it
 * runs, so values replaced in between still take effect. A typical builder adds the behaviour
 * component, fills it through ApplyDef, adds an AreaDamage where an area deals the hits, then adds
 * a picture and a SkillLook for animation and sound. ApplyDef overwrites the shared fields, so a
 * template's own values have to be set after it. Lightning and the fire ball also carry a second
 * Prefab for what they spawn.
 */
#include "run/runitems/skills/SkillTemplates.h"

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/EffectPlayer.h"
#include "platform/render/LightningBolt.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "run/player/AroundArrow.h"
#include "run/runitems/skills/AreaDamage.h"
#include "run/runitems/skills/ArrowSkill.h"
#include "run/runitems/skills/BlackHole.h"
#include "run/runitems/skills/Bleeding.h"
#include "run/runitems/skills/FlameThrower.h"
#include "run/runitems/skills/ReflectSkill.h"
#include "run/runitems/skills/SkillLook.h"
#include "run/runitems/skills/SkillSounds.h"
#include "run/runitems/skills/SkillTuning.h"
#include "run/runitems/skills/ThrowingKnife.h"
#include "run/runitems/skills/Thunder.h"
#include "run/RunTuning.h"

#include <algorithm>

// [SECTION] index
//   building blocks: values, pictures, bodies, damage areas
//   the templates, in rune order

// [SECTION] building blocks ----------------------------------------------------------------------------------

namespace {
// Returns a reference to the shared tuning, not a copy. The templates call it inside their
// builders rather than capturing the values, which is what keeps a Prefab made early in step with
// a later SkillTuning::Override.
const SkillTuning& T() { return SkillTuning::Get(); }

// Copies only what every SkillBase has. The flight speed, picture size and area of the def are
// left out, so a flying template sets arrivalSpeed itself and an area template calls AddArea as
// well. Thunder, ArrowSkill, BlackHole and the other skill components pass through here as their
// base.
void ApplyDef(SkillBase& s, const SkillDef& d, DamageSource source) {
    s.damagePer = d.damagePer;
    s.radius = d.radius;
    s.duration = d.duration;
    s.deleteTime = d.deleteTime;
    s.source = source;
}

// Turns the authored area settings into a component, field by field; a new setting in
// AreaDamageDef has to be added here too or it never reaches the object. hasArea is not consulted:
// the calling template decides, and a def with an untouched area would give a circle of radius 1
// that hits once.
void AddArea(GameObject& go, const AreaDamageDef& d) {
    auto* a = go.AddComponent<AreaDamage>();
    a->manyHit = d.manyHit;
    a->hit_Count = d.hit_Count;
    a->hit_Interval = d.hit_Interval;
    a->circle = d.circle;
    a->radius = d.radius;
    a->rect = d.rect;
    a->width = d.width;
    a->height = d.height;
    a->hasOffset = d.hasOffset;
    a->IsNotKnuckBack = d.IsNotKnuckBack;
}

// A sprite `width` world units wide (its height from the picture's shape) drawn over the fight.
SpriteRenderer* AddSprite(GameObject& go, const char* path, float width, int order = 0) {
    auto* sr = go.AddComponent<SpriteRenderer>();
    sr->SetSprite(path);
    // The size before scaling gives the shape. A picture of 2 by 1 units asked for at width 3
    // becomes 3 by 3 * 1 / 2 = 1.5. A picture that reports no width becomes a square, which avoids
    // dividing by zero.
    const Vector2 own = sr->size();
    sr->SetSize(own.x > 0 ? Vector2(width, width * own.y / own.x) : Vector2(width, width));
    sr->sortingLayer = SpriteRenderer::kLayerEffects;
    sr->sortingOrder = order;
    return sr;
}

// The picture as a child, so the skill's own scale (ScaleUp) still multiplies what the look animates.
GameObject* AddPicture(GameObject& go, const char* path, float width, int order = 0) {
    // Being a child, the picture inherits the root's scale, while SkillLook gets this object to
    // animate and leaves the root's transform to the skill component.
    GameObject* pic = GameObject::Create("Picture", &go.transform());
    AddSprite(*pic, path, width, order);
    return pic;
}

// A null picture is passed when the look is there for its sound alone, and a sound of -1 when the
// object should bring no clip of its own. The look is returned so that the template can set pop,
// spin, pulse, fade and burst; whatever it leaves alone keeps the SkillLook default.
SkillLook* AddLook(GameObject& go, GameObject* picture, int sound) {
    auto* look = go.AddComponent<SkillLook>();
    look->picture = picture;
    look->sound = sound;
    return look;
}

// A flying shot's body: the player's shot layer, a trigger of `radius`, a dynamic sensor swept along its path
// (Box2D reports nothing between a kinematic shot and a monster).
void AddShotBody(GameObject& go, float radius) {
    go.layer = LayerMask::NameToLayer("PlayerShot");
    auto* rb = go.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    rb->SetContinuousSensor(true);
    // Box2D leaves a sleeping body out of the simulation until something wakes it, so the shot's
    // body is kept awake for its whole flight.
    rb->SetSleepingAllowed(false);
    auto* col = go.AddComponent<CircleCollider2D>(radius);
    // As a trigger the shot reports overlaps without being pushed back or stopped by what it
    // touches.
    col->SetIsTrigger(true);
}

// An explosion: damage circle, a picture that pops and fades, a burst and a boom.
void BuildExplosion(GameObject& go, const SkillDef& d, DamageSource source, Color tint, float burstScale) {
    // Shared by the arrow explosion and the fire ball's boom, which differ only in def, tint and
    // burst size. The root carries the damage and its lifetime, the child picture only the look.
    auto* s = go.AddComponent<SkillBase>();
    ApplyDef(*s, d, source);
    AddArea(go, d.area);
    GameObject* pic = AddPicture(go, "Images/Fx/Explosion", d.size, 2);
    pic->GetComponent<SpriteRenderer>()->color = tint;
    SkillLook* look = AddLook(go, pic, SkillSounds::Explosion);
    look->popTime = 0.12f;
    look->popFrom = 0.35f;
    look->fadeAt = 0.12f;
    // The fade is fitted into the lifetime so the picture is gone just before the object is: with
    // a deleteTime of 0.5 it starts at 0.12 and lasts 0.35, ending at 0.47. The lower bound of 0.1
    // keeps the fade time positive for very short lifetimes.
    look->fadeTime = std::max(0.1f, d.deleteTime - 0.15f);
    look->burst = static_cast<int>(EffectLook::Explosion);
    look->burstScale = burstScale;
    look->burstTint = tint;
}
}  // namespace

// [SECTION] the templates ------------------------------------------------------------------------------------

Prefab SkillTemplates::MakeExplosionBullet(DamageSource source) {
    // The source is captured by value because the builder can run long after this call has
    // returned.
    return Prefab{"ExplosionBullet", [source](GameObject& go) {
                      BuildExplosion(go, T().explosionBullet, source,
                                     Color::Rgb8(255, 214, 170), 0.55f);
                  }};
}

Prefab SkillTemplates::MakeLightningSpark(DamageSource source) {
    return Prefab{"LightningSpark", [source](GameObject& go) {
                      // A link gets no ApplyDef: only its lifetime and source are set here, and
                      // its other skill fields stay at the Thunder defaults.
                      auto* t = go.AddComponent<Thunder>();
                      // Marks a link instead of the start of a chain; MakeLightning sets the same
                      // flag to true.
                      t->first = false;
                      t->deleteTime = T().lightningSparkLife;
                      t->source = source;
                      auto* bolt = go.AddComponent<LightningBolt>();
                      // The drawn bolt lasts exactly as long as the object, both from
                      // lightningSparkLife, so neither outlives the other.
                      bolt->duration = T().lightningSparkLife;
                      bolt->width = 0.16f;
                      bolt->color = Color::Rgb8(120, 200, 255);
                      t->bolt = bolt;
                  }};
}

Prefab SkillTemplates::MakeLightning(DamageSource source) {
    return Prefab{"Lightning", [source](GameObject& go) {
                      auto* t = go.AddComponent<Thunder>();
                      ApplyDef(*t, T().lightning, source);
                      t->first = true;
                      t->sound = SkillSounds::Lightning;
                      // The links get the same source as the first object, so damage along the
                      // chain is credited to the same rune. The template is made while the first
                      // object is being built.
                      t->thunder = MakeLightningSpark(source);
                      // The first object has a bolt with the component's default look; only the
                      // links get the width and colour set in MakeLightningSpark.
                      t->bolt = go.AddComponent<LightningBolt>();
                  }};
}

Prefab SkillTemplates::MakeFireBallBoom(DamageSource source) {
    return Prefab{"FireBallBoom", [source](GameObject& go) {
                      // White leaves the explosion picture in its own colours, and the burst runs
                      // at full scale, against 0.55 for the smaller arrow explosion.
                      BuildExplosion(go, T().fireballBoom, source, Color::white(), 1.0f);
                  }};
}

Prefab SkillTemplates::MakeFireBall(DamageSource source) {
    return Prefab{"FireBall", [source](GameObject& go) {
                      const SkillDef& d = T().fireball;
                      AddShotBody(go, 0.35f);
                      // On the root: the camera's leaving-the-view call goes to the object of the sprite.
                      AddSprite(go, "Images/Projectiles/FireBall", d.size, 3);
                      // The ball itself gets no AreaDamage; the area belongs to the explosion
                      // handed over below as boomObject.
                      auto* a = go.AddComponent<ArrowSkill>();
                      ApplyDef(*a, d, source);
                      a->startPlayerPos = true;
                      a->arrivalSpeed = d.arrivalSpeed;
                      // Handed over as a template, not as an object, with the same source so that
                      // the explosion's hits count for the same rune as the ball.
                      a->boomObject = MakeFireBallBoom(source);
                      // No picture is given, since the sprite sits on the root here; this look
                      // only brings the launch sound.
                      AddLook(go, nullptr, SkillSounds::FireBall);
                  }};
}

Prefab SkillTemplates::MakeBlackHole(DamageSource source) {
    return Prefab{"BlackHole", [source](GameObject& go) {
                      const SkillDef& d = T().blackhole;
                      auto* b = go.AddComponent<BlackHole>();
                      ApplyDef(*b, d, source);
                      // The pull area is a value of its own, separate from the damage circle in
                      // d.area, so either can be tuned without moving the other.
                      b->pullRadius = T().blackholePullRadius;
                      AddArea(go, d.area);
                      go.transform().SetLocalScale({0.2f, 0.2f});  // the authored size it grows from
                      // The child follows the root's scale: with the default size of 2.0 and a
                      // root scale of 0.2 the picture starts 2.0 * 0.2 = 0.4 units wide and grows
                      // together with the hole.
                      GameObject* pic = AddPicture(go, "Images/Fx/BlackHole", d.size, 1);
                      Material& m = pic->GetComponent<SpriteRenderer>()->material();
                      // The twist needs both steps on the same material: the keyword turns the
                      // effect on and the amount sets its strength.
                      m.EnableKeyword(Material::kTwist);
                      m.SetFloat(Material::kTwistAmount, 0.9f);
                      SkillLook* look = AddLook(go, pic, SkillSounds::BlackHole);
                      look->spin = -220.0f;
                      look->burst = static_cast<int>(EffectLook::MagicBurst);
                      look->burstTint = Color::Rgb8(150, 90, 255);
                  }};
}

Prefab SkillTemplates::MakeSuperElectric(DamageSource source) {
    return Prefab{"SuperElectric", [source](GameObject& go) {
                      // By default the picture is 10 units wide, the diameter of the damage circle
                      // of radius 5. They are separate values in the data, so a change to one
                      // needs the matching change to the other.
                      const SkillDef& d = T().superElectric;
                      auto* s = go.AddComponent<SkillBase>();
                      ApplyDef(*s, d, source);
                      s->startPlayerPos = true;
                      AddArea(go, d.area);
                      GameObject* pic = AddPicture(go, "Images/Skills/Discharge", d.size, 2);
                      SkillLook* look = AddLook(go, pic, SkillSounds::Discharge);
                      look->popTime = 0.25f;
                      look->popFrom = 0.15f;
                      look->spin = 90.0f;
                      look->fadeAt = 0.3f;
                      // With a deleteTime of 1.0 the fade lasts 0.65 after starting at 0.3, so it
                      // ends at 0.95, just before removal.
                      look->fadeTime = std::max(0.1f, d.deleteTime - 0.35f);
                      look->burst = static_cast<int>(EffectLook::ElectricHit);
                      look->burstScale = 3.0f;
                      look->shake = true;
                  }};
}

Prefab SkillTemplates::MakeElectricBall(DamageSource source) {
    return Prefab{"ElectricBall", [source](GameObject& go) {
                      const SkillDef& d = T().electricBall;
                      auto* s = go.AddComponent<SkillBase>();
                      ApplyDef(*s, d, source);
                      AddArea(go, d.area);
                      GameObject* pic = AddPicture(go, "Images/Fx/ElectricBall", d.size, 2);
                      SkillLook* look = AddLook(go, pic, SkillSounds::ElectricBall);
                      look->popTime = 0.15f;
                      look->spin = 300.0f;
                      look->pulse = 0.08f;
                      // Here the start of the fade is derived and its length fixed, so the ball
                      // stays fully visible while it pulses: a deleteTime of 1.6 gives a fade from
                      // 1.3 to 1.55. The bound at 0 covers lifetimes shorter than 0.3.
                      look->fadeAt = std::max(0.0f, d.deleteTime - 0.3f);
                      look->fadeTime = 0.25f;
                  }};
}

Prefab SkillTemplates::MakeAroundArrow(DamageSource source) {
    return Prefab{"AroundArrow", [source](GameObject& go) {
                      // The orbiting arrow takes its numbers from RunTuning, not SkillTuning, so
                      // there is no SkillDef and no ApplyDef; speed, radius, damage and source are
                      // set one by one below.
                      const RunTuning& t = RunTuning::Get();
                      go.layer = LayerMask::NameToLayer("PlayerShot");
                      // No body of its own: the trigger rides on the character's body, whose child it is.
                      auto* col = go.AddComponent<CircleCollider2D>(0.35f);
                      col->SetIsTrigger(true);
                      auto* a = go.AddComponent<AroundArrow>();
                      a->arrivalSpeed = t.aroundArrowSpeed;
                      a->radius = t.aroundArrowRadius;
                      a->damagePer = t.aroundArrowDamagePer;
                      a->source = source;
                      a->isNotPulling = true;
                      a->moving = true;
                      a->maxRange = 0;
                      GameObject* pic = AddPicture(go, "Images/Skills/OrbitBlade", 0.8f, 4);
                      SkillLook* look = AddLook(go, pic, SkillSounds::Orbit);
                      look->spin = 600.0f;
                      look->popTime = 0.2f;
                  }};
}

Prefab SkillTemplates::MakePenetrationArrow(DamageSource source) {
    return Prefab{"PenetrationArrow", [source](GameObject& go) {
                      const SkillDef& d = T().penetrationArrow;
                      AddShotBody(go, 0.3f);
                      // The tuned size is not the drawn width here: the sprite is a third of it,
                      // so 1.4 gives about 0.47 units. The sprite goes on the root, as with the
                      // fire ball.
                      AddSprite(go, "Images/Skills/PierceArrow", d.size / 3.0f, 4);
                      auto* a = go.AddComponent<PlayerArrow>();
                      ApplyDef(*a, d, source);
                      a->arrivalSpeed = d.arrivalSpeed;
                      a->isPenetration = true;
                      a->isNotPulling = true;
                      a->startPlayerPos = true;
                      a->moving = true;
                      AddLook(go, nullptr, SkillSounds::Pierce);
                  }};
}

Prefab SkillTemplates::MakeThunderRain(DamageSource source) {
    return Prefab{"ThunderRain", [source](GameObject& go) {
                      const SkillDef& d = T().thunderRain;
                      auto* s = go.AddComponent<SkillBase>();
                      ApplyDef(*s, d, source);
                      AddArea(go, d.area);
                      GameObject* pic = AddPicture(go, "Images/Fx/ThunderStrike", d.size / 3.0f, 3);
                      // The ring marks the real hit area: its width is the diameter of the damage
                      // circle, 2 * 1.8 = 3.6 by default, and it follows the area radius when the
                      // data changes. This holds at a skill radius of 1, which the area radius is
                      // multiplied by.
                      GameObject* ring = AddPicture(go, "Images/Fx/Ring", d.area.radius * 2.0f, 1);
                      ring->GetComponent<SpriteRenderer>()->color = Color::Rgb8(150, 215, 255);
                      SkillLook* look = AddLook(go, pic, SkillSounds::ThunderRain);
                      look->popTime = 0.08f;
                      look->popFrom = 0.6f;
                      look->fadeAt = 0.15f;
                      look->fadeTime = std::max(0.1f, d.deleteTime - 0.2f);
                      look->burst = static_cast<int>(EffectLook::ElectricHit);
                      look->burstScale = 1.6f;
                      // A SkillLook animates one picture, so the ring needs a second one. It is
                      // added directly instead of through AddLook and gets no sound or burst,
                      // which leaves those to the strike's look. The ring is faded out at 0.1 +
                      // 0.4 = 0.5.
                      SkillLook* ringLook = go.AddComponent<SkillLook>();
                      ringLook->picture = ring;
                      ringLook->popTime = 0.2f;
                      ringLook->fadeAt = 0.1f;
                      ringLook->fadeTime = 0.4f;
                  }};
}

Prefab SkillTemplates::MakeFlameThrower(DamageSource source) {
    return Prefab{"FlameThrower", [source](GameObject& go) {
                      const SkillTuning& t = T();
                      const SkillDef& d = t.flameThrower;
                      auto* f = go.AddComponent<FlameThrower>();
                      ApplyDef(*f, d, source);
                      // The flame sound sits once on the root; the parts pass -1, so it does not
                      // start again for each part.
                      AddLook(go, nullptr, SkillSounds::Flame);
                      // Parts along the up axis, growing towards the tip: each burns what is around it.
                      for (int i = 1; i <= t.flameParts; ++i) {
                          GameObject* part = GameObject::Create("FlamePart", &go.transform());
                          // Counting from 1 keeps the first part off the origin: with a reach of
                          // 1.3 three parts lie at 1.3, 2.6 and 3.9 along the up axis, and they
                          // turn with the root as its children.
                          part->transform().SetLocalPosition({0.0f, t.flameReach * static_cast<float>(i)});
                          auto* s = part->AddComponent<SkillBase>();
                          ApplyDef(*s, d, source);
                          s->deleteTime = -1;  // goes with the flame
                          // Replaces the radius ApplyDef has just copied, so the flame's tuned
                          // radius does not reach the parts. Parts 1, 2 and 3 get 1.0, 1.25 and
                          // 1.5; the picture below uses the same factor, giving widths of 1.6, 2.0
                          // and 2.4 at the default size.
                          s->radius = 0.75f + 0.25f * static_cast<float>(i);
                          AddArea(*part, d.area);
                          GameObject* pic = AddPicture(*part, "Images/Fx/Flame", d.size * s->radius, 3 + i);
                          Material& m = pic->GetComponent<SpriteRenderer>()->material();
                          m.EnableKeyword(Material::kDistort);
                          m.SetFloat(Material::kDistortAmount, 0.8f);
                          SkillLook* look = AddLook(*part, pic, -1);
                          // Later parts take longer to pop, 0.23, 0.31 and 0.39 seconds, so the
                          // flame seems to shoot outwards. The pulse rate also differs per part,
                          // which keeps them from flickering in step.
                          look->popTime = 0.15f + 0.08f * static_cast<float>(i);
                          look->pulse = 0.12f;
                          look->pulseRate = 7.0f + static_cast<float>(i);
                          // Timed from FlameThrower::kLife because the parts have no lifetime of
                          // their own; the fade ends 0.05 seconds before it.
                          look->fadeAt = FlameThrower::kLife - 0.45f;
                          look->fadeTime = 0.4f;
                      }
                  }};
}

Prefab SkillTemplates::MakeThrowingKnife(DamageSource source) {
    return Prefab{"ThrowingKnife", [source](GameObject& go) {
                      const SkillDef& d = T().throwingKnife;
                      AddShotBody(go, 0.3f);
                      // The sprite is drawn at 0.4 of the tuned size, 0.36 units by default; the
                      // trigger radius above is fixed and does not follow it.
                      AddSprite(go, "Images/Projectiles/Knife", d.size * 0.4f, 4);
                      auto* k = go.AddComponent<ThrowingKnife>();
                      ApplyDef(*k, d, source);
                      k->arrivalSpeed = d.arrivalSpeed;
                      // Piercing, so it cuts through the crowd both ways; its lifetime ends it.
                      k->isPenetration = true;
                      k->isNotPulling = true;
                      k->startPlayerPos = true;
                      k->moving = true;
                      k->maxRange = 0;
                      AddLook(go, nullptr, SkillSounds::Knife);
                  }};
}

Prefab SkillTemplates::MakeReflect(DamageSource source) {
    return Prefab{"Reflect", [source](GameObject& go) {
                      const SkillDef& d = T().reflect;
                      auto* r = go.AddComponent<ReflectSkill>();
                      ApplyDef(*r, d, source);
                      AddArea(go, d.area);
                      // The burst starts small: at the default size of 1.4 the picture is first
                      // 1.4 * 0.3 = 0.42 units wide, and it widens as the root's scale grows.
                      go.transform().SetLocalScale({0.3f, 0.3f});
                      GameObject* pic = AddPicture(go, "Images/Fx/Reflect", d.size, 5);
                      SkillLook* look = AddLook(go, pic, SkillSounds::Reflect);
                      look->fadeAt = ReflectSkill::kGrowTime;
                      // The fade starts when growing ends and takes up the rest of the lifetime,
                      // so the picture vanishes just as the object is removed.
                      look->fadeTime = std::max(0.1f, d.deleteTime - ReflectSkill::kGrowTime);
                  }};
}

Prefab SkillTemplates::MakeBleedingMark() {
    return Prefab{"BleedingMark", [](GameObject& go) {
                      // The mark is display only, so it has no AreaDamage and takes no source.
                      auto* b = go.AddComponent<Bleeding>();
                      b->life = T().bleedingMarkLife;
                      GameObject* pic = AddPicture(go, "Images/Skills/BleedMark", 0.5f, 6);
                      SkillLook* look = AddLook(go, pic, -1);
                      look->popTime = 0.15f;
                      look->pulse = 0.1f;
                      look->pulseRate = 2.0f;
                      // The fade ends shortly before the mark's life does: with 2.3 seconds it
                      // runs from 1.95 to 2.25.
                      look->fadeAt = std::max(0.0f, b->life - 0.35f);
                      look->fadeTime = 0.3f;
                  }};
}

Prefab SkillTemplates::MakeDeadShotMark(DamageSource source) {
    return Prefab{"DeadShotMark", [source](GameObject& go) {
                      auto* s = go.AddComponent<SkillBase>();
                      // Fixed in code, not in the data file. The fade below ends at 0.5 + 0.35 =
                      // 0.85, so a shorter lifetime would cut it off.
                      s->deleteTime = 0.9f;
                      s->source = source;
                      GameObject* pic = AddPicture(go, "Images/Skills/Skull", 0.9f, 7);
                      SkillLook* look = AddLook(go, pic, SkillSounds::DeadShot);
                      look->popTime = 0.18f;
                      look->popFrom = 0.2f;
                      look->fadeAt = 0.5f;
                      look->fadeTime = 0.35f;
                  }};
}

Prefab SkillTemplates::MakeRuneAura(Color tint) {
    return Prefab{"RuneAura", [tint](GameObject& go) {
                      // A plain SkillBase with no source or damage area; here it only serves to
                      // remove the glow after its time.
                      auto* s = go.AddComponent<SkillBase>();
                      s->deleteTime = 0.7f;
                      // The negative order puts the glow beneath the other skill pictures, which
                      // share its layer and use orders of 1 and up.
                      GameObject* pic = AddPicture(go, "Images/Skills/Rage", 1.7f, -2);
                      pic->transform().SetLocalPosition({0.0f, 0.35f});
                      pic->GetComponent<SpriteRenderer>()->color = tint;
                      SkillLook* look = AddLook(go, pic, -1);
                      look->popTime = 0.15f;
                      look->popFrom = 0.6f;
                      look->fadeAt = 0.25f;
                      look->fadeTime = 0.4f;
                  }};
}
