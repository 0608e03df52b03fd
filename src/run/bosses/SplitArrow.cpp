/*
 * Turns one projectile into a ring of fragments on its first contact with the player or a wall.
 * The contact handler filters by tag, Burst fires the ring through ShootArrow, and burst_ keeps a
 * second contact from firing another.
 */
#include "run/bosses/SplitArrow.h"

#include "run/bosses/Arrow.h"
#include "platform/physics/Collider2D.h"
#include "run/RunTally.h"

void SplitArrow::Start() { myArrow = GetComponent<Arrow>(); }

void SplitArrow::ShootArrow(float speed, float rotate) {
    if (!arrow) return;
    GameObject* o = GameObject::Instantiate(arrow, transform().position(), nullptr, rotate);
    Arrow* a = o ? o->GetComponent<Arrow>() : nullptr;
    if (!a) return;
    a->move = true;
    a->damage = myArrow ? myArrow->damage : 0.0f;
    a->arrivalSpeed = speed;
    a->transform().SetRotation(rotate);
    RunTally::CountShot(nullptr);
    if (myArrow) a->firedBy = myArrow->firedBy;
}

void SplitArrow::Burst() {
    if (burst_) return;
    burst_ = true;
    // Covers a burst that comes before Start has found the Arrow.
    if (!myArrow) myArrow = GetComponent<Arrow>();
    // A projectile flying at 5 gives fragments flying at 7.5.
    const float speed = myArrow ? myArrow->arrivalSpeed * 1.5f : 0.0f;
    for (int k = 0; k < kFragments; ++k) ShootArrow(speed, static_cast<float>(k) * 24.0f);
}

void SplitArrow::OnTriggerEnter2D(Collider2D& other) {
    if (burst_) return;
    const bool player = other.CompareTag("Player");
    if (!player && !other.CompareTag("Wall") && !other.CompareTag("SideWall")) return;
    Burst();
    if (player && myArrow) myArrow->OnTriggerEnter2D(other);
    GameObject::Destroy(gameObject());
}
