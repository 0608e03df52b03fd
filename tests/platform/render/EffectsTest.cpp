// Effect bursts and the lightning line: what they leave on screen, how long they last, and that headless
// runs spend nothing on them.

#include "platform/render/Camera.h"
#include "platform/render/EffectPlayer.h"
#include "platform/render/LightningBolt.h"
#include "platform/render/Renderer.h"
#include "support/EngineFixture.h"

#include <SDL.h>

#include <cmath>

namespace {
// Bursts are held statically by EffectPlayer, not by the fixture, so they are cleared on both
// sides of each test to keep one test's bursts out of the next one's count. The tests judge
// effects by burst counts and by pixels read back from the renderer.
class EffectsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        EffectPlayer::ClearAll();
        GameObject* c = GameObject::Create("Main Camera");
        c->tag = "MainCamera";
        c->AddComponent<Camera>();
    }
    void TearDown() override {
        renderer.Close();
        EffectPlayer::ClearAll();
        EngineFixture::TearDown();
    }
    // Headless alone keeps no bursts; the offscreen option is what gives these tests a picture to
    // read. The black clear colour makes the brightness of an empty area 0, so what is measured
    // comes from the effect.
    void Open() {
        RendererOptions o;
        o.headless = true;
        o.offscreen = true;
        ASSERT_TRUE(renderer.Open(o));
        renderer.SetClearColor(Color::black());
    }
    // Brightest channel in a square around a canvas point.
    int Brightness(int cx, int cy, int half) {
        // The square is 2 * half pixels on a side, hence 4 * half * half pixels: 14400 for a half
        // of 60. The row length passed to SDL is in bytes, four for each pixel.
        std::vector<uint32_t> px(static_cast<size_t>(4 * half * half));
        const SDL_Rect rect{cx - half, cy - half, 2 * half, 2 * half};
        SDL_RenderReadPixels(renderer.sdl(), &rect, SDL_PIXELFORMAT_ARGB8888, px.data(), 2 * half * 4);
        int best = 0;
        // Takes the red, green and blue bytes and leaves out alpha in the top byte. Using the
        // strongest channel rather than an average lets a deeply coloured effect count as bright.
        for (uint32_t p : px) best = std::max({best, static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)});
        return best;
    }
    Renderer renderer;
};

TEST_F(EffectsTest, EveryLookShowsAtItsPointAndEndsAfterItsDuration) {
    Open();
    for (int look = 0; look < kEffectLookCount; ++look) {
        // Each look starts with no bursts, so the count of 1 below belongs to this look alone even
        // if an earlier one failed to end.
        EffectPlayer::ClearAll();
        EffectPlayer::PlayAt(static_cast<EffectLook>(look), {3, -2});
        Step(2);
        EXPECT_EQ(EffectPlayer::ActiveBursts(), 1) << look;
        EXPECT_GT(Brightness(720, 1080, 60), 60) << look;   // world (3, -2) is canvas (720, 1080)
        EXPECT_LT(Brightness(200, 300, 30), 5) << look;     // and nowhere else
        StepSeconds(EffectPlayer::Duration(static_cast<EffectLook>(look)) + 0.05);
        EXPECT_EQ(EffectPlayer::ActiveBursts(), 0) << look;
        EXPECT_LT(Brightness(720, 1080, 60), 5) << look;
    }
}

TEST_F(EffectsTest, APlayerMapsNumbersToLooksAndIgnoresUnknownNumbers) {
    Open();
    GameObject* o = GameObject::Create("fx");
    auto* fx = o->AddComponent<EffectPlayer>();
    // Two entries make 0 and 1 the valid numbers, so 7 and -1 fall outside on either side and only
    // the first Play adds a burst.
    fx->effects = {EffectLook::UpgradeSuccess, EffectLook::CoinSparkle};
    fx->SetColor(0, Color::Rgb8(113, 3, 211));
    fx->Play(0, {0, 0});
    fx->Play(7, {0, 0});  // not set: logged, nothing plays
    fx->Play(-1, {0, 0});
    EXPECT_EQ(EffectPlayer::ActiveBursts(), 1);
    Step(2);
    EXPECT_GT(Brightness(540, 960, 80), 60);
}

