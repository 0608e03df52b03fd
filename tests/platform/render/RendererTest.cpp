// The renderer and the sprite batch: offscreen frames and screenshots, drawing order, passes, the material
// effects as they land on pixels, tiled floors, and the headless renderer that draws nothing.

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "support/EngineFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
// Checks the renderer by drawing real frames, off screen or in a window, and reading pixels back.
// A typical test opens the renderer, places coloured squares in the scene, calls Step to produce a
// frame and looks at single pixels. Opening comes first because the reads go through the SDL
// renderer, and the helper sets a black clear colour so an undrawn spot reads as zero. Expected
// positions follow from a 1080 x 1920 canvas at 60 pixels per world unit, with the origin at (540,
// 960) and world y pointing up.
struct Rgb {
    int r, g, b;
};

class RendererTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The factory is static and outlives a test, so it is cleared here; the headless test
        // later expects the white sprite to be still unpainted.
        SpriteFactory::Clear();
        GameObject* c = GameObject::Create("Main Camera");
        c->tag = "MainCamera";
        cam = c->AddComponent<Camera>();
    }
    void TearDown() override {
        // Runs before the engine is torn down. Some tests have already closed the renderer
        // themselves, so Close must accept a second call.
        renderer.Close();
        EngineFixture::TearDown();
    }
    void Open() {
        // Headless together with offscreen still draws, just without a window; headless alone
        // draws nothing, as a later test shows.
        RendererOptions o;
        o.headless = true;
        o.offscreen = true;
        ASSERT_TRUE(renderer.Open(o));
        renderer.SetClearColor(Color::black());
    }
    // A flat coloured square of `size` units made from the white pixel.
    SpriteRenderer* Square(Vector2 pos, float size, Color c, int order = 0, const char* name = "sq") {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(pos);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite("Images/UI/White");
        r->SetSize({size, size});
        r->color = c;
        r->sortingOrder = order;
        return r;
    }
    // Returns the pixels row by row, w * h of them. The pitch passed to SDL is in bytes, hence
    // four per ARGB pixel.
    std::vector<uint32_t> Region(int x, int y, int w, int h) {
        std::vector<uint32_t> px(static_cast<size_t>(w) * h);
        const SDL_Rect rect{x, y, w, h};
        SDL_RenderReadPixels(renderer.sdl(), &rect, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
        return px;
    }
    // Counts pixels that differ in any channel. Both regions must have the same size, since only
    // the length of the first bounds the loop.
    static int Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
        return n;
    }
    Rgb Pixel(int x, int y) {
        uint32_t p = 0;
        const SDL_Rect rect{x, y, 1, 1};
        SDL_RenderReadPixels(renderer.sdl(), &rect, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        // ARGB8888 is a packed 32-bit value, so the shifts pick out red, green and blue whatever
        // the byte order of the machine.
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    }
    Renderer renderer;
    Camera* cam = nullptr;
};

TEST_F(RendererTest, AWorldSpriteLandsWhereTheCameraSaysAndTheScreenshotIsCanvasSized) {
    Open();
    Square({2, 1}, 2.0f, Color::white());
    Step();
    // Centre (2, 1) is canvas (660, 900); the square spans 60 px either way.
    const Rgb in = Pixel(660, 900), edge = Pixel(605, 845), out = Pixel(595, 900);
    EXPECT_EQ(in.r, 255);
    EXPECT_EQ(edge.g, 255);
    EXPECT_EQ(out.r, 0);
    const std::string path = ::testing::TempDir() + "arrowstorm_renderer_shot.png";
    std::remove(path.c_str());
    ASSERT_TRUE(renderer.SaveScreenshot(path));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1080);
    EXPECT_EQ(png->h, 1920);
    SDL_FreeSurface(png);
    EXPECT_FALSE(renderer.SaveScreenshot("/nonexistent-dir/shot.png"));
    // A write that fails only when the file is flushed (a full disk) is a failure too.
    if (std::FILE* full = std::fopen("/dev/full", "wb")) {
        std::fclose(full);
        EXPECT_FALSE(renderer.SaveScreenshot("/dev/full"));
    }
}

