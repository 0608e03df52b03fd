/*
 * A spot on the map that opens the trader when the player walks onto it, then removes itself. It
 * also disappears once the player is too far away. MakeTemplate builds the object, including the
 * trigger collider that OnTriggerEnter2D depends on.
 */
#include "run/runitems/TradingSpot.h"

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/SpriteRenderer.h"
#include "run/player/PlayerController.h"
#include "run/runitems/ItemSelectManager.h"
#include "run/runitems/TradingManager.h"
#include "run/RunTuning.h"

void TradingSpot::OnTriggerEnter2D(Collider2D& other) {
    if (used_ || !other.CompareTag("Player")) return;
    ItemSelectManager* items = ItemSelectManager::instance.Get();
    TradingManager* trader = items ? items->trading.trader.Get() : nullptr;
    // Returning before used_ is set keeps the spot usable, so a later entry can still open the
    // trader.
    if (!trader || trader->IsOpen()) return;
    // Set before the trader opens, so another contact with this spot cannot open it twice.
    used_ = true;
    trader->OpenTrading();
    GameObject::Destroy(gameObject());
}

void TradingSpot::Update() {
    if (!PlayerController::instance) return;
    const Vector2 d = transform().position() - PlayerController::Position();
    // Compares squares to avoid a root: at a limit of 10, an offset of (8, 7) gives 113 > 100 and
    // removes the spot.
    if (d.sqrMagnitude() > removeDistance * removeDistance) GameObject::Destroy(gameObject());
}

Prefab TradingSpot::MakeTemplate() {
    return Prefab{"TradingSpot", [](GameObject& go) {
                      const RunTuning& t = RunTuning::Get();
                      go.layer = LayerMask::NameToLayer("Pickup");
                      auto* sr = go.AddComponent<SpriteRenderer>();
                      sr->SetSprite("Images/Skills/TradingSpot");
                      sr->SetSize({2.4f, 2.4f});
                      sr->sortingLayer = SpriteRenderer::kLayerGround;
                      sr->sortingOrder = 5;
                      auto* col = go.AddComponent<CircleCollider2D>(t.tradingSpotRadius);
                      col->SetIsTrigger(true);
                      auto* spot = go.AddComponent<TradingSpot>();
                      spot->removeDistance = t.tradingSpotRemoveDistance;
                  }};
}
