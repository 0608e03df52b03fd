#include "render/SpriteBatch.h"

#include "core/GameObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/Sprite.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPpu = Camera::kPixelsPerUnit;
constexpr float kTau = 6.28318530718f;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// What the material asks for this frame.
struct Look {
    float alpha = 1.0f;
    float flash = 0.0f;     // 0..1 towards white
    float distort = 0.0f;   // wobble amount
    float twist = 0.0f;     // swirl amount
    float rotate = 0.0f;    // radians
    bool mesh() const { return distort != 0.0f || twist != 0.0f; }
};

// An effect whose keyword is off keeps its neutral value, so stale amounts in the material do
// nothing. Rotation has no keyword and is applied whenever its amount is not zero.
Look ReadLook(const SpriteRenderer& r, double now) {
    const Material& m = r.material();
    Look l;
    l.alpha = r.color.a;
    if (m.IsKeywordEnabled(Material::kHitEffect)) l.flash = std::clamp(m.GetFloat(Material::kHitBlend), 0.0f, 1.0f);
    if (m.IsKeywordEnabled(Material::kDistort)) l.distort = m.GetFloat(Material::kDistortAmount);
    if (m.IsKeywordEnabled(Material::kTwist)) l.twist = m.GetFloat(Material::kTwistAmount);
    l.rotate = m.GetFloat(Material::kRotateAmount);
    if (m.IsKeywordEnabled(Material::kFlicker)) {
        const float freq = m.GetFloat(Material::kFlickerFreq, 10.0f);
        const float low = m.GetFloat(Material::kFlickerAlpha, 0.25f);
        const float s = 0.5f + 0.5f * static_cast<float>(std::sin(now * kTau * freq));
        // A softened square wave: reads as blinking, not as a slow pulse.
        const float k = std::clamp((s - 0.3f) / 0.4f, 0.0f, 1.0f);
        // s up to 0.3 gives the low alpha and s from 0.7 gives the full one. With low at 0.25, s =
        // 0.5 gives k = 0.5 and a factor of 0.625.
        l.alpha *= low + (1.0f - low) * k;
    }
    return l;
}

struct Frame {
    Vector2 center;  // view centre, world
    // World y grows upwards and canvas y downwards, hence the subtraction. On the 1080 x 1920
    // canvas at 60 pixels a unit, a point one unit right of and one above the centre lands at
    // (600, 900).
    Vector2 ToCanvas(Vector2 w) const {
        return {(w.x - center.x) * kPpu + Camera::kCanvasWidth * 0.5f, Camera::kCanvasHeight * 0.5f - (w.y - center.y) * kPpu};
    }
};