TEST_F(RendererTest, DrawingOrderIsLayerThenOrderThenDepthThenHeightThenCreation) {
    Open();
    // Overlapping squares: the last word goes to whoever sorts later.
    SpriteRenderer* red = Square({0, 0}, 2, Color::red(), 5);
    SpriteRenderer* blue = Square({0, 0}, 2, Color(0, 0, 1), 0);
    Step();
    EXPECT_EQ(Pixel(540, 960).r, 255);  // higher order in front
    blue->sortingLayer = SpriteRenderer::kLayerEffects;
    Step();
    EXPECT_EQ(Pixel(540, 960).b, 255);  // a higher layer beats any order
    blue->sortingLayer = red->sortingLayer;
    blue->sortingOrder = red->sortingOrder;
    Step();
    EXPECT_EQ(Pixel(540, 960).b, 255);  // equal: the one made later
    // Half a unit down is 30 px, so red now spans rows 930 to 1050 and still covers row 960.
    red->transform().SetPosition({0, -0.5f});
    Step();
    EXPECT_EQ(Pixel(540, 960).r, 255);  // lower on screen stands in front
    // Blue gets the same height as red first, so that only z can decide; on a full tie blue would
    // win as the later one.
    blue->transform().SetPosition({0, -0.5f});
    blue->transform().SetZ(1.0f);
    Step();
    EXPECT_EQ(Pixel(540, 960).r, 255);  // further back (z) goes behind
}

// Needs no open renderer: collecting and sorting work on the scene alone. The positions stay
// within x -3 to 3 and y 0 to 4, so all 40 squares are in view.
TEST_F(RendererTest, TheBatchSortsManyInOneStableOrder) {
    std::vector<SpriteRenderer*> made;
    for (int i = 0; i < 40; ++i) {
        SpriteRenderer* r = Square({static_cast<float>(i % 7) - 3, static_cast<float>(i % 5)}, 1, Color::white(), i % 3);
        r->sortingLayer = (i % 4 == 0) ? SpriteRenderer::kLayerGround : SpriteRenderer::kLayerDefault;
        made.push_back(r);
    }
    SpriteBatch batch;
    batch.Collect(cam->ViewRect());
    ASSERT_EQ(batch.items().size(), made.size());
    batch.Sort();
    const auto& items = batch.items();
    // Checks neighbours only: no item may belong before the one ahead of it.
    for (size_t i = 1; i < items.size(); ++i) EXPECT_FALSE(SpriteBatch::Before(items[i], items[i - 1])) << i;
    EXPECT_EQ(items.front().layer, SpriteRenderer::kLayerGround);
    // Off-view and hidden sprites are not queued.
    made[0]->transform().SetPosition({50, 0});
    made[1]->visible = false;
    made[2]->color.a = 0;
    batch.Collect(cam->ViewRect());
    EXPECT_EQ(batch.items().size(), made.size() - 3);
}

