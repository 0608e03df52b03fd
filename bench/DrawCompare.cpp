/*
 * Times the drawing of the same world sprites in two ways: through the game's SpriteBatch, and as
 * bare quads handed to SDL with one call per texture. TimeWorldDrawing runs both on a frame, and
 * BuildRaw makes the quads from the items the batch has collected, so Collect and Sort must come
 * first for the same view. DrawTally gathers the results and MedianOf sums up such a list. The raw
 * way draws texture by texture in the map's order, so it is a measure of cost and does not keep
 * the sprites' order across textures.
 */
#include "DrawCompare.h"

#include "platform/core/Clocks.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {
// Values outside 0 to 1 are clamped first, so the cast cannot wrap; 0.5 becomes 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The indices count from the start of this batch's own vertices, so each batch can be drawn alone.
struct RawBatch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// World y grows upwards and canvas y downwards, hence the subtraction; centre lands in the middle
// of the canvas.
Vector2 ToCanvas(Vector2 w, Vector2 centre) {
    return {(w.x - centre.x) * Camera::kPixelsPerUnit + Camera::kCanvasWidth * 0.5f,
            Camera::kCanvasHeight * 0.5f - (w.y - centre.y) * Camera::kPixelsPerUnit};
}

// A floor: its picture repeated at its own size over the renderer's, as quads (the tiles in view only: a
// floor is far larger than the screen).
void AddTiles(RawBatch& b, const SpriteRenderer& r, const SpriteBatch::Item& it, Vector2 centre) {
    const Vector2 size = r.size(), pivot = r.pivot();
    const float sx = std::fabs(it.scale.x), sy = std::fabs(it.scale.y);
    const float tw = r.sprite()->worldSize().x * sx, th = r.sprite()->worldSize().y * sy;
    // A tile without width or height would never advance the loops below.
    if (tw <= 0 || th <= 0) return;
    const float W = size.x * sx, H = size.y * sy;
    const float left = it.position.x - pivot.x * W, top = it.position.y + (1.0f - pivot.y) * H;
    const SDL_Color c{Byte(r.color.r), Byte(r.color.g), Byte(r.color.b), Byte(r.color.a)};
    constexpr float ppu = Camera::kPixelsPerUnit;
    // The small tolerance keeps rounding in the running sum from adding a sliver of a tile at the
    // far edge.
    for (float yy = 0; yy < H - 1e-4f; yy += th)
        for (float xx = 0; xx < W - 1e-4f; xx += tw) {
            // The last column and row are cut to fit, and their texture range with them: a width
            // of 2.5 with tiles of 1 gives a third tile 0.5 wide that shows u from 0 to 0.5.
            const float cw = std::min(tw, W - xx), ch = std::min(th, H - yy);
            const Vector2 p = ToCanvas({left + xx, top - yy}, centre);
            const float x0 = std::floor(p.x), y0 = std::floor(p.y);
            // Edges snap to whole pixels with one added at the far side, so neighbouring tiles
            // overlap by a pixel and no seam shows between them.
            const float x1 = std::floor(p.x + cw * ppu) + 1.0f, y1 = std::floor(p.y + ch * ppu) + 1.0f;
            if (x1 < 0 || y1 < 0 || x0 > Camera::kCanvasWidth || y0 > Camera::kCanvasHeight) continue;
            const float u = cw / tw, v = ch / th;
            const int base = static_cast<int>(b.vertices.size());
            b.vertices.push_back({{x0, y0}, c, {0, 0}});
            b.vertices.push_back({{x1, y0}, c, {u, 0}});
            b.vertices.push_back({{x0, y1}, c, {0, v}});
            b.vertices.push_back({{x1, y1}, c, {u, v}});
            b.indices.insert(b.indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
        }
}

// Every sprite the batch gathered, as a quad in the batch of its texture.
std::unordered_map<SDL_Texture*, RawBatch> BuildRaw(SDL_Renderer* sdl, const SpriteBatch& batch, Vector2 centre) {
    // The references taken from this map stay valid while other textures are added, as
    // unordered_map does not move its elements.
    std::unordered_map<SDL_Texture*, RawBatch> out;
    constexpr float ppu = Camera::kPixelsPerUnit;
    for (const SpriteBatch::Item& it : batch.items()) {
        SpriteRenderer& r = *it.renderer;
        if (r.drawMode == SpriteRenderer::DrawMode::Tiled) {
            if (SDL_Texture* tex = r.sprite()->texture(sdl)) AddTiles(out[tex], r, it, centre);
            continue;
        }
        // The picture where the game draws it from: its rectangle of an atlas page, or its own texture.
        const AtlasRegion region = r.sprite()->atlasRegion(sdl);
        if (!region) continue;
        const Material& m = r.material();
        // Without the keyword the strength is zero, no mask is asked for and the sprite takes a
        // single pass.
        const float flash = m.IsKeywordEnabled(Material::kHitEffect) ? std::clamp(m.GetFloat(Material::kHitBlend), 0.0f, 1.0f) : 0.0f;
        const AtlasRegion mask = flash > 0.0f ? r.sprite()->atlasMask(sdl) : AtlasRegion{};
        // The second pass lays the mask over the sprite in white, its alpha being the flash
        // strength times the sprite's own. It goes to the batch of the mask's texture, which may
        // differ from the sprite's.
        for (int pass = 0; pass < (mask ? 2 : 1); ++pass) {
        const AtlasRegion& from = pass == 0 ? region : mask;
        RawBatch& b = out[from.texture];
        const Vector2 size = r.size(), pivot = r.pivot();
        const float w = size.x * std::fabs(it.scale.x) * ppu, h = size.y * std::fabs(it.scale.y) * ppu;
        const float cx = (it.position.x - centre.x) * ppu + Camera::kCanvasWidth * 0.5f;
        const float cy = Camera::kCanvasHeight * 0.5f - (it.position.y - centre.y) * ppu;
        // The angle changes sign because canvas y points down, and goes from degrees to radians.
        const float a = -it.rotation * 0.017453292f, ca = std::cos(a), sa = std::sin(a);
        const SDL_Color c = pass == 0 ? SDL_Color{Byte(r.color.r), Byte(r.color.g), Byte(r.color.b), Byte(r.color.a)}
                                      : SDL_Color{255, 255, 255, Byte(flash * r.color.a)};
        const int base = static_cast<int>(b.vertices.size());
        for (int k = 0; k < 4; ++k) {
            // Bit 0 of k picks the right side and bit 1 the bottom, measured from the pivot so
            // that the rotation turns about it. With the pivot at 0.5 and w at 40, x is -20 or 20.
            const float x = ((k & 1) - pivot.x) * w, y = ((k >> 1) - (1.0f - pivot.y)) * h;
            // A flip swaps the texture coordinates and leaves the corners where they are.
            const bool right = (k & 1) != r.flipX, bottom = (k >> 1) != r.flipY;
            const float u = right ? from.u1 : from.u0, v = bottom ? from.v1 : from.v0;
            b.vertices.push_back({{cx + x * ca - y * sa, cy + x * sa + y * ca}, c, {u, v}});
        }
        b.indices.insert(b.indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
        }
    }
    return out;
}
}  // namespace

// The game's time includes gathering and sorting, which gatherMs also gives separately. The raw
// time covers only the SDL calls, since BuildRaw finishes before its clock starts.
DrawTimes TimeWorldDrawing(SDL_Renderer* sdl, const Camera& camera, SpriteBatch& batch) {
    DrawTimes t;
    auto game = [&] {
        const double t0 = Clocks::ThreadCpuSeconds();
        batch.Collect(camera.ViewRect());
        batch.Sort();
        t.gatherMs = (Clocks::ThreadCpuSeconds() - t0) * 1000.0;
        batch.Draw(sdl, camera.ViewCenter());
        // SDL may queue draw calls, so the flush brings their submission inside the measured time;
        // the raw way does the same.
        SDL_RenderFlush(sdl);
        t.gameMs = (Clocks::ThreadCpuSeconds() - t0) * 1000.0;
        t.sprites = batch.drawn();
        t.gameCalls = batch.batchCalls();
    };
    auto raw = [&](const std::unordered_map<SDL_Texture*, RawBatch>& batches) {
        const double t0 = Clocks::ThreadCpuSeconds();
        for (const auto& [tex, b] : batches) {
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            SDL_RenderGeometry(sdl, tex, b.vertices.data(), static_cast<int>(b.vertices.size()), b.indices.data(),
                               static_cast<int>(b.indices.size()));
        }
        SDL_RenderFlush(sdl);
        t.rawMs = (Clocks::ThreadCpuSeconds() - t0) * 1000.0;
        t.rawCalls = static_cast<int>(batches.size());
    };
    // Whichever draws first after the frame's present pays the GPU driver's start of a frame (a quarter of a
    // millisecond with llvmpipe), so the two take turns at going first.
    static int frame = 0;
    if (++frame % 2 == 0) {
        game();
        raw(BuildRaw(sdl, batch, camera.ViewCenter()));
    } else {
        // When the raw way leads, the batch is filled here off the clock, and game() collects and
        // sorts again so that its own time stays whole.
        batch.Collect(camera.ViewRect());
        batch.Sort();
        raw(BuildRaw(sdl, batch, camera.ViewCenter()));
        game();
    }
    return t;
}

// The three times are kept for every frame, while the sprite and call counts survive only from the
// latest one, in last.
void DrawTally::Add(const DrawTimes& t) {
    game.push_back(t.gameMs);
    gather.push_back(t.gatherMs);
    raw.push_back(t.rawMs);
    last = t;
}

// The list is taken by value because nth_element reorders it. An even count gives the upper of the
// two middle values: 1, 2, 3, 4 gives 3.
double MedianOf(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}