// The modulation stays on the texture, which all renderers of a sprite share, so it has to be set
// again before each quad or tiled draw.
void SetMods(SDL_Texture* t, Color c, float alpha) {
    SDL_SetTextureColorMod(t, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(t, ToByte(alpha));
}

// The far edge of an unturned quad, so that the size SDL reads back (far minus near, in floats) is the
// size asked for: `near + size` can round either way, and SDL's software renderer truncates the size it
// reads to whole pixels, so 59.99997 would lose a column that the same sprite drawn by itself keeps.
float FarEdge(float near, float size) {
    float far = near + size;
    for (int i = 0; i < 4 && far - near != size; ++i)
        far = std::nextafter(far, far - near < size ? INFINITY : -INFINITY);
    return far;
}

// The fast path: one textured quad (the picture's rectangle of its atlas page), turned about the pivot,
// appended to the run of its texture. Unturned, its corners are those of the rectangle SDL_RenderCopyF
// would fill, so the software renderer (which draws an axis-aligned quad of one colour as that copy) gives
// the same pixels.
void AddQuad(SpriteBatch::Run& run, const AtlasRegion& region, const SpriteBatch::Item& it, const Frame& f, Vector2 size,
             Vector2 pivot, bool flipX, bool flipY, float extraDegrees, SDL_Color color) {
    const float w = size.x * std::fabs(it.scale.x) * kPpu, h = size.y * std::fabs(it.scale.y) * kPpu;
    const Vector2 c = f.ToCanvas(it.position);
    float u0 = region.u0, u1 = region.u1, v0 = region.v0, v1 = region.v1;
    if (flipX != (it.scale.x < 0)) std::swap(u0, u1);
    if (flipY != (it.scale.y < 0)) std::swap(v0, v1);
    // Corners in order top-left, top-right, bottom-left, bottom-right.
    SDL_FPoint p[4];
    const float degrees = it.rotation + extraDegrees;
    if (degrees == 0.0f) {
        const float x0 = c.x - pivot.x * w, y0 = c.y - (1.0f - pivot.y) * h;
        const float x1 = FarEdge(x0, w), y1 = FarEdge(y0, h);
        p[0] = {x0, y0}, p[1] = {x1, y0}, p[2] = {x0, y1}, p[3] = {x1, y1};
    } else {
        // As SDL_RenderCopyExF turns the rectangle: about the pivot, clockwise on screen for a positive
        // angle, which is the world's anticlockwise turn.
        const double a = -static_cast<double>(degrees) * 0.017453292519943295;
        const float ca = static_cast<float>(std::cos(a)), sa = static_cast<float>(std::sin(a));
        const float left = -pivot.x * w, top = -(1.0f - pivot.y) * h;
        const float xs[2] = {left, left + w}, ys[2] = {top, top + h};
        for (int k = 0; k < 4; ++k) {
            const float x = xs[k & 1], y = ys[k >> 1];
            p[k] = {c.x + x * ca - y * sa, c.y + x * sa + y * ca};
        }
    }
    const int base = static_cast<int>(run.vertices.size());
    const float us[2] = {u0, u1}, vs[2] = {v0, v1};
    for (int k = 0; k < 4; ++k) run.vertices.push_back({p[k], color, {us[k & 1], vs[k >> 1]}});
    // Two triangles sharing the diagonal from the top-left corner to the bottom-right one: SDL's software
    // renderer finds an unturned quad (and draws it as a copy) only when its second triangle holds both.
    run.indices.insert(run.indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
}

SDL_Color VertexColor(Color c, float alpha) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(alpha)}; }

// The deformed path: a grid mesh whose vertices the effects move (wobble rows, swirl about the centre).
void DrawMesh(SDL_Renderer* sdl, SDL_Texture* tex, SDL_Texture* mask, const SpriteBatch::Item& it, const Frame& f,
              Vector2 size, Vector2 pivot, bool flipX, bool flipY, Color color, const Look& look, float now) {
    constexpr int kCols = 10, kRows = 12;
    // Both buffers are kept between calls to spare allocations, so two DrawMesh calls must not run
    // at once. The indices depend only on the grid size and are built once; the vertices are
    // rewritten on each call.
    static std::vector<SDL_Vertex> verts;
    static std::vector<int> indices;
    if (indices.empty()) {
        for (int j = 0; j < kRows; ++j)
            for (int i = 0; i < kCols; ++i) {
                // a and b are the cell's upper corners, c and d the ones below them. The first
                // cell has 0, 1, 11 and 12, as a row holds 11 vertices, and splits into triangles
                // 0-1-11 and 1-12-11.
                const int a = j * (kCols + 1) + i, b = a + 1, c = a + kCols + 1, d = c + 1;
                indices.insert(indices.end(), {a, b, c, b, d, c});
            }
    }
    verts.resize((kCols + 1) * (kRows + 1));
    const float w = size.x * std::fabs(it.scale.x), h = size.y * std::fabs(it.scale.y);
    const bool fx = flipX != (it.scale.x < 0), fy = flipY != (it.scale.y < 0);
    const float rot = it.rotation * 0.017453292f + look.rotate;
    const float cr = std::cos(rot), sr = std::sin(rot);
    const float cx = (0.5f - pivot.x) * w, cy = (0.5f - pivot.y) * h;  // picture centre relative to the pivot
    const float radius = 0.5f * std::max(w, h);
    for (int j = 0; j <= kRows; ++j)
        for (int i = 0; i <= kCols; ++i) {
            const float u = static_cast<float>(i) / kCols, v = static_cast<float>(j) / kRows;
            // v runs down the picture like a texture coordinate while y runs up, so v = 0 is the
            // top edge.
            float x = (u - pivot.x) * w, y = ((1.0f - v) - pivot.y) * h;
            if (look.distort != 0.0f) {
                // Two sines of different speed make a living heat haze instead of a regular wave.
                x += (std::sin(v * kTau * 1.5f + now * 7.0f) * 0.09f + std::sin(v * kTau * 4.3f - now * 13.0f) * 0.035f) *
                     look.distort * w;
                y += std::sin(u * kTau * 2.0f + now * 9.0f) * 0.03f * look.distort * h;
            }
            // The swirl works on the already wobbled point. Its angle fades with the square of the
            // distance to the rim: a twist of 1 turns the centre by 2.2 radians, a point halfway
            // out by 0.55 and the rim not at all.
            if (look.twist != 0.0f) {
                const float dx = x - cx, dy = y - cy;
                const float r = std::sqrt(dx * dx + dy * dy) / radius;
                if (r < 1.0f) {
                    const float a = look.twist * 2.2f * (1.0f - r) * (1.0f - r);
                    const float ca = std::cos(a), sa = std::sin(a);
                    x = cx + dx * ca - dy * sa;
                    y = cy + dx * sa + dy * ca;
                }
            }
            const Vector2 world{it.position.x + x * cr - y * sr, it.position.y + x * sr + y * cr};
            const Vector2 c = f.ToCanvas(world);
            SDL_Vertex& vx = verts[j * (kCols + 1) + i];
            vx.position = {c.x, c.y};
            // Flips mirror the texture coordinates and leave the positions alone, so wobble and
            // swirl run the same way on a mirrored sprite.
            vx.tex_coord = {fx ? 1.0f - u : u, fy ? 1.0f - v : v};
            vx.color = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(look.alpha)};
        }
    SDL_RenderGeometry(sdl, tex, verts.data(), static_cast<int>(verts.size()), indices.data(), static_cast<int>(indices.size()));
    // The flash reuses the moved vertices, so the white silhouette lies exactly over the deformed
    // picture. It overwrites the vertex colours and must therefore come after the picture's own
    // pass.
    if (mask && look.flash > 0.0f) {
        const SDL_Color white{255, 255, 255, ToByte(look.flash * look.alpha)};
        for (auto& vx : verts) vx.color = white;
        SDL_RenderGeometry(sdl, mask, verts.data(), static_cast<int>(verts.size()), indices.data(), static_cast<int>(indices.size()));
    }
}