// The batches draw what the sprites drawn one at a time drew (a copy each, turned or flipped by
// SDL_RenderCopyExF): unturned ones pixel for pixel at fractional places and sizes, flipped, tinted, faded,
// flashing and cut by the canvas's edge; turned ones where the turned copy put them, to within the
// resampling of their edges, and pixel for pixel what they drew from their own textures before the atlas.
// On the atlas the five (two pictures, a flash's white copy) are one call; from their own textures another
// texture or a flash's white copy starts the next.
TEST_F(RendererTest, BatchesDrawWhatTheSpritesDrawnOneAtATimeDrew) {
    Open();
    struct Look {
        const char* path;
        Vector2 at;
        float scale;
        bool flipX;
        float alpha;
        float flash;
    };
    const Look looks[] = {
        {"Images/Monsters/Monster_0_0", {-2.013f, 1.37f}, 1.0f, false, 1.0f, 0.0f},
        {"Images/Monsters/Monster_0_0", {-1.41f, 1.13f}, 0.83f, true, 1.0f, 0.0f},
        {"Images/Monsters/Monster_0_1", {-1.77f, 0.91f}, 1.07f, false, 0.6f, 0.0f},
        {"Images/Monsters/Monster_0_0", {-0.93f, 0.77f}, 1.0f, false, 1.0f, 0.7f},
        {"Images/Monsters/Monster_0_1", {-8.95f, -3.31f}, 1.0f, true, 1.0f, 0.0f},  // partly off the left edge
    };
    std::vector<SpriteRenderer*> made;
    for (const Look& l : looks) {
        GameObject* o = GameObject::Create("m");
        o->transform().SetPosition(l.at);
        o->transform().SetLocalScale({l.scale, l.scale});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(l.path);
        r->flipX = l.flipX;
        r->color = Color(1.0f, 0.8f, 0.9f, l.alpha);
        r->sortingOrder = static_cast<int>(made.size());
        if (l.flash > 0) {
            r->material().EnableKeyword(Material::kHitEffect);
            r->material().SetFloat(Material::kHitBlend, l.flash);
        }
        made.push_back(r);
    }
    Step();
    SDL_Renderer* sdl = renderer.sdl();
    auto clear = [&] {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
    };
    SpriteBatch batch;
    auto drawBatch = [&](bool atlas) {
        SpriteAtlas::SetEnabled(atlas);
        clear();
        batch.Collect(cam->ViewRect());
        batch.Sort();
        batch.Draw(sdl, cam->ViewCenter());
        SpriteAtlas::SetEnabled(true);
        return Region(0, 500, 700, 700);
    };
    const std::vector<uint32_t> ownTextures = drawBatch(false);
    const std::vector<uint32_t> batched = drawBatch(true);
    EXPECT_EQ(Differences(ownTextures, batched), 0);
    EXPECT_EQ(batch.drawn(), 5);
    EXPECT_EQ(batch.batchCalls(), 1);
    EXPECT_EQ(SpriteAtlas::pageCount(), 1);
    drawBatch(false);
    EXPECT_EQ(batch.batchCalls(), 5);  // 0 0 | 1 | 0 | the flash | 1

    // One at a time, as a copy each.
    auto copy = [&](SDL_Texture* tex, const SpriteRenderer& r, Color c, float alpha, double angle) {
        SDL_SetTextureColorMod(tex, static_cast<Uint8>(std::lround(c.r * 255)), static_cast<Uint8>(std::lround(c.g * 255)),
                               static_cast<Uint8>(std::lround(c.b * 255)));
        SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(std::lround(alpha * 255)));
        const Transform& t = r.gameObject()->transform();
        const Vector2 size = r.size(), pivot = r.pivot(), scale = t.lossyScale();
        const float w = size.x * scale.x * 60.0f, h = size.y * scale.y * 60.0f;
        const float cx = (t.position().x - cam->ViewCenter().x) * 60.0f + 540.0f;
        const float cy = 960.0f - (t.position().y - cam->ViewCenter().y) * 60.0f;
        const SDL_FRect dst{cx - pivot.x * w, cy - (1.0f - pivot.y) * h, w, h};
        const SDL_FPoint centre{pivot.x * w, (1.0f - pivot.y) * h};
        const SDL_Rect src{0, 0, r.sprite()->width(), r.sprite()->height()};
        if (angle == 0.0 && !r.flipX)
            SDL_RenderCopyF(sdl, tex, &src, &dst);
        else
            SDL_RenderCopyExF(sdl, tex, &src, &dst, angle, &centre, r.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    };
    auto oneAtATime = [&](double angle) {
        clear();
        for (size_t i = 0; i < made.size(); ++i) {
            SpriteRenderer& r = *made[i];
            copy(r.sprite()->texture(sdl), r, r.color, r.color.a, angle);
            if (looks[i].flash > 0) copy(r.sprite()->whiteMask(sdl), r, Color::white(), looks[i].flash, angle);
        }
        return Region(0, 500, 700, 700);
    };
    EXPECT_EQ(Differences(batched, oneAtATime(0.0)), 0);

    // Turned a quarter and a little more: the same place, the edges resampled.
    for (SpriteRenderer* r : made) r->gameObject()->transform().SetRotation(-100.0f);
    const std::vector<uint32_t> turnedOwn = drawBatch(false);
    const std::vector<uint32_t> turned = drawBatch(true);
    EXPECT_EQ(Differences(turnedOwn, turned), 0);
    int covered = 0;
    for (uint32_t p : turned) covered += (p & 0xffffff) != 0 ? 1 : 0;
    ASSERT_GT(covered, 10000);
    // Where something was drawn at all, and how far the colours are apart where both drew.
    const std::vector<uint32_t> copied = oneAtATime(100.0);
    int onlyOne = 0, far = 0;
    for (size_t i = 0; i < turned.size(); ++i) {
        const bool a = (turned[i] & 0xffffff) != 0, b = (copied[i] & 0xffffff) != 0;
        if (a != b) ++onlyOne;
        int most = 0;
        for (int shift : {0, 8, 16}) most = std::max(most, std::abs(static_cast<int>((turned[i] >> shift) & 255) - static_cast<int>((copied[i] >> shift) & 255)));
        if (a && b && most > 64) ++far;
    }
    EXPECT_LT(onlyOne, covered / 10);  // about 4 %: a rim a pixel wide
    EXPECT_LT(far, covered / 8);       // about 6 %
}

