/*
 * Plays short particle looks and draws them as tinted quads. PlayAt appends a record to one list
 * shared by all effect players, and the two draw entry points walk that list, one for world bursts
 * and one for canvas bursts. No particle is stored or stepped: each frame a look recomputes its
 * particles from the burst's age and seed, so a skipped frame changes nothing later. Ages run on
 * unscaled time, so bursts go on at normal speed when game time is slowed. Expired bursts leave
 * the list only when something is drawn.
 */
#include "render/EffectPlayer.h"

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/SceneManager.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "render/Sprite.h"
#include "render/SpriteFactory.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>

// [SECTION] index
//   the burst list
//   drawing helpers
//   the looks
//   the component

namespace {
struct Burst {
    EffectLook look;
    Vector2 pos;
    double start;
    Color tint;
    float scale;
    bool canvas;
    uint32_t seed;
};

// Oldest first, since PlayAt only appends; its cap relies on that order when it drops the front.
std::vector<Burst> g_bursts;
// Counts bursts played, so two bursts started in the same frame and place still get different
// jitter.
uint32_t g_seed = 0;
EventToken g_hook = 0;
int g_hookFrame = -1;
constexpr float kPpu = Camera::kPixelsPerUnit;
constexpr float kTau = 6.2831853f;

// The second argument selects an independent draw. Each particle property has its own block of
// indices (Sparks uses 0, 100 and 200 upwards, Puffs 300, 400 and 500), so a new property needs a
// free block at least as long as its particle count, or it will move in step with another one.
float Rnd(uint32_t seed, uint32_t i) { return Random::Hash01(seed, i); }
// Fast start, slow finish: 0.5 gives 0.75, and 0 and 1 map to themselves.
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
// The clamp comes first because a float outside the byte's range has no defined conversion; adding
// 0.5 rounds to nearest, so 0.5 becomes 128.
Uint8 B(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Particle pictures: the paths the game named, fetched once after each naming.
struct Pics {
    std::shared_ptr<Sprite> glow, spark, smoke, star, ring, plus;
};
EffectPlayer::ParticleSprites& Paths() {
    static EffectPlayer::ParticleSprites paths;
    return paths;
}
// Empty means the pictures must be fetched again; SetParticleSprites empties it.
std::optional<Pics>& PicsCache() {
    static std::optional<Pics> pics;
    return pics;
}
// Fetches on the first draw after a naming, not at the naming itself. The returned reference is
// good only until the cache is next reset, so callers take it afresh for each draw.
Pics& P() {
    auto& p = PicsCache();
    if (!p) {
        const auto& n = Paths();
        p = Pics{SpriteFactory::Get(n.glow), SpriteFactory::Get(n.spark), SpriteFactory::Get(n.smoke),
                 SpriteFactory::Get(n.star), SpriteFactory::Get(n.ring),  SpriteFactory::Get(n.plus)};
    }
    return *p;
}

// [SECTION] drawing helpers: one particle is one textured quad in canvas pixels
struct Painter {
    // Scale multiplies offsets as well as sizes, so a burst grows as a whole around its origin.
    SDL_Renderer* sdl;
    Vector2 origin;  // canvas pixels
    float scale;

    // `off` in world units from the burst (y up), size in world units, angle in world degrees.
    void Draw(Sprite& sp, Vector2 off, float w, float h, float degrees, Color c, bool add) const {
        // From the atlas page the world's sprites share, so a burst's particles of one blend go to SDL's
        // GPU renderers as one draw.
        const AtlasRegion region = sp.atlasRegion(sdl);
        SDL_Texture* tex = region.texture;
        // Many looks shrink or fade to exactly zero at the end of their life; those quads are
        // dropped here without a draw call.
        if (!tex || c.a <= 0.003f || w <= 0 || h <= 0) return;
        const float pw = w * kPpu * scale, ph = h * kPpu * scale;
        // The offset names the quad's centre, and y is flipped because canvas y runs down. At
        // scale 1, an offset of 1.4 up with height 4.4 puts the top edge 84 + 132 = 216 pixels
        // above the origin.
        const SDL_FRect dst{origin.x + off.x * kPpu * scale - pw * 0.5f, origin.y - off.y * kPpu * scale - ph * 0.5f, pw, ph};
        SDL_SetTextureBlendMode(tex, add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, B(c.r), B(c.g), B(c.b));
        SDL_SetTextureAlphaMod(tex, B(c.a));
        // SDL turns clockwise for positive angles while the looks count anticlockwise, hence the
        // minus; the null centre turns the quad about its own middle.
        SDL_RenderCopyExF(sdl, tex, &region.rect, &dst, -degrees, nullptr, SDL_FLIP_NONE);
        // Blend mode is state of the texture, and this page is shared with ordinary sprites, which
        // would otherwise be drawn additively too.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
};

// Multiplies colours, so a white tint leaves the base as it is. The tint's own alpha is ignored:
// `a` is the final opacity.
Color Mix(Color base, Color tint, float a) { return {base.r * tint.r, base.g * tint.g, base.b * tint.b, a}; }

// [SECTION] the looks; t runs 0 to 1 over the look's life, age in seconds
void Sparks(const Painter& p, const Burst& b, float t, int count, float speed, Color head, Color tail, float len) {
    Pics& px = P();
    for (int i = 0; i < count; ++i) {
        const float a = (static_cast<float>(i) / count + Rnd(b.seed, i) * 0.12f) * kTau;
        const float v = speed * (0.7f + 0.6f * Rnd(b.seed, 100 + i));
        const float d = v * EaseOut(t) * 0.35f;
        const Vector2 dir{std::cos(a), std::sin(a)};
        const float l = len * (1.0f - t) * (0.7f + 0.6f * Rnd(b.seed, 200 + i));
        const Color c = Color::Lerp(head, tail, t);
        // The centre sits 0.35 of the streak's length beyond `d`, and that lead shrinks with the
        // streak.
        p.Draw(*px.spark, dir * (d + l * 0.35f), len * 0.22f, l, Vector2::ToAngle(dir), Mix(c, b.tint, c.a * (1 - t)), true);
    }
}

// Clouds that spread, grow from `s0` to `s1` and drift up by `rise` units over the whole life.
// Each ends at 0.6 to 1.1 times `reach`, and the squared fade makes them thin out early.
void Puffs(const Painter& p, const Burst& b, float t, int count, float reach, float s0, float s1, Color c, float rise, bool add) {
    Pics& px = P();
    for (int i = 0; i < count; ++i) {
        const float a = (static_cast<float>(i) / count + Rnd(b.seed, 300 + i) * 0.2f) * kTau;
        const float d = reach * EaseOut(t) * (0.6f + 0.5f * Rnd(b.seed, 400 + i));
        const Vector2 off{std::cos(a) * d, std::sin(a) * d + rise * t};
        const float s = s0 + (s1 - s0) * EaseOut(t);
        p.Draw(*px.smoke, off, s, s, Rnd(b.seed, 500 + i) * 360 + t * 60, Mix(c, b.tint, c.a * (1 - t) * (1 - t)), add);
    }
}

void DrawBurst(const Painter& p, const Burst& b, float age) {
    const float dur = EffectPlayer::Duration(b.look);
    // Duration must stay above zero for every look because it divides here. The clamp keeps the
    // fades and the square root below from seeing a t past 1.
    const float t = std::clamp(age / dur, 0.0f, 1.0f);
    Pics& px = P();
    const Color white(1, 1, 1, 1);
    switch (b.look) {
    case EffectLook::HitSparks:
        p.Draw(*px.glow, {}, 1.3f * (1 - t * 0.5f), 1.3f * (1 - t * 0.5f), 0, Mix({1, 0.9f, 0.6f}, b.tint, 0.9f * (1 - t) * (1 - t)), true);
        Sparks(p, b, t, 9, 5.0f, {1, 1, 0.85f, 1}, {1, 0.55f, 0.2f, 1}, 0.55f);
        break;
    case EffectLook::DeathPuff:
        p.Draw(*px.ring, {}, 0.4f + 1.4f * EaseOut(t), 0.4f + 1.4f * EaseOut(t), 0, Mix(white, b.tint, 0.5f * (1 - t)), true);
        Puffs(p, b, t, 8, 0.9f, 0.45f, 0.95f, {0.78f, 0.72f, 0.9f, 0.8f}, 0.2f, false);
        break;
    case EffectLook::LevelUp: {
        const Color gold{1.0f, 0.85f, 0.35f, 1};
        // A tall glow centred 1.4 units up; doubling t makes it reach its full height at half the
        // life.
        p.Draw(*px.glow, {0, 1.4f}, 1.6f, 4.4f * EaseOut(std::min(1.0f, t * 2)), 0, Mix(gold, b.tint, 0.55f * (1 - t)), true);
        const float ring = 0.6f + 3.2f * EaseOut(t);
        // Half as high as wide, so the ring reads as lying on the ground.
        p.Draw(*px.ring, {}, ring, ring * 0.5f, 0, Mix(gold, b.tint, 0.9f * (1 - t)), true);
        p.Draw(*px.ring, {}, ring * 0.7f, ring * 0.35f, 0, Mix(white, b.tint, 0.7f * (1 - t)), true);
        for (int i = 0; i < 14; ++i) {
            const float delay = Rnd(b.seed, 600 + i) * 0.4f;
            // Rescales the time left after the delay to 0..1, so late stars move faster and all
            // finish together at t = 1. With a delay of 0.4, t = 0.7 gives 0.5.
            const float lt = std::clamp((t - delay) / (1 - delay), 0.0f, 1.0f);
            if (lt <= 0) continue;
            const Vector2 off{(Rnd(b.seed, 700 + i) - 0.5f) * 2.2f, lt * (1.6f + Rnd(b.seed, 800 + i) * 1.6f)};
            const float s = 0.35f * std::sin(lt * 3.14159f) + 0.05f;
            p.Draw(*px.star, off, s, s, lt * 90, Mix(i % 3 ? gold : white, b.tint, 1 - lt), true);
        }
        break;
    }
    case EffectLook::Heal: {
        const Color green{0.45f, 1.0f, 0.55f, 1};
        // The factor 12 fades the glow in over the first twelfth of the life, 0.075 s, instead of
        // popping it on.
        p.Draw(*px.glow, {0, 0.3f}, 2.0f, 2.0f, 0, Mix(green, b.tint, 0.6f * std::min(1.0f, t * 12.0f) * (1 - t)), true);
        for (int i = 0; i < 7; ++i) {
            // The first plus has no delay, so the look starts showing a plus at once whatever the
            // seed.
            const float delay = i == 0 ? 0.0f : Rnd(b.seed, 900 + i) * 0.45f;
            const float lt = std::clamp((t - delay) / (1 - delay), 0.0f, 1.0f);
            if (lt <= 0) continue;
            const Vector2 off{(Rnd(b.seed, 950 + i) - 0.5f) * 1.4f, -0.3f + lt * 1.6f};
            const float s = 0.42f + 0.12f * Rnd(b.seed, 980 + i);
            // Appears within the first eighth of its own life, then the square root holds it
            // bright for long: at 0.75 it still has half its opacity.
            p.Draw(*px.plus, off, s, s, 0, Mix(green, b.tint, std::min(1.0f, lt * 8.0f) * std::sqrt(1 - lt)), true);
        }
        break;
    }
    case EffectLook::Explosion: {
        const Color fire{1.0f, 0.6f, 0.2f, 1};
        p.Draw(*px.glow, {}, 3.2f, 3.2f, 0, Mix({1, 0.85f, 0.5f}, b.tint, (1 - t) * (1 - t) * (1 - t)), true);
        const float ring = 0.5f + 3.0f * EaseOut(t);
        p.Draw(*px.ring, {}, ring, ring, 0, Mix(white, b.tint, 0.6f * (1 - t)), true);
        Puffs(p, b, t, 10, 1.5f, 0.6f, 1.2f, {0.35f, 0.3f, 0.32f, 0.75f}, 0.4f, false);
        // The fire runs 1.6 times faster and is gone at t = 0.625, leaving the smoke. It comes
        // after the smoke because calls paint in order and its light has to add on top.
        Puffs(p, b, std::min(1.0f, t * 1.6f), 9, 1.2f, 0.5f, 0.9f, fire, 0.0f, true);
        Sparks(p, b, t, 8, 7.0f, {1, 1, 0.8f, 1}, fire, 0.7f);
        break;
    }
    case EffectLook::CoinSparkle: {
        const Color gold{1.0f, 0.88f, 0.3f, 1};
        for (int i = 0; i < 7; ++i) {
            const float delay = Rnd(b.seed, 1000 + i) * 0.5f;
            // Every star lives exactly half of the look, starting somewhere in the first half, so
            // none is cut off at the end. A delay of 0.2 gives a star from t = 0.2 to 0.7.
            const float lt = std::clamp((t - delay) / 0.5f, 0.0f, 1.0f);
            if (lt <= 0 || lt >= 1) continue;
            const Vector2 off{(Rnd(b.seed, 1100 + i) - 0.5f) * 1.3f, (Rnd(b.seed, 1200 + i) - 0.5f) * 1.3f};
            const float s = 0.5f * std::sin(lt * 3.14159f);
            // Opacity stays at 1; the sine on the size makes the star swell and vanish.
            p.Draw(*px.star, off, s, s, lt * 45, Mix(i % 2 ? gold : white, b.tint, 1), true);
        }
        break;
    }
    case EffectLook::UpgradeSuccess: {
        // Here a tint replaces the gold instead of multiplying it, and white counts as no tint
        // given.
        const Color c = b.tint == Color::white() ? Color{1.0f, 0.82f, 0.3f, 1} : Color{b.tint.r, b.tint.g, b.tint.b, 1};
        // A copy with a white tint, so that Mix does not apply the burst's tint a second time. The
        // values are positional and must follow Burst's field order.
        const Burst plain{b.look, b.pos, b.start, Color::white(), b.scale, b.canvas, b.seed};
        p.Draw(*px.glow, {}, 2.4f, 2.4f, 0, Mix(c, plain.tint, 0.8f * (1 - t)), true);
        for (int i = 0; i < 12; ++i) {
            const float a = i * 30.0f + t * 40.0f;
            const Vector2 dir = Vector2::FromAngle(a);
            // Rays alternate between 1.2 and 1.8 units and reach full length at t = 0.4.
            const float l = (1.2f + 0.6f * (i % 2)) * EaseOut(std::min(1.0f, t * 2.5f));
            p.Draw(*px.spark, dir * (0.4f + l * 0.5f), 0.18f, l, a, Mix(c, plain.tint, 0.9f * (1 - t)), true);
        }
        const float ring = 0.5f + 2.6f * EaseOut(t);
        p.Draw(*px.ring, {}, ring, ring, 0, Mix(c, plain.tint, 1 - t), true);
        p.Draw(*px.star, {}, 1.2f * (1 - t), 1.2f * (1 - t), t * 90, Mix(white, plain.tint, 1 - t), true);
        break;
    }
    case EffectLook::FailSmoke:
        // Blended normally, not added: adding a dark grey would lighten the background instead of
        // dulling it.
        p.Draw(*px.glow, {}, 1.6f, 1.6f, 0, Mix({0.3f, 0.3f, 0.35f}, b.tint, 0.6f * (1 - t)), false);
        Puffs(p, b, t, 7, 0.6f, 0.5f, 1.2f, {0.32f, 0.3f, 0.34f, 0.85f}, 1.2f, false);
        break;
    case EffectLook::ElectricHit:
        p.Draw(*px.glow, {}, 1.2f, 1.2f, 0, Mix({0.5f, 0.75f, 1}, b.tint, (1 - t)), true);
        Sparks(p, b, t, 7, 4.0f, {0.9f, 0.97f, 1, 1}, {0.35f, 0.6f, 1, 1}, 0.45f);
        break;
    case EffectLook::MagicBurst: {
        const Color violet{0.75f, 0.45f, 1.0f, 1};
        p.Draw(*px.glow, {}, 1.8f, 1.8f, 0, Mix(violet, b.tint, 0.8f * (1 - t)), true);
        for (int i = 0; i < 14; ++i) {
            // The stars turn a quarter circle while moving out, which makes the burst spiral.
            const float a = (static_cast<float>(i) / 14 + t * 0.25f) * kTau;
            const float d = 1.4f * EaseOut(t) * (0.6f + 0.4f * Rnd(b.seed, 1300 + i));
            const float s = 0.3f * (1 - t) + 0.05f;
            p.Draw(*px.star, {std::cos(a) * d, std::sin(a) * d}, s, s, t * 180, Mix(i % 2 ? violet : white, b.tint, 1 - t), true);
        }
        break;
    }
    }
}

void DrawList(SDL_Renderer* sdl, bool canvas, Vector2 viewCenter) {
    if (!sdl) return;
    const double now = Time::unscaledTime();
    // Removes expired bursts of both kinds, whichever pass is running; the limit matches the one
    // in ActiveBursts.
    std::erase_if(g_bursts, [now](const Burst& b) { return now - b.start > EffectPlayer::Duration(b.look); });
    for (const Burst& b : g_bursts) {
        if (b.canvas != canvas) continue;
        // Canvas bursts already hold canvas pixels; world ones are converted. A burst 1 unit right
        // of and 2 above the view centre lands at (600, 840).
        Vector2 origin = b.pos;
        if (!canvas)
            origin = {(b.pos.x - viewCenter.x) * kPpu + Camera::kCanvasWidth * 0.5f,
                      Camera::kCanvasHeight * 0.5f - (b.pos.y - viewCenter.y) * kPpu};
        // Off-screen bursts cost nothing.
        const float reach = 4.0f * kPpu * b.scale;
        // The margin is 4 units at the burst's scale, so a look must stay within that distance of
        // its centre or it will pop at the screen edge. The level-up glow comes close, reaching
        // 3.6 units up.
        if (origin.x < -reach || origin.y < -reach || origin.x > Camera::kCanvasWidth + reach || origin.y > Camera::kCanvasHeight + reach)
            continue;
        // Subtracting as doubles before narrowing keeps the age precise after a long run.
        DrawBurst(Painter{sdl, origin, b.scale}, b, static_cast<float>(now - b.start));
    }
}
}  // namespace

// ------------------------------------------------------------------------------------------ the component

EffectPlayer::EffectPlayer() {
    // By default a number plays the look with the same enum value, which needs the looks to be
    // numbered from 0 without gaps.
    for (int i = 0; i < kEffectLookCount; ++i) effects.push_back(static_cast<EffectLook>(i));
}

// Seconds of unscaled time. This one table drives drawing, removal and counting, so a new look
// needs an entry here as well as a case in DrawBurst.
float EffectPlayer::Duration(EffectLook look) {
    switch (look) {
    case EffectLook::HitSparks: return 0.32f;
    case EffectLook::DeathPuff: return 0.55f;
    case EffectLook::LevelUp: return 1.1f;
    case EffectLook::Heal: return 0.9f;
    case EffectLook::Explosion: return 0.7f;
    case EffectLook::CoinSparkle: return 0.7f;
    case EffectLook::UpgradeSuccess: return 0.9f;
    case EffectLook::FailSmoke: return 1.0f;
    case EffectLook::ElectricHit: return 0.3f;
    case EffectLook::MagicBurst: return 0.6f;
    }
    return 0.5f;
}

void EffectPlayer::Play(int number) { Play(number, transform().position()); }

// A number outside `effects` plays nothing and is logged once per number. The set is shared by all
// players, so a second player missing the same number stays silent.
void EffectPlayer::Play(int number, Vector2 pos) {
    if (number < 0 || number >= static_cast<int>(effects.size())) {
        static std::set<int> told;
        if (told.insert(number).second) LogWarn("Effect {} is not set on the effect player '{}'", number, gameObject()->name);
        return;
    }
    // `colors` may be shorter than `effects`; looks without an entry keep their own colours.
    const Color tint = number < static_cast<int>(colors.size()) ? colors[static_cast<size_t>(number)] : Color::white();
    PlayAt(effects[static_cast<size_t>(number)], pos, tint, scale, canvasSpace);
}

// Grows the list as needed and fills the gap with white: setting number 5 on an empty list leaves
// 0 to 4 untinted. Negative numbers are ignored.
void EffectPlayer::SetColor(int number, Color outer) {
    if (number < 0) return;
    if (static_cast<int>(colors.size()) <= number) colors.resize(static_cast<size_t>(number) + 1, Color::white());
    colors[static_cast<size_t>(number)] = outer;
}

void EffectPlayer::PlayAt(EffectLook look, Vector2 pos, Color tint, float scale, bool canvasSpace) {
    Renderer* r = Renderer::Get();
    if (!r || !r->drawing()) return;  // nothing would see it
    // Bursts belong to the screen they were played on. The hook is renewed once a frame because a full
    // engine shutdown (between tests, at exit) drops every handler of the screen event.
    if (g_hookFrame != Time::frameCount()) {
        // Removing the old handler before adding the new one keeps renewals from piling up.
        SceneManager::sceneLoaded().Remove(g_hook);
        g_hook = SceneManager::sceneLoaded().Add([](Scene&) { g_bursts.clear(); });
        g_hookFrame = Time::frameCount();
    }
    // A flood of hits in one frame (a chain of explosions) is capped: past this nobody can tell.
    if (g_bursts.size() >= 400) g_bursts.erase(g_bursts.begin());
    // At most 399 bursts are left by this point, so the list never passes 400. The odd multiplier
    // spreads consecutive counts over the 32-bit range, wrapping on overflow, without giving two
    // counts the same seed.
    g_bursts.push_back({look, pos, Time::unscaledTime(), tint, scale, canvasSpace, ++g_seed * 2654435761u});
}

// Counts by age rather than taking the list's size, because expired bursts stay listed until the
// next draw.
int EffectPlayer::ActiveBursts() {
    const double now = Time::unscaledTime();
    return static_cast<int>(std::count_if(g_bursts.begin(), g_bursts.end(),
                                          [now](const Burst& b) { return now - b.start <= Duration(b.look); }));
}

void EffectPlayer::ClearAll() { g_bursts.clear(); }

// Dropping the cache makes the next draw fetch the new paths; bursts already playing switch
// pictures too, since they look them up on each draw.
void EffectPlayer::SetParticleSprites(ParticleSprites paths) {
    Paths() = std::move(paths);
    PicsCache().reset();
}

void EffectPlayer::DrawWorld(SDL_Renderer* renderer, Vector2 viewCenter) { DrawList(renderer, false, viewCenter); }

// The view centre is left empty because canvas bursts are never converted from world space.
void EffectPlayer::DrawCanvas(SDL_Renderer* renderer) { DrawList(renderer, true, {}); }
