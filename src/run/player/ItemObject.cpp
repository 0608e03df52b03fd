/*
 * Carries an item in the world and hands it over through a RunSeams hook when the player touches
 * it. SetItem stores the item and its kind; GetItem later reads isRealItem to choose between the
 * inventory hook and the run item hook, then destroys the drop. The template starts with a default
 * picture and its highlight off, and SetItem adapts them to the item. A JumpObject on the same
 * object keeps the collider off during the jump, so touch cannot reach GetItem before that ends.
 */
#include "run/player/ItemObject.h"

#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/SpriteRenderer.h"
#include "run/player/JumpObject.h"
#include "equipment/Item.h"
#include "run/RunSeams.h"
#include "run/RunTuning.h"

namespace {
bool IsPlayer(Collider2D& other) { return other.CompareTag("Player"); }
void ShowPicture(const Ref<SpriteRenderer>& r, const std::string& path) {
    if (r && !path.empty()) r->SetSprite(path);
}
}  // namespace

void ItemObject::SetItem(std::shared_ptr<Item> tem, bool isReal) {
    if (!render) render = GetComponent<SpriteRenderer>();
    isRealItem = isReal;
    itemInfo = std::move(tem);
    // A null item or an empty sprite path leaves the template's picture in place.
    ShowPicture(render, itemInfo ? itemInfo->sprite : std::string());
    if (isRealItem && realTemEffect) realTemEffect->SetActive(true);
}

void ItemObject::OnTriggerEnter2D(Collider2D& other) {
    if (IsPlayer(other)) GetItem();
}

void ItemObject::GetItem() {
    if (taken_) return;
    taken_ = true;
    // Either hook may be unset; the item is then not handed over, but the drop still goes.
    if (isRealItem) {
        GetItemReal();
    } else if (auto& grant = RunSeams::Get().grantRunItem) {
        grant(itemInfo);
    }
    GameObject::Destroy(gameObject());
}

void ItemObject::GetItemReal() {
    if (auto& add = RunSeams::Get().addInvenItem) add(itemInfo);
}

Prefab ItemObject::MakeTemplate() {
    return Prefab{"ItemDrop", [](GameObject& go) {
                      const RunTuning& t = RunTuning::Get();
                      go.layer = LayerMask::NameToLayer("Pickup");
                      auto* sr = go.AddComponent<SpriteRenderer>();
                      sr->SetSprite("Images/Pickups/RuneDrop");
                      sr->sortingLayer = SpriteRenderer::kLayerGround;
                      GameObject* glow = GameObject::Create("RealItemGlow", &go.transform());
                      auto* glowSprite = glow->AddComponent<SpriteRenderer>();
                      glowSprite->SetSprite("Images/Fx/Glow");
                      glowSprite->sortingLayer = SpriteRenderer::kLayerGround;
                      glowSprite->sortingOrder = -1;
                      glow->SetActive(false);
                      // Added ahead of the JumpObject, whose Awake looks for a collider to switch
                      // off.
                      go.AddComponent<CircleCollider2D>(t.pickupRadius)->SetIsTrigger(true);
                      auto* jump = go.AddComponent<JumpObject>();
                      jump->jumpRadius = t.jumpObjectJumpRadius;
                      jump->isMoving = t.jumpObjectIsMoving;
                      jump->isFixed = t.jumpObjectIsFixed;
                      auto* drop = go.AddComponent<ItemObject>();
                      drop->render = sr;
                      drop->realTemEffect = glow;
                  }};
}
