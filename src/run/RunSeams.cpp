/*
 * Holds one process-wide table of hooks, built with its defaults the first time it is asked for.
 * Screens replace single entries through Get, and Reset puts the whole table back. The defaults
 * let the run work alone: gained items go to a local list, equipment and materials come from the
 * catalogue when it is loaded, and most effects do nothing. The static helpers also cope with a
 * hook that was set to an empty function.
 */
#include "run/RunSeams.h"

#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "equipment/PlayerData.h"
#include "equipment/EquipmentInventory.h"
#include "equipment/Material_Item.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "shell/GameController.h"

namespace {
PlayerData& FallbackData() { return DataManager::playerData; }

// The image path of equipped slot `slot`: the catalogue's head picture for the head, the piece's own
// picture otherwise; empty for an empty slot or no inventory.
std::string EquippedImage(size_t slot) {
    const EquipmentInventory* inv = EquipmentInventory::instance;
    // The size is tested before the slot is read, so a short equipment list counts as an empty
    // slot.
    if (!inv || inv->equipments.size() <= slot || !inv->equipments[slot]) return {};
    const Equipment& piece = *inv->equipments[slot];
    // A head missing from the head pictures gives an empty path; it does not fall back to the
    // piece's own sprite.
    if (slot == 0) {
        const auto it = DataManager::head_Images.find(piece.id);
        return it != DataManager::head_Images.end() ? it->second : std::string();
    }
    return piece.sprite.empty() ? DataManager::GetImage(&piece) : piece.sprite;
}

// Shared by the default addInvenItem and invenItems. Replace the two together, or the end list
// will not show what was recorded.
std::vector<std::shared_ptr<Item>>& FallbackInven() {
    static std::vector<std::shared_ptr<Item>> items;
    return items;
}

RunSeams Defaults() {
    RunSeams s;
    s.playerData = [] () -> PlayerData& { return FallbackData(); };
    s.showLevelUpChoice = [] {};
    s.openReviveOffer = [] {};
    s.floatingText = [](const std::string&, Vector2, int) {};
    s.headSpritePath = [] { return EquippedImage(0); };
    // The character holds the drawn bow whenever a weapon is worn (the piece's own picture is its icon).
    s.weaponSpritePath = [] { return EquippedImage(2).empty() ? std::string() : std::string("Images/Player/Bow"); };
    s.playIngameSfx = [](int) {};
    s.playShot = [] {};
    s.playBgm = [](int) {};
    s.addInvenItem = [](const std::shared_ptr<Item>& item) {
        if (item) FallbackInven().push_back(item);
    };
    s.grantRunItem = [](const std::shared_ptr<Item>&) {};
    // Returns a copy, so a caller may change its list without touching the record.
    s.invenItems = [] { return FallbackInven(); };
    s.itemStripCount = [] { return 0; };
    s.makeMaterial = [](int id, int num) -> std::shared_ptr<Item> {
        // The catalogue is asked only once it is loaded. An unknown id gives null and then takes
        // the bare record below, so this hook never returns null.
        std::shared_ptr<Material_Item> m =
            DataManager::isInitial ? DataManager::FetchMaterialById(id) : nullptr;
        // Without a catalogue (tests, tools) a bare record still carries the id and the amount.
        if (!m) {
            m = std::make_shared<Material_Item>();
            m->id = id;
        }
        // Written for both kinds of record, replacing any amount the fetched one held.
        m->num = num;
        return m;
    };
    s.makeEquipment = [](int rank) -> std::shared_ptr<Item> {
        return DataManager::isInitial ? DataManager::FetchEquipmentByRank(rank) : nullptr;
    };
    s.fillItemSlot = [](GameObject&, const std::shared_ptr<Item>&) {};
    s.refreshItemSlot = [](GameObject&) {};
    s.showDiamondAd = [] {};
    s.showInterstitial = [] {};
    s.showReviveAd = [] { LogWarn("AdsRevive: no ad manager; the offer waits for another choice"); };
    s.askConfirm = [](const std::string&, std::function<void()> onYes) {
        if (onYes) onYes();
    };
    s.loadScreen = [](int screen) { SceneManager::LoadScene(screen); };
    s.moveScene = [](int screen) {
        if (GameController::instance) {
            GameController::instance->MoveScene(screen);
            return;
        }
        // The run may have been left frozen, for example by the revive offer, and the next screen
        // would then start at time scale 0.
        Time::SetTimeScale(1.0f);
        SceneManager::LoadScene(screen);
    };
    s.spawnStageBoss = [](Vector2) -> Monster* { return nullptr; };
    return s;
}
}  // namespace

RunSeams& RunSeams::Get() {
    static RunSeams seams = Defaults();
    return seams;
}

// Assigns into the same table, so references from Get stay valid, but every connected hook is lost
// and must be set again. The list is cleared separately because it lives outside the table.
void RunSeams::Reset() {
    Get() = Defaults();
    FallbackInven().clear();
}

// An emptied hook falls back to the default record, since a reference has to be returned. The two
// helpers below just drop the call.
PlayerData& RunSeams::Data() {
    auto& f = Get().playerData;
    return f ? f() : FallbackData();
}

void RunSeams::FloatingText(const std::string& text, Vector2 at, int kind) {
    if (auto& f = Get().floatingText) f(text, at, kind);
}

void RunSeams::IngameSfx(int id) {
    if (auto& f = Get().playIngameSfx) f(id);
}
