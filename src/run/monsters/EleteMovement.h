#pragma once
// The elite of a monster zone: walks at the player, holds its ground while the player is within `radius`,
// and walks back to its spawner (5 s, ignoring the player) when led more than the spawner box's width + 10
// away. Back at the spawner it is dormant again until hit or until the player comes near.

#include "run/monsters/BasicMovement.h"
#include "platform/tween/Tween.h"

class EleteMovement : public BasicMovement {
public:
    bool isGoback = false;  // walking back to its spawner

    void Initializing(Monster& m) override;
    void MoveToPlayer() override;
    // Starts a 5-second linear move of the monster to its spawner's position; each call restarts it from
    // where the elite is.
    void GoBackSpawner();

private:
    Tween goBack_;  // the walk back in progress (a weak handle)
};
