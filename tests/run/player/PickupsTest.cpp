// Pickups: experience stones that jump away and home back, resting stones, coins, health orbs, jump objects
// and item drops, collected by the character's body.

#include "equipment/Material_Item.h"
#include "platform/physics/CircleCollider2D.h"
#include "run/player/CoinMagnet.h"
#include "run/player/ExpStone.h"
#include "run/player/HealthOrb.h"
#include "run/player/ItemObject.h"
#include "run/player/JumpObject.h"
#include "support/RunFixture.h"

// Drops pickups around a character, advances simulated time with Run or Step, and checks what was
// credited: experience, money, health or items. A collected pickup disappears, so the tests hold a
// Ref and read false from it as "gone" instead of touching a raw pointer. Two routes lead to
// collection, touching the character's collider and homing in after a jump, and the chosen
// positions and run lengths separate the two.
class PickupsTest : public RunFixture {
protected:
    // The character as the run places it (body and collider), at `at`.
    PlayerController* MakeBodiedPlayer(Vector2 at = {}) {
        GameObject* go = GameObject::Instantiate(PlayerController::MakeTemplate(), at);
        return go->GetComponent<PlayerController>();
    }
    // A pickup object with a trigger circle and the component T.
    template <class T>
    T* MakePickup(Vector2 at, bool trigger = true) {
        GameObject* go = GameObject::Create("Pickup");
        go->transform().SetPosition(at);
        // The collider goes on before T, so that T can find it as it is added; the JumpObject test
        // expects col to be set and already disabled straight after this call.
        auto* col = go->AddComponent<CircleCollider2D>(0.4f);
        col->SetIsTrigger(trigger);
        return go->AddComponent<T>();
    }
};

TEST_F(PickupsTest, ADroppedStoneJumpsAwayThenHomesBackAndIsCollected) {
    PlayerController* p = MakePlayer();
    // Starting 0.1 units from the character, the stone jumps 2 units further out, which gives the
    // farthest distance of 2.1.
    ExpStone* stone = ExpStone::Drop({0.1f, 0.0f});
    ASSERT_NE(stone, nullptr);
    Ref<ExpStone> ref(stone);
    float farthest = 0;
    double collectedAt = -1;
    const double start = Time::time();
    // Stops at the first frame with experience; if none comes in 128 frames, collectedAt stays -1
    // and the timing check fails.
    for (int i = 0; i < 128 && collectedAt < 0; ++i) {
        Run(kRunFrame);
        if (ref) farthest = std::max(farthest, ref->transform().position().magnitude());
        if (p->currentExp > 0) collectedAt = Time::time() - start;
    }
    EXPECT_NEAR(farthest, 2.1f, 0.05f);
    EXPECT_FLOAT_EQ(p->currentExp, RunTuning{}.expStoneExp);
    // 0.4 s out, then 2.1 - 0.3 units back at 12 a second.
    EXPECT_NEAR(collectedAt, 0.4 + 1.8 / 12.0, 0.05);
    // Experience may be credited a step before the object is gone, so one more step passes before
    // the Ref is checked.
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(PickupsTest, ARestingStoneWaitsUntilCalledOrTouched) {
    PlayerController* p = MakeBodiedPlayer();
    ExpStone* stone = ExpStone::Drop({3.0f, 0.0f}, /*isStop=*/true);
    Ref<ExpStone> ref(stone);
    Run(3.0);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->transform().position(), Vector2(3.0f, 0.0f));
    EXPECT_FLOAT_EQ(p->currentExp, 0);
    ref->MoveToPlayer();
    // Homing at 12 units a second covers the 3 units in about 0.25 s, half the time allowed.
    Run(0.5);
    EXPECT_FALSE(ref);
    EXPECT_FLOAT_EQ(p->currentExp, RunTuning{}.expStoneExp);

    // Walking onto one collects it.
    ExpStone* second = ExpStone::Drop({0.0f, 0.0f}, true);
    // This stone rests too and is not called, so only contact with the character's collider can
    // collect it.
    Ref<ExpStone> secondRef(second);
    Run(0.1);
    EXPECT_FALSE(secondRef);
    EXPECT_FLOAT_EQ(p->currentExp, 2 * RunTuning{}.expStoneExp);
}

TEST_F(PickupsTest, ACoinTouchedMidJumpPaysTenGoldAtOnce) {
    MakeBodiedPlayer();
    auto* coin = MakePickup<CoinMagnet>({0.2f, 0.0f});
    coin->jumpRadius = 0;  // stays on the character during its jump
    Ref<CoinMagnet> ref(coin);
    // Far shorter than the 1.5 s before homing starts, so the gold can only come from the touch.
    Run(0.2);
    EXPECT_FALSE(ref);
    EXPECT_FLOAT_EQ(DataManager::playerData.money, 10.0f);
}

