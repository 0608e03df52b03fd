/*
 * Draws glowing, crackling lightning lines from components that register themselves while enabled.
 * FireOnce stamps the real time and a seed; after that no shape is stored, and Points and Draw
 * rebuild the jagged line from the seed and the elapsed time. DrawAll walks the shared list of
 * enabled bolts, and Draw turns each one's main line and forks into three additive ribbons whose
 * opacity falls with age. End points are looked up afresh on each rebuild.
 */
#include "render/LightningBolt.h"

#include "core/GameObject.h"
#include "core/Random.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "render/Camera.h"
#include "render/Sprite.h"
#include "render/SpriteFactory.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {
std::string& BeamPath() {
    static std::string path;
    return path;
}
std::vector<LightningBolt*> g_bolts;
uint32_t g_fired = 0;
constexpr float kPpu = Camera::kPixelsPerUnit;
constexpr float kCrackle = 0.06f;  // seconds between re-jags while a bolt fades

// Rounds to the nearest byte rather than down: 0.5 gives 127.5 + 0.5 = 128.
Uint8 B(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

void LightningBolt::OnEnable() {
    // live_ keeps a repeated enable from listing the bolt twice, which would draw it twice and
    // double its additive glow.
    if (!live_) g_bolts.push_back(this);
    live_ = true;
}

void LightningBolt::OnDisable() {
    // The list holds raw pointers, so the entry has to go before the bolt is destroyed, or DrawAll
    // would follow a dead pointer.
    std::erase(g_bolts, this);
    live_ = false;
}

Vector2 LightningBolt::From() const {
    if (GameObject* o = startObject.Get()) return o->transform().position();
    return startPoint;
}

Vector2 LightningBolt::To() const {
    if (GameObject* o = endObject.Get()) return o->transform().position();
    return endPoint;
}

void LightningBolt::FireOnce() {
    firedAt_ = Time::unscaledTime();
    // The multiplier is odd, so different shot counts give different seeds until the counter
    // wraps, and bolts fired in the same frame differ.
    seed_ = ++g_fired * 0x9E3779B1u;
}

// A negative firedAt_ means never fired.
bool LightningBolt::isShowing() const { return firedAt_ >= 0.0 && Time::unscaledTime() - firedAt_ < duration; }

void LightningBolt::Jag(std::vector<Vector2>& out, uint32_t seed, Vector2 a, Vector2 b, int gens, float amount) const {
    // Midpoint displacement: each halving pushes the new point sideways by a share of its segment.
    out.assign({a, b});
    // k runs on across all generations, so each midpoint hashes its own number and the same seed
    // gives the same line again.
    uint32_t k = 0;
    for (int g = 0; g < gens; ++g) {
        std::vector<Vector2> next;
        next.reserve(out.size() * 2);
        for (size_t i = 0; i + 1 < out.size(); ++i) {
            const Vector2 p = out[i], q = out[i + 1];
            const Vector2 d = q - p;
            const float len = d.magnitude();
            // The unit vector across the segment. It stays zero when both ends coincide, which
            // avoids dividing by zero.
            const Vector2 n = len > 1e-6f ? Vector2{-d.y, d.x} / len : Vector2{};
            // Long bolts would swing wide with a purely proportional jag; a world-unit cap keeps them a line.
            const float off = (Random::Hash01(seed, k++) * 2.0f - 1.0f) * std::min(amount * len, 0.7f);
            next.push_back(p);
            next.push_back((p + q) * 0.5f + n * off);
        }
        // The loop adds only segment starts and midpoints, so the end point is appended here.
        // Neither end is ever displaced, and n generations give 2^n + 1 points.
        next.push_back(out.back());
        out.swap(next);
    }
}

std::vector<Vector2> LightningBolt::Points() const {
    std::vector<Vector2> pts;
    if (firedAt_ < 0.0) return pts;
    // The seed changes once per crackle step, not per frame: at 0.15 s the step is 2, so the third
    // shape shows until 0.18 s.
    const uint32_t step = static_cast<uint32_t>(std::max(0.0, Time::unscaledTime() - firedAt_) / kCrackle);
    // The clamp bounds the doubling at 256 segments.
    Jag(pts, seed_ + step * 7919u, From(), To(), std::clamp(generations, 0, 8), chaos);
    return pts;
}

void LightningBolt::Draw(SDL_Renderer* sdl, Vector2 view) const {
    const float age = static_cast<float>(Time::unscaledTime() - firedAt_);
    // Leaving at age >= duration also keeps a zero duration from reaching the division below.
    if (firedAt_ < 0.0 || age >= duration) return;
    SDL_Texture* tex = SpriteFactory::Get(BeamPath())->texture(sdl);
    if (!tex) return;
    const float fade = 1.0f - age / duration;
    // World y points up and canvas y down, hence the flipped sign; the view centre lands
    // mid-canvas.
    auto canvas = [&](Vector2 w) {
        return SDL_FPoint{(w.x - view.x) * kPpu + Camera::kCanvasWidth * 0.5f, Camera::kCanvasHeight * 0.5f - (w.y - view.y) * kPpu};
    };
    // The main line and a few forks, each a polyline.
    std::vector<std::vector<Vector2>> lines(1);
    lines[0] = Points();
    const uint32_t step = static_cast<uint32_t>(age / kCrackle);
    // Forks need more than four points, so a line of fewer than two generations has none. The
    // index chosen below stays off both ends of the main line.
    for (int f = 0; f < branches && lines[0].size() > 4; ++f) {
        const uint32_t s = seed_ + step * 131u + static_cast<uint32_t>(f) * 977u;
        const size_t at = 1 + static_cast<size_t>(Random::Hash01(s, 1) * (lines[0].size() - 3));
        const Vector2 from = lines[0][at];
        const Vector2 main = To() - From();
        const float len = main.magnitude() * (0.18f + 0.2f * Random::Hash01(s, 2));
        // A fork leaves 25 to 45 degrees to either side of the straight start-to-end direction,
        // not of the local jag.
        const float turn = (Random::Hash01(s, 3) < 0.5f ? -1.0f : 1.0f) * (25.0f + 20.0f * Random::Hash01(s, 4));
        const Vector2 dir = Vector2::FromAngle(Vector2::ToAngle(main) + turn);
        std::vector<Vector2> fork;
        Jag(fork, s, from, from + dir * len, 3, chaos * 1.2f);
        lines.push_back(std::move(fork));
    }
    // Static buffers keep their capacity between bolts and frames; they also make Draw unfit for
    // concurrent calls.
    static std::vector<SDL_Vertex> verts;
    static std::vector<int> idx;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    struct Layer {
        float width;
        Color c;
    };
    // From wide and faint to narrow and white: a width of 0.14 gives ribbons 0.84, 0.336 and 0.126
    // units across.
    const Layer layers[3] = {{width * 6.0f, {color.r, color.g, color.b, 0.35f * fade}},
                             {width * 2.4f, {color.r, color.g, color.b, 0.9f * fade}},
                             {width * 0.9f, {1.0f, 1.0f, 1.0f, fade}}};
    for (const Layer& layer : layers) {
        verts.clear();
        idx.clear();
        for (size_t li = 0; li < lines.size(); ++li) {
            const auto& pts = lines[li];
            const float w = layer.width * (li == 0 ? 1.0f : 0.6f) * 0.5f;
            const SDL_Color col{B(layer.c.r), B(layer.c.g), B(layer.c.b), B(layer.c.a * (li == 0 ? 1.0f : 0.8f))};
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                const Vector2 d = (pts[i + 1] - pts[i]).normalized();
                // Each piece overhangs a little so the soft ends overlap at the joints.
                const Vector2 a = pts[i] - d * w * 0.5f, b = pts[i + 1] + d * w * 0.5f;
                // Half the ribbon's width, across the piece. The texture's v runs 0 to 1 along it
                // while u stays at 0.5, so the picture's middle column becomes the beam's
                // cross-section.
                const Vector2 n{-d.y * w, d.x * w};
                const int base = static_cast<int>(verts.size());
                for (const auto& [p, v] : {std::pair{a + n, 0.0f}, std::pair{a - n, 1.0f}, std::pair{b + n, 0.0f}, std::pair{b - n, 1.0f}})
                    verts.push_back({canvas(p), col, {0.5f, v}});
                // Two triangles sharing the edge base + 1 to base + 2. Indices are relative to
                // this layer's cleared vertex list.
                idx.insert(idx.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
            }
        }
        if (!verts.empty())
            SDL_RenderGeometry(sdl, tex, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
    }
    // The blend mode stays with the texture after this call, so it is put back for whoever draws
    // with it next.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

void LightningBolt::DrawAll(SDL_Renderer* renderer, Vector2 viewCenter) {
    if (!renderer) return;
    for (LightningBolt* b : g_bolts) b->Draw(renderer, viewCenter);
}

void LightningBolt::SetBeamSprite(std::string path) { BeamPath() = std::move(path); }