TEST_F(RendererTest, PassesDrawAfterTheWorldInTheirOrder) {
    Open();
    Square({0, 0}, 4, Color::white());
    std::vector<int> calls;
    // Registered first but with the higher number, so a result of 100 then 300 shows that the
    // number decides, not the order of adding.
    renderer.AddPass(300, [&](SDL_Renderer*) { calls.push_back(300); });
    const int mid = renderer.AddPass(100, [&](SDL_Renderer* r) {
        calls.push_back(100);
        SDL_SetRenderDrawColor(r, 0, 255, 0, 255);
        const SDL_Rect box{500, 900, 80, 80};
        SDL_RenderFillRect(r, &box);
    });
    Step();
    EXPECT_EQ(calls, (std::vector<int>{100, 300}));
    EXPECT_EQ(Pixel(540, 940).g, 255);
    EXPECT_EQ(Pixel(540, 940).r, 0);  // the pass painted over the world
    renderer.RemovePass(mid);
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<int>{300}));
}

TEST_F(RendererTest, HitFlashNeedsItsKeywordAndBlendsTowardsWhite) {
    Open();
    SpriteRenderer* r = Square({0, 0}, 2, Color::red());
    // The blend is set before the keyword on purpose: the amount alone must leave the red square
    // unchanged.
    r->material().SetFloat(Material::kHitBlend, 1.0f);
    Step();
    EXPECT_EQ(Pixel(540, 960).g, 0);  // keyword off: no flash
    r->material().EnableKeyword(Material::kHitEffect);
    Step();
    EXPECT_EQ(Pixel(540, 960).g, 255);
    r->material().SetFloat(Material::kHitBlend, 0.5f);
    Step();
    // Halfway from red to white, green goes from 0 to about 127.5 while red is already at its
    // maximum and stays there.
    EXPECT_NEAR(Pixel(540, 960).g, 128, 3);
    EXPECT_EQ(Pixel(540, 960).r, 255);
}

