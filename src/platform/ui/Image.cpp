/*
 * Draws a rectangle of UI as a sprite or, without a texture, as plain colour. Draw settles the
 * colour and the rectangle, then takes one of three paths: nine pieces for a sliced sprite with a
 * border, a triangle fan for a partial radial fill, or a single quad cut down by FillBounds. A
 * textured quad gets its colour from the tint set on the shared texture beforehand, while the fan
 * carries it in its vertices.
 */
#include "ui/Image.h"

#include "render/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// One quad: `dst` in canvas pixels, `src` in texture pixels (ignored without a texture).
void Quad(SDL_Renderer* r, SDL_Texture* tex, const SDL_FRect& dst, const SDL_Rect* src, const Color& c) {
    if (dst.w <= 0.0f || dst.h <= 0.0f) return;
    if (!tex) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        SDL_RenderFillRectF(r, &dst);
        return;
    }
    // `c` is not used here: the caller's TextureTint has already put it on the texture.
    SDL_RenderCopyF(r, tex, src, &dst);
}

// The sprite's texture is shared; its colour and alpha are set for each draw and put back after.
struct TextureTint {
    SDL_Texture* tex;
    TextureTint(SDL_Texture* t, const Color& c) : tex(t) {
        if (!tex) return;
        SDL_SetTextureColorMod(tex, Byte(c.r), Byte(c.g), Byte(c.b));
        SDL_SetTextureAlphaMod(tex, Byte(c.a));
    }
    ~TextureTint() {
        if (!tex) return;
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
};

}  // namespace

// Gives the part to draw as fractions of the rectangle. A quarter fill from the right yields x0 =
// 0.75 and x1 = 1. Types other than Filled, and the radial method, keep the full 0 to 1 range.
void Image::FillBounds(float& x0, float& y0, float& x1, float& y1) const {
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    x0 = 0.0f, y0 = 0.0f, x1 = 1.0f, y1 = 1.0f;
    if (type != Type::Filled) return;
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == Right) x0 = 1.0f - f;
        else x1 = f;
    } else if (fillMethod == FillMethod::Vertical) {
        // The canvas grows downwards: a fill from the bottom covers the lower part.
        if (fillOrigin == Top) y1 = f;
        else y0 = 1.0f - f;
    }
}