TEST_F(EffectsTest, BurstsPlayThroughAPauseAndAScreenChangeClearsThem) {
    Open();
    Time::SetTimeScale(0.0f);
    EffectPlayer::PlayAt(EffectLook::LevelUp, {0, 0});
    // Frames still advance at time scale 0, and bursts age by real time, unlike the camera's
    // shake, which holds still in a pause.
    StepSeconds(EffectPlayer::Duration(EffectLook::LevelUp) + 0.1);
    EXPECT_EQ(EffectPlayer::ActiveBursts(), 0);  // real time ran on
    Time::SetTimeScale(1.0f);
    EffectPlayer::PlayAt(EffectLook::Explosion, {0, 0});
    SceneManager::Register(7, "Other", [](ScreenBuild&) {});
    // The count is read straight after the load with no frame between, so the scene change itself
    // must clear the burst rather than its age.
    SceneManager::LoadSceneNow(7);
    EXPECT_EQ(EffectPlayer::ActiveBursts(), 0);
}

TEST_F(EffectsTest, CanvasBurstsDrawAtCanvasPixels) {
    Open();
    // The final true makes the position canvas pixels. Read as world units, (100, 200) would land
    // at canvas (6540, -11040), far off screen.
    EffectPlayer::PlayAt(EffectLook::HitSparks, {100, 200}, Color::white(), 1.0f, true);
    Step();
    EXPECT_GT(Brightness(100, 200, 40), 60);
}

TEST_F(EffectsTest, NothingIsKeptWhenNothingIsDrawn) {
    // Covers two ways of drawing nothing: no renderer open at all, and below, one opened headless
    // without the offscreen picture. In both the burst is dropped at once.
    EffectPlayer::PlayAt(EffectLook::Explosion, {0, 0});
    EXPECT_EQ(EffectPlayer::ActiveBursts(), 0);
    RendererOptions o;
    o.headless = true;
    ASSERT_TRUE(renderer.Open(o));
    EffectPlayer::PlayAt(EffectLook::Explosion, {0, 0});
    EXPECT_EQ(EffectPlayer::ActiveBursts(), 0);
}

TEST_F(EffectsTest, ABoltRunsFromItsStartToItsEndAndFades) {
    Open();
    GameObject* o = GameObject::Create("bolt");
    auto* bolt = o->AddComponent<LightningBolt>();
    bolt->SetPoints({-4, 0}, {4, 0});
    EXPECT_TRUE(bolt->Points().empty());
    EXPECT_FALSE(bolt->isShowing());
    bolt->FireOnce();
    const auto pts = bolt->Points();
    // Each generation doubles the number of segments, so n generations give 2^n segments and one
    // more point than that; 3 would give 9 points. The two ends must match exactly, as only the
    // points between them are displaced.
    ASSERT_EQ(pts.size(), (1u << bolt->generations) + 1);
    EXPECT_EQ(pts.front(), Vector2(-4, 0));
    EXPECT_EQ(pts.back(), Vector2(4, 0));
    float worst = 0;
    // Both ends lie on y = 0, so a point's |y| is its distance from the straight line.
    for (const Vector2& p : pts) worst = std::max(worst, std::fabs(p.y));
    EXPECT_GT(worst, 0.05f);  // jagged
    EXPECT_LT(worst, 2.0f);   // but it stays a line between the points
    Step();
    EXPECT_TRUE(bolt->isShowing());
    EXPECT_GT(Brightness(300, 960, 30), 100);  // world (-4, 0)
    EXPECT_GT(Brightness(780, 960, 30), 100);  // world (4, 0)
    StepSeconds(bolt->duration + 0.05);
    EXPECT_FALSE(bolt->isShowing());
    EXPECT_LT(Brightness(540, 960, 60), 5);
}

TEST_F(EffectsTest, ABoltFollowsTheObjectsItIsTiedTo) {
    GameObject* target = GameObject::Create("target");
    target->transform().SetPosition({2, 3});
    GameObject* o = GameObject::Create("bolt");
    auto* bolt = o->AddComponent<LightningBolt>();
    bolt->SetPoints({0, 0}, {9, 9});
    bolt->endObject = target;
    bolt->FireOnce();
    // The tied object takes precedence over the fixed end (9, 9). Its position is looked up when
    // the points are asked for, so moving it shifts the end without another shot or a frame.
    EXPECT_EQ(bolt->Points().back(), Vector2(2, 3));
    target->transform().SetPosition({-1, 5});
    EXPECT_EQ(bolt->Points().back(), Vector2(-1, 5));
    GameObject::Destroy(target);
    Step();
    // Once the object is gone the end falls back to the fixed point given to SetPoints.
    EXPECT_EQ(bolt->Points().back(), Vector2(9, 9));
}
}  // namespace
