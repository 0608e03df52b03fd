// World drawing cost: queuing (gather and cull), sorting and drawing 5000 sprites a frame on the offscreen
// software renderer, the camera's visibility check over the same crowd, the deformed (mesh) path, and the
// start-up cost of painting every drawn picture; and the crowd scene's drawing against raw SDL's batches.

#include "DrawCompare.h"
#include "art/GameArt.h"
#include "platform/core/ObjectPool.h"
#include "platform/ui/Joystick.h"
#include "screens/CrowdDemo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

namespace {
// A crowd of `count` sprites spread over the view (and a little beyond, as in a busy run), on an offscreen
// renderer. Torn down with the fixture.
struct Crowd {
    Renderer renderer;
    Camera* cam = nullptr;
    std::vector<SpriteRenderer*> sprites;

    explicit Crowd(int count, bool twist = false) {
        Engine::Shutdown();
        RendererOptions o;
        o.headless = true;
        o.offscreen = true;
        renderer.Open(o);
        GameObject* c = GameObject::Create("Main Camera");
        c->tag = "MainCamera";
        cam = c->AddComponent<Camera>();
        Random::InitState(7);
        for (int i = 0; i < count; ++i) {
            GameObject* g = GameObject::Create("m");
            g->transform().SetPosition({Random::Range(-10.0f, 10.0f), Random::Range(-17.0f, 17.0f)});
            auto* r = g->AddComponent<SpriteRenderer>();
            r->SetSprite("Images/Monsters/Monster_" + std::to_string(i % 5) + "_" + std::to_string(i / 5 % 5));
            r->sortingOrder = i % 3;
            if (twist) {
                r->material().EnableKeyword(Material::kTwist);
                r->material().SetFloat(Material::kTwistAmount, 1.0f);
            }
            sprites.push_back(r);
        }
        SpriteFactory::PaintAll();
        // Upload every texture once, outside the timing.
        SpriteBatch warm;
        warm.Collect(cam->ViewRect());
        warm.Draw(renderer.sdl(), cam->ViewCenter());
    }
    ~Crowd() {
        Engine::Shutdown();
        renderer.Close();
    }
};

void BM_QueueSortDraw5000(benchmark::State& state) {
    Crowd crowd(5000);
    SpriteBatch batch;
    for (auto _ : state) {
        batch.Collect(crowd.cam->ViewRect());
        batch.Sort();
        batch.Draw(crowd.renderer.sdl(), crowd.cam->ViewCenter());
        SDL_RenderFlush(crowd.renderer.sdl());
    }
    state.counters["drawn"] = batch.drawn();
    state.SetLabel("per frame, software renderer, 1080x1920");
}
BENCHMARK(BM_QueueSortDraw5000)->Unit(benchmark::kMillisecond);

void BM_Queue5000(benchmark::State& state) {
    Crowd crowd(5000);
    SpriteBatch batch;
    for (auto _ : state) {
        batch.Collect(crowd.cam->ViewRect());
        benchmark::DoNotOptimize(batch.items().data());
    }
    state.counters["queued"] = static_cast<double>(batch.items().size());
}
BENCHMARK(BM_Queue5000)->Unit(benchmark::kMicrosecond);

void BM_Sort5000(benchmark::State& state) {
    Crowd crowd(5000);
    SpriteBatch batch;
    for (auto _ : state) {
        state.PauseTiming();
        batch.Collect(crowd.cam->ViewRect());  // unsorted again: creation order, not drawing order
        state.ResumeTiming();
        batch.Sort();
        benchmark::DoNotOptimize(batch.items().data());
    }
}
BENCHMARK(BM_Sort5000)->Unit(benchmark::kMicrosecond);

void BM_Visibility5000(benchmark::State& state) {
    Crowd crowd(5000);
    float x = 0;
    for (auto _ : state) {
        // The camera drifts, so some sprites change side every frame.
        x += 0.05f;
        crowd.cam->transform().SetPosition({std::sin(x) * 3.0f, 0});
        Camera::RunLateFrame();
    }
}
BENCHMARK(BM_Visibility5000)->Unit(benchmark::kMicrosecond);

void BM_TwistedSprites100(benchmark::State& state) {
    Crowd crowd(100, true);
    SpriteBatch batch;
    for (auto _ : state) {
        batch.Collect(crowd.cam->ViewRect());
        batch.Sort();
        batch.Draw(crowd.renderer.sdl(), crowd.cam->ViewCenter());
        SDL_RenderFlush(crowd.renderer.sdl());
    }
    state.counters["mesh"] = batch.meshDrawn();
}
BENCHMARK(BM_TwistedSprites100)->Unit(benchmark::kMillisecond);

void BM_PaintEveryPicture(benchmark::State& state) {
    for (auto _ : state) {
        SpriteFactory::Clear();
        for (const auto& p : GameArt::CatalogPaths()) SpriteFactory::Get(p);
        SpriteFactory::PaintAll();
    }
    state.counters["pictures"] = SpriteFactory::SpriteCount();
}
BENCHMARK(BM_PaintEveryPicture)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every picture of the game's catalogue and its hit flash's white copy put on atlas pages (a 2048-pixel
// page on the software renderer): how many pages the game can come to at most, and the pictures too big
// for one that keep their own textures. A run or the lobby draws only some of them.
void BM_AtlasEveryPicture(benchmark::State& state) {
    Renderer renderer;
    RendererOptions o;
    o.headless = true;
    o.offscreen = true;
    renderer.Open(o);
    int own = 0, placed = 0;
    int64_t ownPixels = 0;
    for (auto _ : state) {
        SpriteFactory::Clear();
        SpriteAtlas::Release();
        own = placed = 0;
        ownPixels = 0;
        for (const auto& p : GameArt::CatalogPaths()) {
            const auto sp = SpriteFactory::Get(p);
            const AtlasRegion a = sp->atlasRegion(renderer.sdl());
            const AtlasRegion m = sp->atlasMask(renderer.sdl());
            if (a.texture == sp->texture(renderer.sdl())) {
                ++own;
                ownPixels += 2LL * sp->width() * sp->height();
            } else {
                placed += m ? 2 : 1;
            }
        }
    }
    const double page = static_cast<double>(SpriteAtlas::pageSize()) * SpriteAtlas::pageSize();
    state.counters["pictures"] = SpriteFactory::SpriteCount();
    state.counters["placed"] = placed;  // pictures and white copies on pages
    state.counters["own_textures"] = own;
    state.counters["own_mpx"] = static_cast<double>(ownPixels) / 1e6;
    state.counters["pages"] = SpriteAtlas::pageCount();
    state.counters["page_side"] = SpriteAtlas::pageSize();
    state.counters["fill"] = page > 0 ? static_cast<double>(SpriteAtlas::usedPixels()) / (page * SpriteAtlas::pageCount()) : 0.0;
    SpriteFactory::Clear();
    renderer.Close();
}
BENCHMARK(BM_AtlasEveryPicture)->Unit(benchmark::kMillisecond)->Iterations(1);

// The crowd scene (Crowd/N's, as the sandbox shows it) drawn each frame by the software renderer on a
// 1080 x 1920 canvas, the game's drawing against raw SDL's (DrawCompare.h), both on the thread CPU clock
// in the same frames, with the sprites on atlas pages (second argument 1) or each from its own texture
// (0, as before the atlas). With a third argument of 1 it draws into a 540 x 960 window through the
// renderer SDL picks (SDL_RENDER_DRIVER=opengl under xvfb-run for Mesa's llvmpipe; skipped without a
// display): the thread's CPU is then what the drawing thread spends handing the frame to the GPU driver.
// The simulation between frames is not timed.
void BM_DrawCrowd(benchmark::State& state) {
    const bool window = state.range(2) != 0;
    SpriteAtlas::SetEnabled(state.range(1) != 0);
    state.SetLabel(std::string(state.range(1) ? "atlas" : "own textures") + (window ? ", window" : ", software"));
    Engine::Shutdown();
    ObjectPool::Clear();
    Renderer renderer;
    RendererOptions o;
    o.headless = !window;
    o.offscreen = !window;
    if (!renderer.Open(o) || !renderer.sdl()) {
        state.SkipWithError("no display for a window");
        SpriteAtlas::SetEnabled(true);
        return;
    }
    Random::InitState(7);
    CrowdDemoOptions options;
    options.monsters = static_cast<int>(state.range(0));
    CrowdDemo::Build(options);
    GameObject* c = GameObject::Create("Main Camera");
    c->tag = "MainCamera";
    c->AddComponent<Camera>();  // over the figure eight the character walks
    for (int i = 0; i < 180; ++i) Engine::Frame(1.0 / 60.0);
    SpriteBatch batch;
    DrawTally tally;
    for (auto _ : state) {
        Engine::Frame(1.0 / 60.0);
        if (Camera* cam = Camera::main()) tally.Add(TimeWorldDrawing(renderer.sdl(), *cam, batch));
    }
    tally.Report(state);
    Engine::Shutdown();
    ObjectPool::Clear();
    Joystick::SetOverride(std::nullopt);
    state.counters["atlas_pages"] = SpriteAtlas::pageCount();
    renderer.Close();
    SpriteAtlas::SetEnabled(true);
}
BENCHMARK(BM_DrawCrowd)->ArgsProduct({{1000, 5000, 10000}, {0, 1}, {0, 1}})->Iterations(60)->Unit(benchmark::kMillisecond);
}  // namespace