// Floors: the picture repeated at its own size over the renderer's size, clipped at the far edges.
void DrawTiled(SDL_Renderer* sdl, SDL_Texture* tex, const Sprite& sp, const SpriteBatch::Item& it, const Frame& f,
               Vector2 size, Vector2 pivot, float alpha, Color color) {
    SetMods(tex, color, alpha);
    const float sx = std::fabs(it.scale.x), sy = std::fabs(it.scale.y);
    const float tw = sp.worldSize().x * sx, th = sp.worldSize().y * sy;
    const float W = size.x * sx, H = size.y * sy;
    // A tile without width or height would never advance the loops below.
    if (tw <= 0 || th <= 0) return;
    const float left = it.position.x - pivot.x * W, top = it.position.y + (1.0f - pivot.y) * H;
    // The small margin keeps rounding in the running sum from adding a sliver of a tile at the far
    // edge.
    for (float yy = 0; yy < H - 1e-4f; yy += th)
        for (float xx = 0; xx < W - 1e-4f; xx += tw) {
            // The last column and row are cut, and the source by the same share. A width of 2.5
            // with tiles of 1 unit and 60 pixels ends in a half tile that reads 30 pixels.
            const float cw = std::min(tw, W - xx), ch = std::min(th, H - yy);
            const SDL_Rect src{0, 0, static_cast<int>(std::lround(sp.width() * cw / tw)),
                               static_cast<int>(std::lround(sp.height() * ch / th))};
            const Vector2 c = f.ToCanvas({left + xx, top - yy});
            // Whole-pixel edges so neighbouring tiles meet without hairline seams.
            const float x0 = std::floor(c.x), y0 = std::floor(c.y);
            const float x1 = std::floor(c.x + cw * kPpu), y1 = std::floor(c.y + ch * kPpu);
            // Each tile is one pixel larger than its step, so it runs under the neighbour drawn
            // next.
            const SDL_FRect dst{x0, y0, x1 - x0 + 1.0f, y1 - y0 + 1.0f};
            SDL_RenderCopyF(sdl, tex, &src, &dst);
        }
}
}  // namespace

