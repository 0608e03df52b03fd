/*
 * Ends a flying bomb on a timer and hands its damage and its shooter on to the explosion that
 * takes its place.
 */
#include "run/bosses/EnemyTimeBoom.h"


void EnemyTimeBoom::Start() { Invoke([this] { Baaam(); }, boomTime); }

void EnemyTimeBoom::Baaam() {
    if (Boom) {
        if (GameObject* boom = GameObject::Instantiate(Boom, transform().position())) {
            if (auto* a = boom->GetComponent<Arrow>()) {
                a->damage = damage;
                a->firedBy = firedBy;
            }
            GameObject::Destroy(boom, boomLife);
        }
    }
    GameObject::Destroy(gameObject());
}
