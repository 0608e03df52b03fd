/*
 * Compares a dungeon's stored best time with its next unclaimed milestone, words the reward button
 * to match and pays the milestone out. Both values are read from SaveKeys at every check, so a
 * change of dungeon or record reaches the button only when CheckCanGetReward runs again. A claim
 * goes through GetReward, which checks, moves the stored milestone on, hands the old one to
 * PayMilestone and checks again. PayMilestone pays the rewards and builds the list shown to the
 * player side by side.
 */
#include "run/SurviveRewardController.h"

#include "shell/EconomySeams.h"
#include "equipment/DataManager.h"
#include "equipment/SaveKeys.h"
#include "equipment/ProgressHooks.h"
#include "equipment/Material_Item.h"
#include "equipment/MaterialInventory.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "shell/GameController.h"

namespace {
// The record shown in the reward list for `id` (a material or a reward carrier) with `num`.
std::shared_ptr<Item> Entry(int id, int num) {
    // An id the catalogue does not have ends in the same bare record as a missing catalogue, so
    // the returned entry is never null.
    std::shared_ptr<Material_Item> m = DataManager::isInitial ? DataManager::FetchMaterialById(id) : nullptr;
    if (!m) {
        // Without a catalogue (tests, tools) a bare record still says what was paid.
        m = std::make_shared<Material_Item>();
        m->id = id;
    }
    m->num = num;
    return m;
}

void AddMaterial(int id, int num) {
    // Without an inventory the material is only logged; the caller still lists it and goes on with
    // the rest of the payout.
    if (MaterialInventory* materials = MaterialInventory::instance)
        materials->AddItem(id, num);
    else
        LogWarn("survival reward: no material inventory; {} x {} not stored", num, id);
}
}  // namespace

int SurviveRewardController::StageId() const {
    return GameController::instance ? GameController::instance->mapset.stageId : 0;
}

int SurviveRewardController::GetCanNextReward() const { return SaveKeys::LoadDungeonRecordReward(StageId()); }

bool SurviveRewardController::CheckCanGetReward() {
    rewardShown = true;
    if (rewardObject) rewardObject->SetActive(true);
    const int a = GetCanNextReward();
    // A milestone of 180 gives "3분 생존". This text stands while the milestone is unreached and is
    // replaced further down once the record is high enough.
    rewardString = std::to_string(a / 60) + "분 생존";
    if (SaveKeys::LoadDungeonRecord(StageId()) < a) {
        if (a > 600) {
            rewardShown = false;
            if (rewardObject) rewardObject->SetActive(false);
        }
        if (rewardText) rewardText->text = rewardString;
        return false;
    }
    rewardString = "보상 받기";
    if (rewardText) rewardText->text = rewardString;
    return true;
}

std::string SurviveRewardController::Refusal() {
    if (CheckCanGetReward()) return {};
    const int a = GetCanNextReward();
    if (a > 600) return "이 던전의 생존 보상을 모두 받았어요";
    const int best = SaveKeys::LoadDungeonRecord(StageId());
    // With the milestone at 180 and a record of 125 s, the text asks for 3 minutes and shows the
    // best as 2분 5초.
    return std::to_string(a / 60) + "분 생존 보상은 이 던전에서\n" + std::to_string(a / 60) +
           "분을 버티면 받을 수 있어요\n(최고 기록 " + std::to_string(best / 60) + "분 " + std::to_string(best % 60) + "초)";
}

void SurviveRewardController::GetReward() {
    if (!CheckCanGetReward()) return;
    // Read before the save, after which GetCanNextReward returns the following tier; this is why
    // PayMilestone takes the milestone as an argument.
    const int a = GetCanNextReward();
    // The claim is saved before the payout, so a game killed in between cannot pay this tier again.
    SaveKeys::SaveDungeonRecordReward(StageId(), a + 60);
    PayMilestone(a);
    // With a record of 200 s and 120 just claimed, the next milestone of 180 is already reached
    // and the button keeps offering a reward.
    CheckCanGetReward();
}

int SurviveRewardController::DiamondsFor(int m) {
    switch (m) {
        case 5: return 20;
        case 6: return 25;
        case 7: return 30;
        case 8: return 35;
        case 9: return 40;
        case 10: return 60;
        default: return 15;
    }
}

std::vector<std::shared_ptr<Item>> SurviveRewardController::GetItem() { return PayMilestone(GetCanNextReward()); }

std::vector<std::shared_ptr<Item>> SurviveRewardController::PayMilestone(int milestone) {
    const int m = milestone / 60;
    const int s = StageId();
    // Grows with the dungeon: 15 in dungeon 0, 30 in dungeon 1, 45 in dungeon 2.
    const int scrolls = 15 * s + 15;
    std::vector<std::shared_ptr<Item>> list;
    switch (m) {
        case 2:
            EconomySeams::AddTicket(5);
            list.push_back(Entry(Material_Item::Ticket, 5));
            break;
        case 3:
            AddMaterial(1, scrolls);
            list.push_back(Entry(1, scrolls));
            break;
        case 4:
            AddMaterial(3, scrolls);
            list.push_back(Entry(3, scrolls));
            EconomySeams::AddSilverKey(1);
            list.push_back(Entry(Material_Item::SilverKey, 1));
            break;
        case 5:
            EconomySeams::AddTicket(10);
            list.push_back(Entry(Material_Item::Ticket, 10));
            EconomySeams::AddSilverKey(1);
            list.push_back(Entry(Material_Item::SilverKey, 1));
            break;
        case 6:
            AddMaterial(2, scrolls);
            list.push_back(Entry(2, scrolls));
            break;
        case 9:
            EconomySeams::AddGoldKey(1);
            list.push_back(Entry(Material_Item::GoldKey, 1));
            break;
        case 10:
            AddMaterial(200, 50);
            list.push_back(Entry(200, 50));
            EconomySeams::AddGoldKey(1);
            list.push_back(Entry(Material_Item::GoldKey, 1));
            break;
        // Minutes 1, 7 and 8 land here and pay just the diamonds that follow the switch.
        default:
            break;
    }
    const int diamonds = DiamondsFor(m);
    list.push_back(Entry(Material_Item::Diamond, diamonds));
    if (GameController* game = GameController::instance)
        game->GetDiamond(static_cast<float>(diamonds));
    else
        LogWarn("survival reward: no game controller; {} diamonds not paid", diamonds);
    if (auto& show = ProgressHooks::Get().showRewards) show(list);
    if (auto& refresh = InventoryView::Get().refreshInventory) refresh();
    return list;
}

void SurviveRewardController::Awake() { instance = this; }

void SurviveRewardController::Start() {
    Invoke([this] { CheckCanGetReward(); }, 0.5f);
}

void SurviveRewardController::OnDestroy() {
    // Cleared only while it still points here, so a controller that has since taken over in Awake
    // stays reachable.
    if (instance == this) instance.Reset();
}
