#pragma once
// The monster test screen with enemy fire: the pools "EnemyFire" and "BossFire" registered from the game's
// templates, the run's tallies cleared, and helpers that build shots and bosses and read what flies.

#include "run/bosses/Arrow.h"
#include "run/bosses/ArrowTemplates.h"
#include "run/monsters/MonsterFixture.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/RunTally.h"

#include <cmath>
#include <vector>

class EnemyFireFixture : public MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        ArrowTemplates::RegisterPools();
        RunTally::Reset();
    }

    // The test character gets a body, so shots can touch it; it takes hits (no invulnerability, no
    // defence, no dodging).
    void PlayerTakesHits() {
        GameObject* go = player->gameObject();
        if (!go->GetComponent<Rigidbody2D>()) {
            auto* rb = go->AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
            rb->SetMass(1000);
            rb->SetSleepingAllowed(false);
            go->AddComponent<CircleCollider2D>(0.4f);
        }
        player->superArmor = false;
        player->playerStatus.defend = 0;
        player->playerStatus.evasion = 0;
    }

    // A one-off shot of the game's "EnemyFire" look at `at`, turned `rotation` degrees.
    Arrow* MakeShot(Vector2 at, float rotation, float speed = 5.0f) {
        GameObject* o = GameObject::Instantiate(ArrowTemplates::Fragment(), at, nullptr, rotation);
        Arrow* a = o->GetComponent<Arrow>();
        a->arrivalSpeed = speed;
        a->move = true;
        return a;
    }

    // Every live enemy shot (any kind) in the scene.
    static std::vector<Arrow*> LiveShots() { return Arrow::InCircle({0, 0}, 10000.0f); }

    // An angle brought into [0, 360).
    static float Wrap(float degrees) {
        float a = std::fmod(degrees, 360.0f);
        if (a < 0) a += 360.0f;
        if (a >= 359.995f) a = 0;
        return a;
    }
};
