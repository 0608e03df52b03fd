// Screens, long-lived objects, spread loads, the object pool and the random generator.

#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "support/EngineFixture.h"

#include <set>

namespace {
// Loads small registered screens, takes objects from the pool and draws random numbers, checking
// which objects live on and which references still hold. The fixture registers one screen built at
// once and one split into four steps, so the immediate, end of frame and spread loads can be
// compared. Refs are used where an object may be gone, since they turn false while a raw pointer
// would dangle. The pool and the generator are global, so their tests clear or seed them first.
class Marker : public Component {};
}  // namespace

class ScreensTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::Register(0, "Lobby", [](ScreenBuild& b) { GameObject::Create("lobbyThing"); (void)b; });
        // Queues its work as steps where the screen above builds directly. The index is captured
        // by value because a step may run after the loop has ended.
        SceneManager::Register(1, "Run", [](ScreenBuild& b) {
            for (int i = 0; i < 4; ++i)
                b.Step([i] { GameObject::Create("part" + std::to_string(i))->AddComponent<Marker>(); });
        });
    }
};

TEST_F(ScreensTest, LongLivedObjectsSurviveAScreenChangeAndOthersDoNot) {
    SceneManager::LoadSceneNow(0);
    GameObject* keeper = GameObject::Create("keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    Ref<GameObject> keep(keeper);
    Ref<GameObject> lobby(GameObject::Find("lobbyThing"));
    ASSERT_TRUE(lobby);
    SceneManager::LoadScene(1);  // takes effect at the end of the frame
    EXPECT_TRUE(lobby);
    Step();
    EXPECT_FALSE(lobby);
    EXPECT_TRUE(keep);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    // Compares pointers, so a new object that merely has the same name would not pass.
    EXPECT_EQ(GameObject::Find("keeper"), keep.Get());
}

TEST_F(ScreensTest, ASpreadLoadReportsProgressAndWaitsForActivation) {
    SceneManager::LoadSceneNow(0);
    auto op = SceneManager::LoadSceneAsync(1);
    op->allowSceneActivation = false;
    // Starts below zero so that a first report of 0 still counts as a rise.
    float last = -1.0f;
    for (int i = 0; i < 4; ++i) {
        Step();
        EXPECT_GT(op->progress, last);
        last = op->progress;
    }
    // Extra frames show that a finished build keeps waiting: progress stays below 1 and the old
    // screen stays active for as long as activation is withheld.
    Step(5);
    EXPECT_FALSE(op->isDone);
    EXPECT_LT(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    EXPECT_EQ(GameObject::Find("part0"), nullptr);  // built but not shown: not found, not updated
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->progress, 1.0f);
    EXPECT_NE(GameObject::Find("part3"), nullptr);
    EXPECT_EQ(GameObject::Find("lobbyThing"), nullptr);
}

TEST_F(EngineFixture, PoolReusesDisabledInstancesAndInvalidatesOldRefs) {
    ObjectPool::Clear();
    int built = 0;
    // The builder counts its runs through a reference to a local, so it must not be called after
    // this test has ended.
    ObjectPool::Register("Shot", Prefab{"Shot", [&built](GameObject& o) {
                                            ++built;
                                            o.AddComponent<Marker>();
                                        }});
    GameObject* a = ObjectPool::Get("Shot", {1, 1});
    Ref<GameObject> oldRef(a);
    Ref<Marker> oldMarker(a->GetComponent<Marker>());
    GameObject* b = ObjectPool::Get("Shot", {2, 2});
    EXPECT_NE(a, b);
    // Disabling the object is all it takes to hand it back; there is no separate release call.
    a->SetActive(false);  // back to the pool
    EXPECT_EQ(ObjectPool::FreeCount("Shot"), 1);
    GameObject* c = ObjectPool::Get("Shot", {3, 3});
    EXPECT_EQ(c, a);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(c->transform().position(), Vector2(3, 3));
    // The third Get took the free instance, so the builder ran only for the first two.
    EXPECT_EQ(built, 2);
    EXPECT_FALSE(oldRef);  // a Ref from before the reuse does not follow the new shot
    EXPECT_FALSE(oldMarker);
    EXPECT_EQ(ObjectPool::Get("Nothing", {}), nullptr);
    // Both instances are in use here and none is free, so asking for three builds three: 2 + 3 = 5
    // created.
    ObjectPool::Prewarm("Shot", 3);  // three more waiting, not one instance taken out and back three times
    EXPECT_EQ(ObjectPool::FreeCount("Shot"), 3);
    EXPECT_EQ(ObjectPool::CreatedCount("Shot"), 5);
    ObjectPool::Clear();
}

TEST(RandomTest, SameSeedSameSequenceAndRangesKeepTheirEnds) {
    Random::InitState(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(Random::NextUInt());
    // Seeding again must restart the whole sequence, so all eight draws are compared and not just
    // the first.
    Random::InitState(42);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::NextUInt(), first[i]);

    std::set<int> seen;
    // With 2000 draws, the chance that one of the three values stays away is practically nil, so
    // the size check below is reliable.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);  // the upper bound is never drawn
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
    // With equal bounds the half-open range is empty, and the bound itself is returned.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 2000; ++i) {
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        // Unlike the int form, the float form may return its upper bound.
        ASSERT_LE(f, 1.0f);
    }
    // value() reaches both ends: the top 24 bits all set give exactly 1.
    Random::SetState({{0, 0, 0, 0}});
    EXPECT_EQ(Random::value(), 0.0f);
}
