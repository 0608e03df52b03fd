/*
 * Heals the player by a percentage on the first touch and then removes the orb, the trigger
 * callback passing only objects tagged Player on to Collect.
 */
#include "run/player/HealthOrb.h"

#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/SpriteRenderer.h"
#include "run/player/PlayerController.h"
#include "run/RunTuning.h"

namespace {
bool IsPlayer(Collider2D& other) { return other.CompareTag("Player"); }
}  // namespace

void HealthOrb::OnTriggerEnter2D(Collider2D& other) {
    if (IsPlayer(other)) Collect();
}

void HealthOrb::Collect() {
    // Guards against a second contact reported before the object is gone, which would heal twice.
    if (used_) return;
    used_ = true;
    // With no player the heal is skipped, yet the orb is used up all the same.
    if (auto* p = PlayerController::instance.Get()) p->HealPer(healPercent);
    GameObject::Destroy(gameObject());
}

Prefab HealthOrb::MakeTemplate() {
    return Prefab{"HealthOrb", [](GameObject& go) {
                      go.layer = LayerMask::NameToLayer("Pickup");
                      auto* sr = go.AddComponent<SpriteRenderer>();
                      sr->SetSprite("Images/Pickups/HealthOrb");
                      sr->sortingLayer = SpriteRenderer::kLayerGround;
                      go.AddComponent<CircleCollider2D>(RunTuning::Get().pickupRadius)->SetIsTrigger(true);
                      go.AddComponent<HealthOrb>();
                  }};
}
