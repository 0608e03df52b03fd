// Cost of a frame's worth of text on the software renderer: 300 damage numbers drawn from the glyph atlas
// against rendering each with SDL_ttf as it is shown, and a UI text that stays the same (cached texture)
// against one that changes every frame.
//
// target:0 draws onto the 1080 x 1920 canvas, so the software renderer's pixel filling (the same for both
// methods, and free on a GPU) is in the figure; target:1 draws onto an 8 x 8 surface where every copy is
// clipped away, which leaves what each method costs the CPU per number on any renderer. Numbers are drawn
// opaque: the software blitter takes a far slower path for any alpha below 255, whichever method made them.

#include "platform/text/Font.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {
constexpr int kNumbers = 300;
constexpr int kSize = 48;
constexpr int kOutline = 3;

struct Target {
    explicit Target(bool tiny = false)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, tiny ? 8 : 1080, tiny ? 8 : 1920, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    ~Target() {
        TextRenderer::ReleaseTextures(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// Damage figures as the game shows them ("12,345"), and where they float.
struct Numbers {
    std::vector<std::string> text;
    std::vector<SDL_FPoint> at;
    Numbers() {
        for (int i = 0; i < kNumbers; ++i) {
            const int v = (i * 7919 + 13) % 250000;
            std::string s = std::to_string(v);
            for (int k = static_cast<int>(s.size()) - 3; k > 0; k -= 3) s.insert(static_cast<size_t>(k), ",");
            text.push_back(i % 37 == 0 ? "MISS" : s);
            at.push_back({static_cast<float>(60 + (i * 131) % 960), static_cast<float>(100 + (i * 557) % 1700)});
        }
    }
};

void ReportFont(benchmark::State& state) {
    if (!Font::Default().ok()) state.SkipWithError("no font (fonts-nanum)");
}

void BM_DamageNumbersGlyphAtlas(benchmark::State& state) {
    ReportFont(state);
    Target t(state.range(0) != 0);
    const Numbers n;
    GlyphStyle style;
    style.size = kSize;
    style.color = Color::Rgb8(255, 230, 80);
    style.outline = kOutline;
    GlyphAtlas& atlas = GlyphAtlas::Get(style);
    for (auto _ : state) {
        for (int i = 0; i < kNumbers; ++i)
            atlas.Draw(t.renderer, n.text[static_cast<size_t>(i)], {n.at[static_cast<size_t>(i)].x, n.at[static_cast<size_t>(i)].y},
                       1.0f);
        SDL_RenderFlush(t.renderer);
    }
    state.counters["numbers_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kNumbers,
                                                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DamageNumbersGlyphAtlas)->Arg(0)->Arg(1)->ArgName("target")->Unit(benchmark::kMillisecond);

// What the atlas saves: rasterise (fill and, with outline, the outline under it), upload, draw, free.
void BM_DamageNumbersTtfEachFrame(benchmark::State& state) {
    ReportFont(state);
    const bool outline = state.range(1) != 0;
    Target t(state.range(0) != 0);
    const Numbers n;
    TTF_Font* face = Font::Default().Face(kSize, true);
    TTF_Font* outlined = Font::Default().Face(kSize, true, kOutline);
    const SDL_Color fill{255, 230, 80, 255}, edge{0, 0, 0, 255};
    for (auto _ : state) {
        for (int i = 0; i < kNumbers && face; ++i) {
            const char* s = n.text[static_cast<size_t>(i)].c_str();
            SDL_Surface* surf = TTF_RenderUTF8_Blended(face, s, fill);
            if (outline && outlined) {
                SDL_Surface* back = TTF_RenderUTF8_Blended(outlined, s, edge);
                SDL_Rect at{kOutline, kOutline, 0, 0};
                SDL_BlitSurface(surf, nullptr, back, &at);
                SDL_FreeSurface(surf);
                surf = back;
            }
            SDL_Texture* tex = SDL_CreateTextureFromSurface(t.renderer, surf);
            const SDL_FRect dst{n.at[static_cast<size_t>(i)].x, n.at[static_cast<size_t>(i)].y, static_cast<float>(surf->w),
                                static_cast<float>(surf->h)};
            SDL_RenderCopyF(t.renderer, tex, nullptr, &dst);
            SDL_RenderFlush(t.renderer);  // the texture goes right after: its copy must be drawn first
            SDL_DestroyTexture(tex);
            SDL_FreeSurface(surf);
        }
    }
    state.counters["numbers_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kNumbers,
                                                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DamageNumbersTtfEachFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"target", "outline"})
    ->Unit(benchmark::kMillisecond);

// A HUD text drawn every frame: unchanged (the cached texture is drawn) or changed each frame (laid out and
// rendered anew), with rich-text markup as the game writes it.
void BM_UiTextFrame(benchmark::State& state) {
    ReportFont(state);
    const bool changing = state.range(0) != 0;
    Target t;
    CachedText cache;
    TextSettings s;
    s.fontSize = 40;
    s.text = "<size=42><color=white>1,234 </color></size> 초당 피해\n무기공격력:<color=#ffcc00>350</color>";
    const Rect box{100, 100, 600, 200};
    int frame = 0;
    for (auto _ : state) {
        if (changing) s.text = "처치 : <color=white>" + std::to_string(frame++) + "</color>";
        cache.Draw(t.renderer, s, box, {1, 1}, Color::white(), Font::Default());
        SDL_RenderFlush(t.renderer);
    }
}
BENCHMARK(BM_UiTextFrame)->Arg(0)->Arg(1)->ArgName("changing")->Unit(benchmark::kMicrosecond);

}  // namespace