// Builds the outline relative to the rectangle's top left corner, centre first. In a 100 x 100
// rectangle a clockwise quarter from the bottom runs from (50, 100) through the corner (0, 100) to
// (0, 50).
void Image::RadialFan(float w, float h, std::vector<Vector2>& out) const {
    out.clear();
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    // An empty fill leaves `out` empty, and the divisions by `sweep` below never see zero.
    if (f <= 0.0f) return;
    const float hw = w * 0.5f, hh = h * 0.5f;
    // Screen angles (y down): 0 right, 90 down. Clockwise on screen is increasing angle.
    float start = 90.0f;
    if (fillOrigin == RadialRight) start = 0.0f;
    else if (fillOrigin == RadialTop) start = 270.0f;
    else if (fillOrigin == RadialLeft) start = 180.0f;
    const float sweep = f * 360.0f * (fillClockwise ? 1.0f : -1.0f);
    std::vector<float> angles;
    constexpr int kSteps = 64;
    for (int i = 0; i <= kSteps; ++i) angles.push_back(start + sweep * static_cast<float>(i) / kSteps);
    // Corners must be on the outline or the fill cuts across them.
    const float corner = std::atan2(hh, hw) * Mathf::Rad2Deg;
    // The sweep can run below 0 or past 360 degrees, so each corner is also tried whole turns
    // away.
    for (float c : {corner, 180.0f - corner, 180.0f + corner, 360.0f - corner})
        for (float k = -360.0f; k <= 720.0f; k += 360.0f) {
            const float a = c + k;
            // Dividing by the signed sweep gives the fraction of the way along it, in either
            // direction. The ends are left out because the steps already hold them.
            const float rel = (a - start) / sweep;
            if (rel > 0.0f && rel < 1.0f) angles.push_back(a);
        }
    std::sort(angles.begin(), angles.end(), [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    out.push_back({hw, hh});
    for (float a : angles) {
        const float rad = a * Mathf::Deg2Rad;
        const float dx = std::cos(rad), dy = std::sin(rad);
        // Distance along the ray to the vertical sides, then to the horizontal ones; the nearer is
        // where it leaves the rectangle. A ray parallel to a pair gets a huge distance, so the
        // other pair decides.
        const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        out.push_back({hw + dx * t, hh + dy * t});
    }
}

void Image::Draw(SDL_Renderer* renderer, const UiDrawArgs& args) {
    const Color c = DrawColor(args.alpha);
    if (c.a <= 0.0f) return;
    if (type == Type::Filled && fillAmount <= 0.0f) return;
    SDL_Texture* tex = sprite ? sprite->texture(renderer) : nullptr;
    const int tw = sprite ? sprite->width() : 0, th = sprite ? sprite->height() : 0;
    Rect r = args.rect;
    // Fits the sprite inside and centres it: 200 x 100 in a 300 x 300 rectangle scales by 1.5 to
    // 300 x 150, 75 down from the top.
    if (preserveAspect && tw > 0 && th > 0 && r.width > 0 && r.height > 0) {
        const float s = std::min(r.width / static_cast<float>(tw), r.height / static_cast<float>(th));
        const float w = static_cast<float>(tw) * s, h = static_cast<float>(th) * s;
        r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
    }
    // Lives to the end of the function, so every return below restores the shared texture.
    TextureTint tint(tex, c);

    if (type == Type::Sliced && sprite && sprite->border.any()) {
        // Nine pieces: corners keep their pixel size (times the element's scale), edges stretch along one axis.
        const SpriteBorder& b = sprite->border;
        float l = static_cast<float>(b.left) * args.scale.x, rr = static_cast<float>(b.right) * args.scale.x;
        float t = static_cast<float>(b.top) * args.scale.y, bb = static_cast<float>(b.bottom) * args.scale.y;
        // A rectangle smaller than its corners shrinks them in proportion.
        if (l + rr > r.width && l + rr > 0.0f) {
            // Two 20 pixel corners in a width of 30 become 15 each, leaving no middle.
            const float k = r.width / (l + rr);
            l *= k, rr *= k;
        }
        if (t + bb > r.height && t + bb > 0.0f) {
            const float k = r.height / (t + bb);
            t *= k, bb *= k;
        }
        const float dx[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
        const float dy[4] = {r.y, r.y + t, r.y + r.height - bb, r.y + r.height};
        const int sx[4] = {0, b.left, tw - b.right, tw};
        const int sy[4] = {0, b.top, th - b.bottom, th};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const SDL_FRect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
                const SDL_Rect s{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
                // A border of zero on one side leaves source pieces without size, which are
                // skipped.
                if (s.w > 0 && s.h > 0) Quad(renderer, tex, d, &s, c);
            }
        return;
    }

    // A full radial fill needs no fan and goes on to the single quad below.
    if (type == Type::Filled && fillMethod == FillMethod::Radial360 && fillAmount < 1.0f) {
        std::vector<Vector2> fan;
        RadialFan(r.width, r.height, fan);
        if (fan.size() < 3) return;
        std::vector<SDL_Vertex> verts;
        const SDL_Color col{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
        for (const Vector2& p : fan)
            verts.push_back({{r.x + p.x, r.y + p.y}, col,
                             {r.width > 0 ? p.x / r.width : 0.0f, r.height > 0 ? p.y / r.height : 0.0f}});
        std::vector<int> idx;
        // Every triangle starts at the centre, vertex 0: (0, 1, 2), (0, 2, 3) and so on.
        for (size_t i = 1; i + 1 < verts.size(); ++i) idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
        if (!tex) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        // Vertex colours already carry the tint: undo the texture's so it is not applied twice.
        if (tex) {
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
        }
        SDL_RenderGeometry(renderer, tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                           static_cast<int>(idx.size()));
        return;
    }

    float x0, y0, x1, y1;
    FillBounds(x0, y0, x1, y1);
    const SDL_FRect dst{r.x + r.width * x0, r.y + r.height * y0, r.width * (x1 - x0), r.height * (y1 - y0)};
    if (tex) {
        // The same fractions cut the source, so a fill reveals the sprite instead of squeezing it:
        // 64 pixels wide with x0 = 0.75 reads 16 pixels from 48.
        const SDL_Rect src{static_cast<int>(std::lround(tw * x0)), static_cast<int>(std::lround(th * y0)),
                           std::max(1, static_cast<int>(std::lround(tw * (x1 - x0)))),
                           std::max(1, static_cast<int>(std::lround(th * (y1 - y0))))};
        Quad(renderer, tex, dst, &src, c);
    } else {
        Quad(renderer, nullptr, dst, nullptr, c);
    }
}
