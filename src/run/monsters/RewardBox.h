#pragma once
// A reward box on the map (a zone's own box, or the box an elite, a spawn boss or a lucky ring monster
// leaves). Touching it opens it once: the box-opening sound, ten coins, gold from the dungeon's gold scale,
// and `itemDropNum` drops thrown out around it: equipment pieces for a box of equipment (isRealItem), else
// run items (runes) with three extra chances at equipment, upgrade scrolls and conversion stones, which
// grow with the drop count and shrink with what the run already found. It then plays its opening and goes.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <memory>

class Collider2D;
class Item;

class RewardBox : public Component {
public:
    Prefab itemObject;    // one item drop (ItemObject)
    int itemDropNum = 1;  // drops; also the weight of the extra chances
    Prefab coin;          // one coin (CoinMagnet)
    Ref<Collider2D> col;  // its trigger, found on the first frame
    bool isRealItem = false;  // true: a box of equipment; false: run items with extra drops

    void SetReward(int num) { itemDropNum = num; }
    // Pays out (once; the trigger goes off). Touching the player calls it.
    void OpenBox();
    // The end of the opening: removes the box.
    void DestroyObj();

    // The chances of the three extra drops of a run-item box with `n` drops, `equipCount` equipment and
    // `convertCount` conversion stones found so far in the run, on a dungeon that is (not) too low.
    struct ExtraChances {
        float equipment = 0, scroll = 0, conversion = 0;
    };
    static ExtraChances Chances(int n, int equipCount, int convertCount, bool isRightDPS);
    // The chance that an equipment drop of dungeon `stageId` goes one rank up.
    static float FusionChance(int stageId);
    // A box as the map places it: picture, trigger, coins and drops; `isReal` and `drops` as given.
    static Prefab MakeTemplate(bool isReal, int drops);

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    void Drop(const std::shared_ptr<Item>& item, bool isReal);
    bool opened_ = false;
};
