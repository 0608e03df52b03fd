/*
 * Drives a test panel from two pieces of state: which item family is browsed and the number within
 * it. Each browsing button changes these and calls ShowImage, which looks the item up, keeps it in
 * `tm` and fills the widgets. SelectItem grants that kept item, so what is granted is what was
 * last shown. The other buttons act directly on the run's managers.
 */
#include "run/RecordingTest.h"

#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "run/monsters/AroundSpawner.h"
#include "platform/render/SpriteFactory.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/player/PlayerController.h"
#include "run/runitems/ItemSelectManager.h"
#include "run/RunSeams.h"
#include "run/StageController.h"

#include <algorithm>

void RecordingTest::ChangeAbliity() {
    // The family must be set along with a number valid for it, because the two ranges differ: 2 to
    // 24 for abilities, 0 to 10 for stats.
    isAbility = true;
    temId = 2;
    ShowImage();
}

void RecordingTest::ChangeStat() {
    isAbility = false;
    temId = 0;
    ShowImage();
}

void RecordingTest::PreviousItem() {
    // Stops at the end instead of wrapping: for abilities, 2 gives max(2, 1) = 2.
    temId = std::max(isAbility ? 2 : 0, temId - 1);
    ShowImage();
}

void RecordingTest::NextItem() {
    temId = std::min(isAbility ? 24 : 10, temId + 1);
    ShowImage();
}

void RecordingTest::ShowImage() {
    ItemSelectManager* items = ItemSelectManager::instance.Get();
    // The second argument is true for stat items. With no manager or no such item `tm` becomes
    // null, which blanks the widgets and makes SelectItem do nothing.
    tm = items ? items->GetItem(temId, !isAbility) : nullptr;
    if (itemImage) itemImage->sprite = tm ? SpriteFactory::Get(tm->sprite) : nullptr;
    if (itemName) itemName->text = tm ? tm->GetNameString() : "";
    if (itemInfo) itemInfo->text = tm ? tm->GetInfo() : "";
}

void RecordingTest::SelectItem() {
    if (ItemSelectManager* items = ItemSelectManager::instance.Get(); items && tm) items->SelectItem(tm);
}

void RecordingTest::RandomSelectItem() {
    if (ItemSelectManager* items = ItemSelectManager::instance.Get())
        if (auto item = items->GetRandomItemNonChance()) items->SelectItem(item);
}

void RecordingTest::RemoveAllItem() {
    if (ItemSelectManager* items = ItemSelectManager::instance.Get()) items->RemoveItemAll();
}

void RecordingTest::Goto2min() {
    // The step is relative, so each press adds another 60.
    if (StageController* stage = StageController::instance.Get()) stage->AddTimer(60);
}

void RecordingTest::GodMode() {
    // Only switches the flag on; pressing again does not switch it off.
    if (PlayerController* player = PlayerController::instance.Get()) player->superArmor = true;
}

void RecordingTest::MonsterUp() {
    if (StageController* stage = StageController::instance.Get())
        if (AroundSpawner* spawner = stage->aroundSpawner.Get()) spawner->SetSpawnTime(0.01f);
}

void RecordingTest::GetItem() {
    if (auto piece = DataManager::FetchEquipmentAllRandom())
        if (auto& add = RunSeams::Get().addInvenItem) add(piece);
}
