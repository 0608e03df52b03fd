#include "run/RunTally.h"

#include "run/monsters/Monster.h"

void RunTally::Reset() {
    enemyShots = 0;
    zonesEntered = 0;
    elitesKilled = 0;
    rewardBoxesOpened = 0;
    goldFound = 0;
    boss = Boss{};
}

void RunTally::CountShot(const Monster* shooter) {
    ++enemyShots;
    if (shooter && boss.monster.Get() == shooter) ++boss.shots;
}