TEST_F(RendererTest, FlickerBlinksTheAlphaOverTime) {
    Open();
    SpriteRenderer* r = Square({0, 0}, 2, Color::white());
    r->material().EnableKeyword(Material::kFlicker);
    // White over black makes the red channel follow the sprite's alpha, so the extremes of the
    // samples show how far it dips.
    int low = 255, high = 0;
    for (int i = 0; i < 12; ++i) {
        Step(1, 1.0 / 97.0);  // off the blink rhythm, so samples fall on both halves
        low = std::min(low, Pixel(540, 960).r);
        high = std::max(high, Pixel(540, 960).r);
    }
    EXPECT_GT(high, 240);
    EXPECT_LT(low, 120);
}

TEST_F(RendererTest, DistortionAndTwistDeformThePictureAndRotationTurnsIt) {
    Open();
    SpriteRenderer* r = Square({0, 0}, 4, Color::white());
    r->SetSize({4, 2});  // a wide bar: its long edges run through the swirl
    // Draws through a local batch instead of Step, because the test needs that batch's mesh count.
    // The clear matters: without it the previous shape would stay visible under the new one and
    // spoil the comparison.
    auto redraw = [&](SpriteBatch& batch) {
        SDL_SetRenderDrawColor(renderer.sdl(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.sdl());
        batch.Collect(cam->ViewRect());
        batch.Sort();
        batch.Draw(renderer.sdl(), cam->ViewCenter());
    };
    SpriteBatch batch;
    redraw(batch);
    EXPECT_EQ(batch.meshDrawn(), 0);
    // The bar is 240 x 120 px, covering x 420 to 660 and y 900 to 1020, so this region holds it
    // with a 20 px margin.
    const auto flat = Region(400, 880, 280, 160);

    r->material().SetFloat(Material::kTwistAmount, 1.5f);
    redraw(batch);
    EXPECT_EQ(Differences(flat, Region(400, 880, 280, 160)), 0);  // keyword off: no twist
    r->material().EnableKeyword(Material::kTwist);
    redraw(batch);
    EXPECT_EQ(batch.meshDrawn(), 1);
    EXPECT_GT(Differences(flat, Region(400, 880, 280, 160)), 2000);

    // Twist keeps its keyword but has amount zero, so the changes counted next come from the
    // distortion alone.
    r->material().SetFloat(Material::kTwistAmount, 0.0f);
    r->material().EnableKeyword(Material::kDistort);
    r->material().SetFloat(Material::kDistortAmount, 2.0f);
    redraw(batch);
    EXPECT_EQ(batch.meshDrawn(), 1);
    EXPECT_GT(Differences(flat, Region(400, 880, 280, 160)), 1000);

    r->material().SetFloat(Material::kDistortAmount, 0.0f);
    r->material().SetFloat(Material::kRotateAmount, 3.14159265f / 2);
    redraw(batch);
    // Both keywords are still on, yet with zero amounts no mesh is used; rotation does not need
    // one either.
    EXPECT_EQ(batch.meshDrawn(), 0);
    // Upright, the bar covers x 480 to 600 and y 840 to 1080: the first point has left it and the
    // second has entered it.
    EXPECT_LT(Pixel(420, 960).r, 128);  // a quarter turn: the bar now stands upright
    EXPECT_EQ(Pixel(540, 860).r, 255);
}

TEST_F(RendererTest, ATiledFloorCoversItsWholeSize) {
    Open();
    GameObject* o = GameObject::Create("floor");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite("Images/Backgrounds/Floor_1");
    r->drawMode = SpriteRenderer::DrawMode::Tiled;
    // 18 x 32 units fill the canvas exactly, which takes three tiles across and four down.
    r->SetSize({18, 32});
    Step();
    // Desert sand everywhere, seams included (tiles are 360 x 480 px).
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{359, 479}, std::pair{360, 480}, std::pair{720, 960}, std::pair{1079, 1919}}) {
        // The points include the last pixel of the first tile, the first of its diagonal neighbour
        // and the far corner. A gap would show the black clear colour and fail the red check.
        const Rgb p = Pixel(x, y);
        EXPECT_GT(p.r, 100) << x << "," << y;
        EXPECT_GT(p.r, p.b) << x << "," << y;
    }
}