void SpriteBatch::Collect(const Rect& view) {
    items_.clear();
    const auto& live = SpriteRenderer::Live();
    items_.reserve(live.size());
    for (SpriteRenderer* r : live) {
        if (!r->visible || !r->sprite() || r->color.a <= 0.0f) continue;
        const Transform& t = r->gameObject()->transform();
        const Vector2 pos = t.position();
        const Vector2 scale = t.lossyScale();
        const Vector2 s = r->size();
        // A circle around the pivot that holds the picture at any turn: cheap and never culls too much.
        const float w = s.x * std::fabs(scale.x), h = s.y * std::fabs(scale.y);
        const Vector2 pv = r->pivot();
        // Distance from the pivot to the farthest corner, with 30 percent to spare. A centred 2 x
        // 2 picture gives 1.41, then about 1.84.
        const float reach = std::sqrt(std::max(pv.x, 1 - pv.x) * w * std::max(pv.x, 1 - pv.x) * w +
                                      std::max(pv.y, 1 - pv.y) * h * std::max(pv.y, 1 - pv.y) * h) * 1.3f;
        if (pos.x + reach < view.x || pos.x - reach > view.x + view.width || pos.y + reach < view.y ||
            pos.y - reach > view.y + view.height)
            continue;
        // The values fill Item in the order its fields are declared; pos.y is repeated as the sort
        // key for height.
        items_.push_back({r, pos, scale, t.rotation(), r->sortingLayer, r->sortingOrder, t.z(), pos.y, r->serial()});
    }
}

// Serials differ between renderers, so no two items tie. That keeps the order steady from frame to
// frame, although std::sort is not stable and the live list gets reshuffled.
bool SpriteBatch::Before(const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    if (a.y != b.y) return a.y > b.y;
    return a.serial < b.serial;
}

void SpriteBatch::Sort() { std::sort(items_.begin(), items_.end(), Before); }

void SpriteBatch::Run::Flush(SDL_Renderer* sdl) {
    if (texture && !indices.empty()) {
        // The colour is the vertices'; the texture's own modulation would multiply it again.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        ++calls;
    }
    texture = nullptr;
    vertices.clear();
    indices.clear();
}

SpriteBatch::Run& SpriteBatch::Run::For(SDL_Renderer* sdl, SDL_Texture* t) {
    if (t != texture) {
        Flush(sdl);
        texture = t;
    }
    return *this;
}

void SpriteBatch::Draw(SDL_Renderer* sdl, Vector2 viewCenter) {
    drawn_ = meshDrawn_ = 0;
    run_.calls = 0;
    if (!sdl) return;
    const Frame f{viewCenter};
    const double now = Time::unscaledTime();
    for (const Item& it : items_) {
        SpriteRenderer& r = *it.renderer;
        Sprite& sp = *r.sprite();
        const Look look = ReadLook(r, now);
        if (look.alpha <= 0.0f) continue;
        const Vector2 size = r.size(), pivot = r.pivot();
        // Floors and deformed meshes draw from the sprite's own texture: a floor repeats the whole of it,
        // and a mesh's texture coordinates are the picture's own.
        if (r.drawMode == SpriteRenderer::DrawMode::Tiled) {
            SDL_Texture* tex = sp.texture(sdl);
            if (!tex) continue;
            ++drawn_;
            run_.Flush(sdl);
            DrawTiled(sdl, tex, sp, it, f, size, pivot, look.alpha, r.color);
            continue;
        }
        if (look.mesh()) {
            SDL_Texture* tex = sp.texture(sdl);
            if (!tex) continue;
            ++drawn_;
            ++meshDrawn_;
            SDL_Texture* mask = look.flash > 0.0f ? sp.whiteMask(sdl) : nullptr;
            run_.Flush(sdl);
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            if (mask) {
                SDL_SetTextureColorMod(mask, 255, 255, 255);
                SDL_SetTextureAlphaMod(mask, 255);
            }
            DrawMesh(sdl, tex, mask, it, f, size, pivot, r.flipX, r.flipY, r.color, look, static_cast<float>(now));
            continue;
        }
        const AtlasRegion region = sp.atlasRegion(sdl);
        if (!region) continue;
        ++drawn_;
        const float extra = look.rotate * 57.29578f;
        AddQuad(run_.For(sdl, region.texture), region, it, f, size, pivot, r.flipX, r.flipY, extra,
                VertexColor(r.color, look.alpha));
        if (look.flash > 0.0f)
            if (const AtlasRegion mask = sp.atlasMask(sdl))
                AddQuad(run_.For(sdl, mask.texture), mask, it, f, size, pivot, r.flipX, r.flipY, extra,
                        VertexColor(Color::white(), look.flash * look.alpha));
    }
    run_.Flush(sdl);
}
