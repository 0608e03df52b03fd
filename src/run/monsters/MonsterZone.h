#pragma once
// One tile of the map's ground, made as the player walks: whenever the player enters a zone for the first
// time, the zones around it (a 3 x 3 block on a grid of 21.6 x 38.4 units) are made where none exist yet. A
// new zone may hold a spawner with its elite, heal and forge items, a reward box and a scatter of resting
// experience stones; the zone the run starts in holds nothing. A zone more than 150 units from the player
// goes, with everything under it, at its next check (every 20 s).
//
// Zones sit on the zone layer (point queries find them) with a trigger of the tile's size.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Routine.h"

class Collider2D;

class MonsterZone : public Component {
public:
    bool isEnter = false;  // the player has entered
    bool isFirst = false;  // the zone the run starts in (template value)
    Prefab healItem;
    Prefab forgeItem;
    Prefab rewardBox;
    int layer = 0;  // mask of the zone layer

    // The grid: neighbour offsets and the half size of the area GetRandomPos draws from.
    static constexpr float kStepX = 21.6f;
    static constexpr float kStepY = 38.4f;

    // Makes the missing neighbours (and finds the zone itself at its own point).
    void CheckOtherZone();
    void SpawnOtherZone(Vector2 pos);
    // A random point of the zone: x within 21.4 of its centre, y within 38.4.
    Vector2 GetRandomPos() const;
    void SpawnMonster();
    void SpawnHealItem();
    void SpawnForgeItem();
    void SpawnRewardBox();
    void SpawnExpStone();
    void EnterZone() { CheckOtherZone(); }
    Routine CheckDeleteZone();

    // The zone template the map generator places, with the values of data/zones.json.
    static Prefab MakeTemplate(bool first = false);

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
};