TEST_F(RendererTest, HeadlessWithoutOffscreenDrawsNothing) {
    RendererOptions o;
    o.headless = true;
    ASSERT_TRUE(renderer.Open(o));
    EXPECT_EQ(Renderer::Get(), &renderer);
    EXPECT_FALSE(renderer.drawing());
    EXPECT_EQ(renderer.sdl(), nullptr);
    bool called = false;
    renderer.AddPass(100, [&](SDL_Renderer*) { called = true; });
    Square({0, 0}, 2, Color::white());
    Step(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(SpriteFactory::Get("Images/UI/White")->painted(), false);
    EXPECT_FALSE(renderer.SaveScreenshot(::testing::TempDir() + "never.png"));
    // Pointer input still maps the window described by the options onto the canvas.
    const Vector2 c = renderer.WindowToCanvas(270, 480);
    EXPECT_FLOAT_EQ(c.x, 540);
    EXPECT_FLOAT_EQ(c.y, 960);
    renderer.Close();
    EXPECT_EQ(Renderer::Get(), nullptr);
}

TEST_F(RendererTest, AWindowLetterboxesTheCanvasAndItsScreenshotReadsTheFrame) {
    // Runs on SDL's dummy video driver in CI; a real display works the same.
    RendererOptions o;
    o.windowWidth = 600;  // wider than 9:16: bars left and right
    o.windowHeight = 960;
    o.vsync = false;
    if (!renderer.Open(o)) GTEST_SKIP() << "no video driver";
    ASSERT_NE(renderer.window(), nullptr);
    renderer.SetClearColor(Color::black());
    Square({0, 0}, 2, Color::white());
    Step();
    const std::string path = ::testing::TempDir() + "arrowstorm_window_shot.png";
    ASSERT_TRUE(renderer.SaveScreenshot(path));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    // The letterboxed canvas: 540 x 960 window pixels.
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    // The loaded PNG may use another pixel layout, so it is converted before being read as 32-bit
    // values.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    // Rows are stepped by pitch, which is in bytes and may include padding. Row 480, column 270 is
    // the centre of the picture, and the mask ignores alpha.
    const auto* row = static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(480) * argb->pitch;
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(row)[270] & 0xffffffu, 0xffffffu);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(png);
    // Window pixels to canvas pixels: the bar on the left maps to the canvas edge.
    EXPECT_NEAR(renderer.WindowToCanvas(300, 480).x, 540, 2);
    EXPECT_NEAR(renderer.WindowToCanvas(300, 480).y, 960, 2);
    // A 540 px canvas in a 600 px window leaves 30 px on each side, at a scale of 2. So x 300
    // gives (300 - 30) * 2 = 540, while x 5 falls in the bar and is clamped to 0.
    EXPECT_FLOAT_EQ(renderer.WindowToCanvas(5, 480).x, 0);
}

TEST_F(RendererTest, ClosingWarnsTextureOwnersFirst) {
    Open();
    bool warned = false;
    // The listener runs inside Close, while the SDL renderer still exists, because textures must
    // be freed before it is destroyed.
    renderer.closing().Add([&] {
        warned = true;
        EXPECT_NE(renderer.sdl(), nullptr);  // still usable to free textures
    });
    renderer.Close();
    EXPECT_TRUE(warned);
}
}  // namespace