TEST_F(PickupsTest, ACoinHomesInAfterItsJump) {
    MakeBodiedPlayer();
    auto* coin = MakePickup<CoinMagnet>({6.0f, 0.0f});
    coin->jumpRadius = 0;
    Ref<CoinMagnet> ref(coin);
    // Ends 0.1 s before homing starts, and with no jump radius the coin must still be exactly
    // where it was placed.
    Run(1.4);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->moveForPlayer);
    EXPECT_NEAR(ref->transform().position().x, 6.0f, 1e-4);
    Run(0.6);  // 1.5 s: homing at 20 units a second covers the 6 units in 0.3 s
    EXPECT_FALSE(ref);
    EXPECT_FLOAT_EQ(DataManager::playerData.money, 10.0f);
}

TEST_F(PickupsTest, AHealthOrbAtFullHealthHealsNothingAndIsStillConsumed) {
    PlayerController* p = MakeBodiedPlayer();
    auto* orb = MakePickup<HealthOrb>({0.3f, 0.0f});
    Ref<HealthOrb> ref(orb);
    Run(0.1);
    EXPECT_FALSE(ref);
    EXPECT_FLOAT_EQ(p->playerStatus.currentHealth, p->playerStatus.maxHealth);

    p->playerStatus.currentHealth = 10;
    MakePickup<HealthOrb>({0.0f, 0.3f});
    Run(0.1);
    // An orb restores 15 % of the maximum of 50 without rounding: 10 + 7.5 = 17.5.
    EXPECT_FLOAT_EQ(p->playerStatus.currentHealth, 10 + 50 * 0.15f);
}

TEST_F(PickupsTest, AJumpObjectThatDoesNotMoveBecomesTouchableAfterItsJump) {
    auto* jump = MakePickup<JumpObject>({5.0f, 5.0f});
    // With isMoving off the object stays where it lands instead of homing in; the jump and the
    // delayed collider remain.
    jump->isMoving = false;
    jump->jumpRadius = 1.0f;
    Ref<JumpObject> ref(jump);
    ASSERT_NE(jump->col, nullptr);
    EXPECT_FALSE(jump->col->enabled());
    MakePlayer();
    // The jump ends at 1.5 s: the collider is still off at 1.45 s and on at 1.55 s.
    Run(1.45);
    EXPECT_FALSE(ref->col->enabled());
    const Vector2 landed = ref->transform().position();
    EXPECT_LE(std::fabs(landed.x - 5.0f), 1.0f);
    EXPECT_LE(std::fabs(landed.y - 5.0f), 1.0f);
    Run(0.1);
    EXPECT_TRUE(ref->col->enabled());
    EXPECT_FALSE(ref->moveForPlayer);
    Run(2.0);
    EXPECT_EQ(ref->transform().position(), landed);
}

TEST_F(PickupsTest, ItemDropsGoToTheInventoryOrGrantTheRune) {
    std::vector<std::shared_ptr<Item>> granted;
    // Stands in for the run's rune handling and must be in place before the rune is touched.
    RunSeams::Get().grantRunItem = [&](const std::shared_ptr<Item>& item) { granted.push_back(item); };
    MakeBodiedPlayer();

    // A reward box's drop jumps out untouchable, then homes in and is picked up.
    auto real = std::make_shared<Material_Item>();
    real->id = 2;
    real->num = 3;
    GameObject* dropObj = GameObject::Instantiate(ItemObject::MakeTemplate(), {0.2f, 0.0f});
    dropObj->GetComponent<ItemObject>()->SetItem(real, true);
    EXPECT_TRUE(dropObj->transform().Find("RealItemGlow")->gameObject()->activeSelf());
    // The drop lies within reach of the character, yet mid-jump it must not be collected.
    Run(1.0);
    EXPECT_TRUE(RunSeams::Get().invenItems().empty());
    Run(1.5);
    const auto listed = RunSeams::Get().invenItems();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], real);

    auto rune = std::make_shared<Item>();
    rune->id = 9;
    auto* runeDrop = MakePickup<ItemObject>({0.0f, 0.2f});
    runeDrop->SetItem(rune, false);
    // Given false, SetItem leaves the drop touchable at once, so 0.1 s is enough, and the item
    // goes to grantRunItem instead of the inventory.
    Run(0.1);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0], rune);
    EXPECT_EQ(RunSeams::Get().invenItems().size(), 1u);
}

TEST_F(PickupsTest, AMonsterShotDownLeavesAStoneThatReachesTheCharacter) {
    PlayerController* p = MakeBodiedPlayer();
    int kills = 0;
    p->onKill.Add([&](Monster&) { ++kills; });
    MakeMonster({0, 5}, 1);  // one arrow kills it
    // Covers the whole chain: about 0.3 s of arrow flight over 5 units, 0.4 s of stone jump, then
    // under 0.6 s of homing from about 7 units out.
    Run(2.0);
    EXPECT_EQ(kills, 1);
    EXPECT_FLOAT_EQ(p->currentExp, RunTuning{}.expStoneExp);
}
