/*
 * Collects plain totals that other parts of the run add to. Shots and hits go through CountShot
 * and NoteHurt, NameOf makes the labels that group damage by source, and Reset empties everything
 * before the next run.
 */
#include "run/RunTally.h"

#include "run/bosses/Arrow.h"
#include "run/monsters/Monster.h"

void RunTally::Reset() {
    enemyShots = 0;
    zonesEntered = 0;
    elitesKilled = 0;
    rewardBoxesOpened = 0;
    goldFound = 0;
    boss = Boss{};
    hurtBy.clear();
    lastHits.clear();
    pendingSource.clear();
}

void RunTally::CountShot(const Monster* shooter) {
    ++enemyShots;
    if (shooter && boss.monster.Get() == shooter) ++boss.shots;
}

void RunTally::CountShot(const Monster* shooter, Arrow* shot) {
    CountShot(shooter);
    if (shot) shot->firedBy = shooter ? "탄환: " + NameOf(*shooter) : std::string();
}

std::string RunTally::NameOf(const Monster& m) {
    std::string name = m.displayName.empty() ? std::string("?") : m.displayName;
    // The stage boss is told apart by identity, so only other spawner-owned bosses get the elite
    // suffix.
    if (m.isBoss && boss.monster.Get() != &m && m.mySpawner) name += " 엘리트";
    return name;
}

void RunTally::NoteHurt(const std::string& from, float taken, float at) {
    const std::string source = from.empty() ? std::string("기타") : from;
    RunTallyHurt& h = hurtBy[source];
    ++h.hits;
    h.damage += taken;
    if (lastHits.size() == kLastHits) lastHits.erase(lastHits.begin());
    lastHits.push_back({at, source, taken});
}
