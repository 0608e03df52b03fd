// The camera: visibility events (once per change, after LateUpdate, robust to handlers that pool the
// object), world <-> canvas conversion, shake that comes back to rest, following, and the main camera.

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {
// Shared by the Recorders in a test, so entries from different objects stand in the order the
// calls arrived, and a test can check both how often and in what sequence things happened. It
// outlives a single fixture object, which is why SetUp empties it.
std::vector<std::string> g_log;

// Writes what happens to it into g_log, prefixed with its object's name.
class Recorder : public Component {
public:
    bool hideOnInvisible = false;
    void LateUpdate() override { g_log.push_back(gameObject()->name + ":late"); }
    void OnBecameVisible() override { g_log.push_back(gameObject()->name + ":visible"); }
    // The entry is written before the object switches itself off, so a handler that deactivates
    // its object still leaves something to count.
    void OnBecameInvisible() override {
        g_log.push_back(gameObject()->name + ":invisible");
        if (hideOnInvisible) gameObject()->SetActive(false);  // an arrow going back to its pool
    }
};

// Gives each test one tagged camera left at its starting place, the origin. Its view is 18 by 32
// units, so it spans x from -9 to 9 and y from -16 to 16; the edge positions in the tests are
// worked out from these numbers.
class CameraTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log.clear();
        GameObject* c = GameObject::Create("Main Camera");
        c->tag = "MainCamera";
        cam = c->AddComponent<Camera>();
    }
    GameObject* Sprite(const std::string& name, Vector2 pos, bool record = true) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(pos);
        o->AddComponent<SpriteRenderer>()->SetSprite("Images/Monsters/Monster_0_0");  // 1.4 x 1.4 units
        if (record) o->AddComponent<Recorder>();
        return o;
    }
    // Compares whole entries, so "m:visible" does not match "m:invisible", and an event that never
    // happened counts as 0.
    int Count(const std::string& entry) const { return static_cast<int>(std::count(g_log.begin(), g_log.end(), entry)); }
    Camera* cam = nullptr;
};

TEST_F(CameraTest, EnteringAndLeavingTheViewAreReportedOnceEach) {
    GameObject* m = Sprite("m", {0, 0});
    Step();
    EXPECT_EQ(Count("m:visible"), 1);
    Step(3);
    EXPECT_EQ(Count("m:visible"), 1);
    EXPECT_EQ(Count("m:invisible"), 0);

    m->transform().SetPosition({9.6f, 0});  // still overlapping the right edge (half width 0.7)
    Step();
    EXPECT_EQ(Count("m:invisible"), 0);
    // The sprite's left edge is now at 9.69 - 0.7 = 8.99 and its bottom edge at 15.99, each 0.01
    // inside the view.
    m->transform().SetPosition({9.69f, 16.69f});  // corner: still touching
    Step();
    EXPECT_EQ(Count("m:invisible"), 0);
    // Here the left edge is at 9.01, just past the view's edge at 9. Three frames run so that
    // staying outside would show up as a repeated report.
    m->transform().SetPosition({9.71f, 0});
    Step(3);
    EXPECT_EQ(Count("m:invisible"), 1);
    m->transform().SetPosition({0, -15});
    Step(2);
    EXPECT_EQ(Count("m:visible"), 2);
}

TEST_F(CameraTest, EventsComeAfterTheFramesLateUpdates) {
    Sprite("m", {0, 0});
    Step();
    // An assertion that ends the test, because the lines below index the log. One frame must give
    // exactly one late update and one visibility event.
    ASSERT_EQ(g_log.size(), 2u);
    EXPECT_EQ(g_log[0], "m:late");
    EXPECT_EQ(g_log[1], "m:visible");
}

TEST_F(CameraTest, SomethingMadeOutOfViewIsNotReportedUntilItComesIn) {
    // The sprite spans x from 29.3 to 30.7, well outside. Leaving is reported only for something
    // that was seen before, so neither event may appear.
    GameObject* m = Sprite("m", {30, 0});
    Step(3);
    EXPECT_EQ(Count("m:visible") + Count("m:invisible"), 0);
    m->transform().SetPosition({0, 0});
    Step();
    EXPECT_EQ(Count("m:visible"), 1);
}

TEST_F(CameraTest, APooledObjectStartsAfreshWhenActivatedAgain) {
    GameObject* a = Sprite("a", {0, 0});
    a->GetComponent<Recorder>()->hideOnInvisible = true;
    GameObject* b = Sprite("b", {1, 0});
    Step();
    // Both leave in the same frame; a's handler deactivates it, b must still hear of it.
    a->transform().SetPosition({40, 0});
    b->transform().SetPosition({-40, 0});
    Step();
    EXPECT_EQ(Count("a:invisible"), 1);
    EXPECT_EQ(Count("b:invisible"), 1);
    EXPECT_FALSE(a->activeSelf());
    // Handed out again, in view: it is seen again; deactivating sends nothing.
    a->transform().SetPosition({0, 0});
    a->SetActive(true);
    Step();
    // The second sighting shows that an object reactivated in view is reported anew. The later
    // deactivation happens while it is in view, so the count of "a:invisible" must stay at the 1
    // from its earlier departure.
    EXPECT_EQ(Count("a:visible"), 2);
    a->SetActive(false);
    Step();
    EXPECT_EQ(Count("a:invisible"), 1);
}

