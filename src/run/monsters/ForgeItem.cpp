/*
 * Turns the player's touch into scrolls and builds the template for such items. The trigger leads
 * to Collect, which draws one scroll kind, passes it to the addInvenItem hook, plays a sound and
 * destroys the object.
 */
#include "run/monsters/ForgeItem.h"

#include "equipment/DataManager.h"
#include "equipment/Material_Item.h"
#include "run/monsters/ZoneTuning.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/SpriteRenderer.h"
#include "run/RunSeams.h"

void ForgeItem::OnTriggerEnter2D(Collider2D& other) {
    if (other.CompareTag("Player")) Collect();
}

void ForgeItem::Collect() {
    if (used_) return;
    // Set before the hand-over, so another contact while the object still exists gives nothing
    // more.
    used_ = true;
    // If no scroll is drawn or no hook is connected, nothing is handed over, yet the item is still
    // used up.
    if (auto scroll = DataManager::GetRandomScroll()) {
        scroll->num = scrolls;
        if (auto& add = RunSeams::Get().addInvenItem) add(scroll);
    }
    RunSeams::IngameSfx(13);
    GameObject::Destroy(gameObject());
}

Prefab ForgeItem::MakeTemplate() {
    return Prefab{"ForgeItem", [](GameObject& go) {
                      go.layer = LayerMask::NameToLayer("Pickup");
                      auto* sr = go.AddComponent<SpriteRenderer>();
                      sr->SetSprite("Images/Pickups/Forge");
                      sr->sortingLayer = SpriteRenderer::kLayerGround;
                      sr->sortingOrder = 4;
                      go.AddComponent<CircleCollider2D>(0.5f)->SetIsTrigger(true);
                      go.AddComponent<ForgeItem>()->scrolls = ZoneTuning::Get().forgeScrolls;
                  }};
}
