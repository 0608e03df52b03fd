#pragma once
// Survival milestones of the lobby: one reward per full minute survived in the chosen dungeon, up to ten
// minutes, each claimable once per dungeon. The next claimable milestone of dungeon s is stored as
// "DungeonRecordReward" + s (60, 120, ..., 600; 660 once all ten are claimed) and compared with the dungeon's
// best time "DungeonRecord" + s.
//
// One per lobby, reached through SurviveRewardController::instance. UI references are optional; the
// *String / rewardShown mirrors hold what the button shows. The dungeon is GameController's mapset (dungeon 0
// without a GameController). Tickets and keys are paid through EconomySeams.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <vector>

class Item;
class Text;

class SurviveRewardController : public Component {
public:
    static inline Ref<SurviveRewardController> instance;

    // --- Editor-set objects (optional) ---
    Ref<Text> rewardText;
    Ref<GameObject> rewardObject;  // the reward button

    // What the button shows (kept whether or not the objects exist).
    std::string rewardString;
    bool rewardShown = true;

    // A dungeon was chosen in the lobby: CheckCanGetReward.
    void ChangeCurrentStage() { CheckCanGetReward(); }
    // Shows the button with "{n}분 생존" for the next milestone; true, with "보상 받기", when the dungeon's
    // record has reached it. After the last milestone the button is hidden.
    bool CheckCanGetReward();
    // The stored next milestone of the chosen dungeon, in seconds (60 when none is stored).
    int GetCanNextReward() const;
    // Claims the next milestone when it can be claimed: pays it, moves the milestone on by 60 s, refreshes.
    // A claim before the milestone was survived does nothing.
    void GetReward();
    // Why the reward button pays nothing now (empty: a milestone can be claimed): the time still to survive
    // with the dungeon's record, or that every milestone has been claimed. Refreshes the button.
    std::string Refusal();
    // Pays the milestone GetCanNextReward() stands at (no checks) and returns the list shown to the player,
    // the diamonds last.
    std::vector<std::shared_ptr<Item>> GetItem();

    // Diamonds paid for milestone minute `m` (1..10; any other minute pays 15).
    static int DiamondsFor(int m);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int StageId() const;
    std::vector<std::shared_ptr<Item>> PayMilestone(int milestone);
};
