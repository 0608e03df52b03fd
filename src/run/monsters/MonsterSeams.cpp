/*
 * Holds one process-wide set of replaceable hooks, built with its defaults on first use. Monster
 * code calls the static wrappers, which also cope with an emptied hook, or takes a hook from Get
 * and tests it first.
 */
#include "run/monsters/MonsterSeams.h"

#include "run/bosses/Arrow.h"
#include "run/monsters/Monster.h"
#include "run/monsters/RewardBox.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "run/player/ExpStone.h"
#include "run/RunTally.h"

namespace {
constexpr float kMonsterShotSize = 0.5f;

MonsterSeams Defaults() {
    MonsterSeams s;
    s.isSimpleMode = [] { return false; };
    s.playMonsterHit = [] {};
    s.dropExpStone = [](Vector2 position) { ExpStone::Drop(position); };
    s.aimEnemyShot = [](GameObject& shot, Monster& shooter) {
        Arrow* a = shot.GetComponent<Arrow>();
        // A shot without an Arrow is left as it came from the pool and is not counted.
        if (!a) return;
        a->damage = static_cast<float>(shooter.damage);
        a->move = true;
        a->TargetSetPlayer();
        // With an empty arrowImage the shot keeps the picture and size it already has.
        if (SpriteRenderer* r = a->render.Get(); r && !shooter.arrowImage.empty()) {
            r->SetSprite(shooter.arrowImage);
            r->SetSize({kMonsterShotSize, kMonsterShotSize});  // the pool's shots may last have been a boss's
        }
        RunTally::CountShot(&shooter, a);
    };
    s.setRewardDropNum = [](GameObject& box, int itemDropNum) {
        if (auto* r = box.GetComponent<RewardBox>()) r->SetReward(itemDropNum);
    };
    return s;
}
}  // namespace

MonsterSeams& MonsterSeams::Get() {
    static MonsterSeams seams = Defaults();
    return seams;
}

// Assigns into the same object, so references obtained from Get stay valid and see the defaults.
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
    // An emptied hook still drops a stone, whereas an emptied sound hook is silent.
    if (f)
        f(position);
    else
        ExpStone::Drop(position);
}
