/*
 * Grows the map as the player walks and fills each new tile with pickups and at most one spawner.
 * Start makes the rolls for an ordinary zone, while the first zone only asks for its neighbours;
 * later growth comes from the player entering a zone's trigger. No grid is stored: CheckOtherZone
 * asks physics whether a "Zone" collider lies at a grid point and hands the empty points to the
 * MapGenerator. The layer and collider set in MakeTemplate are therefore what keeps a tile from
 * being made twice.
 */
#include "run/monsters/MonsterZone.h"

#include "run/monsters/ForgeItem.h"
#include "run/monsters/MonsterSpawner.h"
#include "run/monsters/RewardBox.h"
#include "run/monsters/ZoneTuning.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "run/player/ExpStone.h"
#include "run/player/HealthOrb.h"
#include "run/player/PlayerController.h"
#include "run/runitems/ItemSelectManager.h"
#include "run/MapGenerator.h"
#include "run/RunTally.h"

void MonsterZone::Start() {
    layer = LayerMask::GetMask("Zone");
    if (isFirst) {
        CheckOtherZone();
        return;
    }
    if (Random::value() < 0.3f) SpawnMonster();
    // Three separate tries at 0.2 leave about half the zones without one (0.8 x 0.8 x 0.8 =
    // 0.512). The twelve stone tries at 0.8 below give 9.6 stones on average.
    for (int i = 0; i < 3; ++i)
        if (Random::value() < 0.2f) SpawnHealItem();
    if (Random::value() < 0.2f) SpawnForgeItem();
    if (Random::value() < 0.05f) SpawnRewardBox();
    for (int i = 0; i < 12; ++i)
        if (Random::value() < 0.8f) SpawnExpStone();
    StartCoroutine(CheckDeleteZone());
}

void MonsterZone::OnTriggerEnter2D(Collider2D& other) {
    if (isEnter || !other.CompareTag("Player")) return;
    // Set before the neighbours are made, so coming back neither counts the zone again nor repeats
    // the nine point queries.
    isEnter = true;
    ++RunTally::zonesEntered;
    CheckOtherZone();
}

void MonsterZone::CheckOtherZone() {
    const Vector2 c = transform().position();
    const int mask = LayerMask::GetMask("Zone");
    for (int i = -1; i <= 1; ++i) {
        for (int j = 1; j >= -1; --j) {
            // From a centre of (21.6, 38.4), i = -1 and j = 1 give (0, 76.8).
            const Vector2 p{c.x + kStepX * static_cast<float>(i), c.y + kStepY * static_cast<float>(j)};
            if (!Physics2D::OverlapPoint(p, mask)) SpawnOtherZone(p);
        }
    }
}

void MonsterZone::SpawnOtherZone(Vector2 pos) {
    if (MapGenerator* map = MapGenerator::instance.Get()) map->GenerateMonsterZone(pos.x, pos.y);
}

Vector2 MonsterZone::GetRandomPos() const {
    const Vector2 c = transform().position();
    // Drawn in this order: x, then y.
    const float x = c.x + Random::Range(-21.4f, 21.4f);
    const float y = c.y + Random::Range(-38.4f, 38.4f);
    return {x, y};
}

void MonsterZone::SpawnMonster() {
    MapGenerator* map = MapGenerator::instance.Get();
    if (!map) return;
    const Prefab& t = map->GetRandomSpawner();
    if (!t) return;
    GameObject* obj = GameObject::Instantiate(t, transform().position(), &transform());
    auto* s = obj ? obj->GetComponent<MonsterSpawner>() : nullptr;
    if (!s) return;
    s->MoveTo(GetRandomPos());
    // A first spot with a count below 2 is kept. Otherwise up to 15 new spots are drawn and the
    // first with a count of exactly 1 wins; when none does, the spawner is removed and the zone
    // has no monster camp.
    if (s->CheckOtherSpawner() < 2) return;
    for (int i = 0; i < 15; ++i) {
        s->MoveTo(GetRandomPos());
        if (s->CheckOtherSpawner() == 1) return;
    }
    s->RemoveSpawnerImmediately();
}

void MonsterZone::SpawnHealItem() {
    if (healItem) GameObject::Instantiate(healItem, GetRandomPos(), &transform());
}

void MonsterZone::SpawnForgeItem() {
    if (forgeItem) GameObject::Instantiate(forgeItem, GetRandomPos(), &transform());
}

void MonsterZone::SpawnRewardBox() {
    if (rewardBox) GameObject::Instantiate(rewardBox, GetRandomPos(), &transform());
}

void MonsterZone::SpawnExpStone() {
    const Vector2 p = GetRandomPos();
    if (ItemSelectManager* items = ItemSelectManager::instance.Get())
        items->DropExpStone(p, true);
    else
        ExpStone::Drop(p, true);
}

Routine MonsterZone::CheckDeleteZone() {
    for (;;) {
        const Vector2 d = PlayerController::Position() - transform().position();
        // The first check runs without waiting. Diagonal neighbours lie only about 44 units apart,
        // so a zone just made beside the player is well inside the limit. Without a player the
        // zone stays.
        if (PlayerController::instance && d.magnitude() > 150.0f) {
            GameObject::Destroy(gameObject());
            co_return;
        }
        co_await WaitForSeconds(20.0f);
    }
}

Prefab MonsterZone::MakeTemplate(bool first) {
    return Prefab{"MonsterZone", [first](GameObject& go) {
                      const ZoneTuning& t = ZoneTuning::Get();
                      go.layer = LayerMask::NameToLayer("Zone");
                      go.AddComponent<BoxCollider2D>(Vector2(t.zoneWidth, t.zoneHeight))->SetIsTrigger(true);
                      auto* z = go.AddComponent<MonsterZone>();
                      z->isFirst = first;
                      z->healItem = HealthOrb::MakeTemplate();
                      z->forgeItem = ForgeItem::MakeTemplate();
                      z->rewardBox = RewardBox::MakeTemplate(t.zoneBoxIsReal, t.zoneBoxDrops);
                  }};
}
