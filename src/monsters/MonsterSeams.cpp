/*
 * Holds the replaceable functions through which monster code reaches other systems. One shared
 * table starts with defaults, and the static helpers tolerate an emptied entry.
 */
#include "monsters/MonsterSeams.h"

#include "player/ExpStone.h"

namespace {
MonsterSeams Defaults() {
    MonsterSeams s;
    s.isSimpleMode = [] { return false; };
    s.playMonsterHit = [] {};
    s.dropExpStone = [](Vector2 position) { ExpStone::Drop(position); };
    s.aimEnemyShot = [](GameObject&, Monster&) {};
    s.setRewardDropNum = [](GameObject&, int) {};
    return s;
}
}  // namespace

MonsterSeams& MonsterSeams::Get() {
    static MonsterSeams seams = Defaults();
    return seams;
}

// Assigns into the same table, so references obtained from Get stay valid.
void MonsterSeams::Reset() { Get() = Defaults(); }

bool MonsterSeams::IsSimpleMode() {
    auto& f = Get().isSimpleMode;
    return f ? f() : false;
}

void MonsterSeams::PlayMonsterHit() {
    if (auto& f = Get().playMonsterHit) f();
}

void MonsterSeams::DropExpStone(Vector2 position) {
    auto& f = Get().dropExpStone;
    // An emptied hook still drops a stone, just as the default does.
    if (f)
        f(position);
    else
        ExpStone::Drop(position);
}
