/*
 * Pays out a box once and then plays it away. OpenBox shuts the box against a second opening,
 * gives coins and gold, and then takes one of two paths: equipment pieces only, or run items
 * followed by three independent rolls whose odds come from Chances. Every item goes through Drop,
 * which makes an ItemObject at the box's place and hands it the item. The box destroys itself only
 * when the fade has ended.
 */
#include "run/monsters/RewardBox.h"

#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "equipment/Material_Item.h"
#include "platform/core/Random.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenShortcuts.h"
#include "run/player/CoinMagnet.h"
#include "run/player/ItemObject.h"
#include "run/runitems/ItemSelectManager.h"
#include "shell/GameController.h"
#include "run/RunSeams.h"
#include "run/RunTally.h"
#include "run/StageController.h"

#include <algorithm>
#include <cmath>

void RewardBox::Start() { col = GetComponent<Collider2D>(); }

void RewardBox::OnTriggerEnter2D(Collider2D& other) {
    if (other.CompareTag("Player")) OpenBox();
}

// With n = 1, e = 2 and c = 1 on a proper dungeon, e becomes 5 and the chances are 1/10, 1/6 and
// 1/3; otherwise they are 1/7, 1/5 and 1/5. The halving of e is an integer division, so 5 counts
// as 2. Nothing is capped: a large n can pass 1, which makes the roll a sure hit, and n = 0 gives
// no extras.
RewardBox::ExtraChances RewardBox::Chances(int n, int e, int c, bool isRightDPS) {
    ExtraChances x;
    const float nf = static_cast<float>(n);
    e += isRightDPS ? 3 : 0;  // a proper dungeon counts as three pieces found already
    x.equipment = nf / static_cast<float>(e + 5);
    x.scroll = nf / static_cast<float>(e / 2 + 4);
    x.conversion = nf / static_cast<float>(c + 2 + (isRightDPS ? 0 : 2));
    return x;
}

// Stage 0 gives 0.05, stage 1 gives 0.1, and from stage 2 on it stays at 0.2.
float RewardBox::FusionChance(int stageId) { return std::clamp(0.1f * static_cast<float>(stageId), 0.05f, 0.2f); }

// Does nothing for a null item or without an item template, so callers may pass a failed fetch
// straight in.
void RewardBox::Drop(const std::shared_ptr<Item>& item, bool isReal) {
    if (!item || !itemObject) return;
    GameObject* o = GameObject::Instantiate(itemObject, transform().position());
    if (auto* drop = o ? o->GetComponent<ItemObject>() : nullptr) drop->SetItem(item, isReal);
}

void RewardBox::OpenBox() {
    if (opened_) return;
    opened_ = true;
    // Start may not have run yet when the box is opened, so the collider is looked up again here.
    if (!col) col = GetComponent<Collider2D>();
    if (col) col->SetEnabled(false);
    ++RunTally::rewardBoxesOpened;

    const Mapset& map = StageController::RunMap();
    RunSeams::IngameSfx(13);
    if (coin)
        for (int i = 0; i < 10; ++i) GameObject::Instantiate(coin, transform().position());
    // A maxMoney of 600 gives between 20 and 30 gold.
    const float gold = Random::Range(map.maxMoney / 30.0f, map.maxMoney / 20.0f);
    if (GameController::instance) GameController::instance->GetMoney(gold);
    RunTally::goldFound += gold;

    ItemSelectManager* items = ItemSelectManager::instance.Get();
    if (isRealItem) {
        for (int i = 0; i < itemDropNum; ++i) Drop(DataManager::FetchEquipmentByRank(0), true);
    } else {
        for (int i = 0; i < itemDropNum; ++i)
            if (items) Drop(items->GetRandomItem(), false);
        // Without an ItemSelectManager no run items drop and both counts are 0, but the three
        // extra rolls still take place.
        const int e = items ? items->GetEquipCount() : 0;
        const int c = items ? items->GetConvertCount() : 0;
        const ExtraChances x = Chances(itemDropNum, e, c, map.isRightDPS);
        if (Random::value() < x.equipment) {
            if (auto piece = DataManager::FetchEquipmentByRank(0)) {
                if (Random::value() < FusionChance(map.stageId)) {
                    // This second roll is reached only when the single fusion failed. Stage 3 has
                    // 0.02 here, stage 4 has 0.04 and stage 5 has 0.08, so at stage 3 two fusions
                    // happen in 0.8 x 0.02 = 1.6% of the pieces.
                    piece->FusionUp(false);
                } else if (map.stageId > 2 && Random::value() < std::pow(2.0f, static_cast<float>(map.stageId - 2)) * 0.01f) {
                    piece->FusionUp(false);
                    piece->FusionUp(false);
                }
                Drop(piece, true);
            }
        }
        if (Random::value() < x.scroll) {
            if (auto scroll = DataManager::GetRandomScroll()) {
                const int lo = map.stageId / 2 + 1;
                const int hi = static_cast<int>(std::ceil(1.5f * static_cast<float>(map.stageId))) + 1;
                // The upper end of an integer Range is left out: stage 3 has lo = 2 and hi = 6,
                // giving 2 to 5 scrolls. At stage 0 both ends are 1, and the test avoids drawing
                // from an empty range.
                scroll->num = hi > lo ? Random::Range(lo, hi) : lo;
                Drop(scroll, true);
            }
        }
        if (Random::value() < x.conversion) {
            if (auto stone = DataManager::FetchMaterialById(200)) {
                stone->num = Random::Range(2, 6);
                Drop(stone, true);
            }
        }
    }
    // The opening: the lid jumps and the box fades, then it goes.
    DOPunchScale(transform(), {0.35f, 0.35f}, 0.4f, 2, 0.5f);
    // The fade waits 0.2 s and lasts 0.5 s, so it outlasts the 0.4 s punch. A box without a sprite
    // has nothing to fade and goes at once.
    if (auto* sr = GetComponent<SpriteRenderer>())
        Tween::To([sr] { return sr->alpha(); }, [sr](float a) { sr->SetAlpha(a); }, 0.0f, 0.5f)
            .SetTarget(gameObject())
            .SetDelay(0.2f)
            .OnComplete([this] { DestroyObj(); });
    else
        DestroyObj();
}

void RewardBox::DestroyObj() { GameObject::Destroy(gameObject()); }

Prefab RewardBox::MakeTemplate(bool isReal, int drops) {
    return Prefab{"RewardBox", [isReal, drops](GameObject& go) {
                      go.layer = LayerMask::NameToLayer("Pickup");
                      auto* sr = go.AddComponent<SpriteRenderer>();
                      sr->SetSprite(isReal ? "Images/Pickups/RewardBoxGold" : "Images/Pickups/RewardBox");
                      sr->sortingLayer = SpriteRenderer::kLayerGround;
                      sr->sortingOrder = 5;
                      go.AddComponent<CircleCollider2D>(0.6f)->SetIsTrigger(true);
                      auto* box = go.AddComponent<RewardBox>();
                      box->isRealItem = isReal;
                      box->itemDropNum = drops;
                      box->itemObject = ItemObject::MakeTemplate();
                      box->coin = CoinMagnet::MakeTemplate();
                  }};
}