TEST_F(CameraTest, VisibilityIsFromTheCameraAndIgnoresTheVisibleFlag) {
    GameObject* m = Sprite("m", {0, 0});
    m->GetComponent<SpriteRenderer>()->visible = false;
    Step();
    EXPECT_EQ(Count("m:visible"), 1);
    // The camera moves instead of the object: its view now starts at x = 91, while the sprite ends
    // at 0.7.
    cam->transform().SetPosition({100, 0});
    Step();
    EXPECT_EQ(Count("m:invisible"), 1);
    EXPECT_FALSE(m->GetComponent<SpriteRenderer>()->isVisible());
}

TEST_F(CameraTest, WorldAndCanvasConvertBothWays) {
    cam->transform().SetPosition({3, -2});
    struct Case {
        Vector2 world, canvas;
    };
    // One unit is 60 canvas pixels, the camera's position lands on (540, 960), and canvas y grows
    // downwards. For (-6, 14) seen from (3, -2): x = 540 - 9 * 60 = 0 and y = 960 - 16 * 60 = 0.
    // The last case lies far off screen, so conversion must not clamp.
    const Case cases[] = {{{3, -2}, {540, 960}},      {{-6, 14}, {0, 0}},       {{12, -18}, {1080, 1920}},
                          {{4, -2}, {600, 960}},      {{3, -1}, {540, 900}},    {{-100, 50}, {-5640, -2160}}};
    for (const Case& c : cases) {
        const Vector2 got = cam->WorldToCanvas(c.world);
        EXPECT_NEAR(got.x, c.canvas.x, 1e-3f);
        EXPECT_NEAR(got.y, c.canvas.y, 1e-3f);
        const Vector2 back = cam->CanvasToWorld(got);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
    // The rectangle starts at its lowest corner in world terms: 3 - 9 = -6 and -2 - 16 = -18. Its
    // far edges are therefore x = 12 and y = 14, which the two point checks below straddle.
    const Rect v = cam->ViewRect();
    EXPECT_FLOAT_EQ(v.x, -6);
    EXPECT_FLOAT_EQ(v.y, -18);
    EXPECT_FLOAT_EQ(v.width, 18);
    EXPECT_FLOAT_EQ(v.height, 32);
    EXPECT_TRUE(cam->IsVisible(Vector2{11.9f, 13.9f}));
    EXPECT_FALSE(cam->IsVisible(Vector2{12.1f, 0}));
}

TEST_F(CameraTest, ShakeFadesAndReturnsToRest) {
    cam->transform().SetPosition({1, 1});
    Step();
    cam->Shake(0.5f, 0.2f, 21, 5.0f, true);
    float early = 0, late = 0;
    bool moved = false;
    for (int i = 0; i < 30; ++i) {  // 0.5 s at 60 frames
        Step();
        const float m = cam->shakeOffset().magnitude();
        EXPECT_LE(m, 0.2f + 1e-4f);
        // Peaks over the first six and last six frames are compared, since the offset of a single
        // frame could happen to be small at either end.
        if (i < 6) early = std::max(early, m);
        if (i >= 24) late = std::max(late, m);
        moved = moved || m > 0.02f;
        // The transform never shakes; only the view does.
        EXPECT_EQ(cam->transform().position(), Vector2(1, 1));
    }
    EXPECT_TRUE(moved);
    EXPECT_LT(late, early);
    // Two more frames carry the time past 0.5 s, after which the offset must be exactly zero, not
    // merely small.
    Step(2);
    EXPECT_FALSE(cam->isShaking());
    EXPECT_EQ(cam->shakeOffset(), Vector2());
    EXPECT_EQ(cam->ViewCenter(), Vector2(1, 1));
}

TEST_F(CameraTest, ShakeStopsWithGameTime) {
    cam->Shake(0.3f, 0.5f);
    Step(3);
    Time::SetTimeScale(0.0f);
    const Vector2 held = cam->shakeOffset();
    // Sixty frames would be a full second, far more than the 0.25 s the shake has left after its
    // first three frames, so it could not survive if it ran on unscaled time.
    Step(60);
    EXPECT_EQ(cam->shakeOffset(), held);
    EXPECT_TRUE(cam->isShaking());
    Time::SetTimeScale(1.0f);
    // Twenty frames are about 0.33 s, enough to use up the remaining 0.25 s.
    Step(20);
    EXPECT_FALSE(cam->isShaking());
}

TEST_F(CameraTest, FollowsItsTargetHardOrSmoothly) {
    GameObject* player = GameObject::Create("player");
    player->transform().SetPosition({5, 7});
    cam->Follow(player, false);
    cam->followOffset = {0, 1};
    Step();
    EXPECT_EQ(cam->transform().position(), Vector2(5, 8));

    cam->smoothFollow = true;
    player->transform().SetPosition({15, 8});
    // The goal is now (15, 9). One smooth step must cover a visible part of the 10 units in x
    // without arriving, and two seconds must bring it within 0.01.
    Step();
    const float firstStep = cam->transform().position().x - 5;
    EXPECT_GT(firstStep, 0.5f);
    EXPECT_LT(firstStep, 10.0f);
    StepSeconds(2.0);
    EXPECT_NEAR(cam->transform().position().x, 15, 1e-2f);

    GameObject::Destroy(player);
    // The frame after the destruction passes before the position is recorded, so the check is that
    // the camera then rests where it is.
    Step();
    const Vector2 stay = cam->transform().position();
    Step(5);
    EXPECT_EQ(cam->transform().position(), stay);
}

TEST_F(CameraTest, TheMainCameraIsTheOneTaggedSo) {
    GameObject* other = GameObject::Create("Other");
    Camera* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    cam->gameObject()->SetActive(false);
    // With the tagged camera inactive, the lookup falls back to an active untagged one, and gives
    // null once none is active. Both changes show without a frame in between.
    EXPECT_EQ(Camera::main(), second);
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
}  // namespace
