/*
 * Decides whether a dungeon may be chosen and carries the choice into the game controller and the
 * lobby's display. Each choice runs through Choose, which tests the saved record first and changes
 * nothing when it refuses. The controller's map set is the shared state: its stageId also tells
 * which picture is showing. Awake installs the handler that map sets use to reach the selector,
 * and Start schedules a first refresh.
 */
#include "lobby/DungeonSelectManager.h"

#include "equipment/SaveKeys.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "run/DungeonList.h"
#include "shell/AlertManager.h"
#include "shell/GameController.h"
#include "run/SurviveRewardController.h"

namespace {
void Show(const std::vector<Ref<GameObject>>& list, int index, bool show) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    if (const Ref<GameObject>& obj = list[static_cast<size_t>(index)]) obj->SetActive(show);
}
}  // namespace

bool DungeonSelectManager::CanOpen(int stageId) {
    if (stageId <= 0) return true;
    // Stage 3, for example, opens when the record stored for dungeon 2 is 600 or more.
    return SaveKeys::LoadDungeonRecord(stageId - 1) >= kClearRecord;
}

std::string DungeonSelectManager::RecordText(int record) {
    if (record >= kClearRecord) return "클리어";
    // A record of 125 gives 2 minutes and 5 seconds; the seconds are not padded with a zero.
    return "최고 기록 : " + std::to_string(record / 60) + "분" + std::to_string(record % 60) + "초";
}

bool DungeonSelectManager::ChangeDungeon(const Mapset& maps) { return Choose(maps, true); }

bool DungeonSelectManager::ChangeDungeonNonAbb(const Mapset& maps) { return Choose(maps, false); }

bool DungeonSelectManager::Choose(const Mapset& maps, bool closePanels) {
    if (!CanOpen(maps.stageId)) {
        if (AlertManager::instance)
            AlertManager::instance->OnToggleAlert("이전 던전을 클리어 해주세요");
        else
            LogWarn("dungeon {} is locked (no alert dialog to say so)", maps.stageId);
        return false;
    }
    GameController* game = GameController::instance;
    if (!game) {
        LogWarn("ChangeDungeon: no game controller to hold the choice of dungeon {}", maps.stageId);
        return false;
    }
    // The old picture must be hidden before CopyMapset overwrites stageId, because nothing else
    // remembers which one is shown.
    Show(dungeonImages, game->mapset.stageId, false);
    // `maps` may be the controller's own map set (the lobby's refresh passes it): copy before reading on.
    const std::string name = maps.stageText;
    game->mapset.CopyMapset(maps);
    SetText(mainText, mainString, name);
    Show(dungeonImages, game->mapset.stageId, true);
    // The stage change is announced only after the controller holds the new map set.
    if (SurviveRewardController* rewards = SurviveRewardController::instance.Get()) rewards->ChangeCurrentStage();
    RefreshTime(game->mapset.stageId);
    game->mapset.CheckRightDungeon();
    if (closePanels) game->ABBPanelAll();
    return true;
}

void DungeonSelectManager::RefreshClosedImage() {
    for (size_t i = 0; i < ClosedImages.size(); ++i)
        if (SaveKeys::LoadDungeonRecord(static_cast<int>(i)) >= kClearRecord && ClosedImages[i])
            ClosedImages[i]->SetActive(false);
    // Passes the controller's own map set, so source and target of the copy in Choose are the same
    // object.
    if (GameController* game = GameController::instance) ChangeDungeonNonAbb(game->mapset);
}

void DungeonSelectManager::RefreshTime(int id) {
    SetText(surviveText, surviveString, RecordText(SaveKeys::LoadDungeonRecord(id)));
}

void DungeonSelectManager::Awake() {
    instance = this;
    // The handler captures nothing and looks up the instance at each call, so it can outlive this
    // selector.
    Mapset::choose = [](const Mapset& m) {
        if (DungeonSelectManager* select = instance.Get())
            select->ChangeDungeon(m);
        else
            LogWarn("Mapset {}: chosen with no dungeon selector on the screen", m.stageId);
    };
    // Entries that were already set are kept; the list is only a fallback.
    if (mapsets.empty()) mapsets = DungeonList::Dungeons();
}

void DungeonSelectManager::Start() {
    Invoke([this] { RefreshClosedImage(); }, 1.0f);
}

void DungeonSelectManager::OnDestroy() {
    // If another selector has already taken over the instance, it must not be cleared here.
    if (instance == this) instance.Reset();
}

void DungeonSelectManager::SetText(const Ref<Text>& text, std::string& mirror, std::string value) {
    mirror = std::move(value);
    if (text) text->text = mirror;
}