// A material keeps its first floats in itself and the rest in a list: every float reads back, changes in
// place and is copied, wherever it is kept.
TEST(MaterialTest, FloatsReadBackChangeAndCopyWhereverTheyAreKept) {
    Material m;
    const char* names[] = {"_A", "_B", "_C", "_D"};
    for (int i = 0; i < 4; ++i) m.SetFloat(names[i], static_cast<float>(i + 1));
    m.SetFloat("_C", 30.0f);
    m.SetFloat("_A", 10.0f);
    const unsigned version = m.version();
    Material copy;
    copy.SetFloat("_Z", 9.0f);  // replaced by the copy
    copy.CopyPropertiesFrom(m);
    for (const Material* x : {&m, &copy}) {
        EXPECT_EQ(x->GetFloat("_A"), 10.0f);
        EXPECT_EQ(x->GetFloat("_B"), 2.0f);
        EXPECT_EQ(x->GetFloat("_C"), 30.0f);
        EXPECT_EQ(x->GetFloat("_D"), 4.0f);
        EXPECT_FALSE(x->HasFloat("_E"));
        EXPECT_EQ(x->GetFloat("_E", -1.0f), -1.0f);
    }
    EXPECT_FALSE(copy.HasFloat("_Z"));
    m.SetFloat("_D", 40.0f);
    EXPECT_GT(m.version(), version);
    EXPECT_EQ(copy.GetFloat("_D"), 4.0f);  // a copy, not a share
}

namespace {
// Starts a fade of `_F` on a material and a tween of a plain float side by side, from this component's
// LateUpdate on frame `atFrame` (after the frame's animation step).
class LateStarter : public Component {
public:
    Material* material = nullptr;
    float* value = nullptr;
    int atFrame = -1;
    void LateUpdate() override {
        if (Time::frameCount() != atFrame) return;
        material->FadeFloat("_F", 1.0f, 0.0f, 0.2f);
        *value = 1.0f;
        Tween::To([v = value] { return *v; }, [v = value](float x) { *v = x; }, 0.0f, 0.2f);
    }
};
class MaterialFadeTest : public EngineFixture {};
}  // namespace

// A fading float is worked out when it is read, yet it reads, frame by frame and to the last bit, what a
// tween of it would have set: started between frames or after the frame's animation step, struck again
// while it fades, held at time scale 0, and ended where it is by SetFloat.
TEST_F(MaterialFadeTest, AFadeReadsWhatATweenOfItWouldHaveSet) {
    Material early, late;
    float earlyTween = 1.0f, lateTween = 0.0f;
    early.FadeFloat("_F", 1.0f, 0.0f, 0.2f);
    Tween earlyHandle = Tween::To([&] { return earlyTween; }, [&](float x) { earlyTween = x; }, 0.0f, 0.2f);
    GameObject* o = GameObject::Create("Starter");
    auto* starter = o->AddComponent<LateStarter>();
    starter->material = &late;
    starter->value = &lateTween;
    starter->atFrame = 3;
    int moving = 0;
    for (int frame = 1; frame <= 20; ++frame) {
        Time::SetTimeScale(frame == 8 || frame == 9 ? 0.0f : 1.0f);
        if (frame == 6) {  // struck again
            early.FadeFloat("_F", 1.0f, 0.0f, 0.2f);
            earlyTween = 1.0f;
            ASSERT_TRUE(earlyHandle.Restart());
        }
        Engine::Frame(1.0 / 60.0);
        EXPECT_EQ(early.GetFloat("_F"), earlyTween) << "frame " << frame;
        if (frame >= 3) {
            EXPECT_EQ(late.GetFloat("_F"), lateTween) << "frame " << frame;
        }
        if (early.GetFloat("_F") > 0.0f && early.GetFloat("_F") < 1.0f) ++moving;
    }
    EXPECT_GT(moving, 8);
    EXPECT_EQ(early.GetFloat("_F"), 0.0f);
    EXPECT_EQ(late.GetFloat("_F"), 0.0f);

    late.FadeFloat("_F", 1.0f, 0.0f, 0.2f);
    Engine::Frame(1.0 / 60.0);
    const float where = late.GetFloat("_F");
    late.SetFloat("_F", where);  // stopped where it is
    Engine::Frame(1.0 / 60.0);
    EXPECT_EQ(late.GetFloat("_F"), where);
    EXPECT_GT(where, 0.0f);
}
