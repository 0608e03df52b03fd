#include "screens/Loader.h"

#include "economy/GoogleAdsManager.h"
#include "economy/TicketRechargeManager.h"
#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "equipment/SaveGroup.h"
#include "equipment/SaveKeys.h"
#include "equipment/EquipmentInventory.h"
#include "inventory/InventoryManager.h"
#include "equipment/MaterialInventory.h"
#include "equipment/Material_Item.h"
#include "run/monsters/MonsterSeams.h"
#include "platform/ads/AdProvider.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/store/SaveStore.h"
#include "screens/AdOverlay.h"
#include "screens/SaveNoticeUi.h"
#include "sound/AudioController.h"
#include "shell/CoroutineHelper.h"
#include "run/FloatingTextController.h"
#include "shell/GameController.h"

#include <memory>

namespace {
std::unique_ptr<GameController> g_game;
// The inventories live as long as the program: the run reads the equipped set for the character's
// statistics and stores what it finds, and the lobby shows them.
std::unique_ptr<EquipmentInventory> g_equipment;
std::unique_ptr<MaterialInventory> g_materials;
std::unique_ptr<InventoryManager> g_inventory;
}

bool Loader::Boot(std::shared_ptr<AdProvider> ads) {
    if (!DataManager::Initialize()) return false;
    CoroutineHelper::Initializer();
    if (!g_game) g_game = std::make_unique<GameController>();
    g_game->quitApplication = [] { Device::Quit(); };
    g_game->simpleMode = SaveKeys::LoadSimplePlay();
    MonsterSeams::Get().isSimpleMode = [] { return GameController::instance && GameController::instance->IsSimpleMode(); };
    FloatingTextController::Create();
    AudioController::Create();  // after the game controller: it connects the back key's sound
    if (GoogleAdsManager* manager = GoogleAdsManager::Create(std::move(ads))) BuildAdOverlay(*manager);
    BuildSaveNotice();
    TicketRechargeManager::Create();  // after the game controller: it takes over the payment for runs
    if (!g_equipment) {
        g_equipment = std::make_unique<EquipmentInventory>();
        g_equipment->Start();
        g_materials = std::make_unique<MaterialInventory>();
        g_materials->Start();
        g_inventory = std::make_unique<InventoryManager>();
        g_inventory->Start();
    }
    Device::SetKeepAwake(true);
    Device::SetTargetFrameRate(60);
    FirstLoginCheck();
    return true;
}

void Loader::Shutdown() {
    g_inventory.reset();
    g_materials.reset();
    g_equipment.reset();
    g_game.reset();
}

GameController* Loader::Game() { return g_game.get(); }

void Loader::FirstLoginCheck() {
    SaveStore& store = SaveStore::Get();
    const bool firstLogin = !store.KeyExists("FirstLogin");
    const bool needsRepair = !firstLogin && !store.KeyExists("Repair3");
    if (!firstLogin && !needsRepair) return;
    if (!EquipmentInventory::instance || !InventoryManager::instance) return;
    if (firstLogin) {
        InventoryManager::instance->GetNewbieKit();
        store.Save("FirstLogin", true);
    } else {
        // The repair walks the pieces on a timer meant for the lobby's message; at start-up it runs through.
        EquipmentInventory::instance->RepairEquipmentAll();
        for (int guard = 0; EquipmentInventory::instance->IsRepairing() && guard < 100000; ++guard)
            EquipmentInventory::instance->UpdateRepair(1.0f);
    }
    store.Save("Repair3", true);
}

namespace {
// Marks a save that has had the developers' grant of --test-items.
constexpr const char* kTestItemsKey = "DeveloperTestItems";
}  // namespace

void Loader::GrantTestItems(int pieces) {
    EquipmentInventory* inv = EquipmentInventory::instance;
    MaterialInventory* materials = MaterialInventory::instance;
    if (!inv || !materials || !g_game) return;
    // Once per save: a restart on the same save (the script driver's) must find what the player did, not
    // a second grant.
    SaveStore& store = SaveStore::Get();
    if (store.KeyExists(kTestItemsKey)) return;
    SaveGroup::Run([&] {
        store.Save(kTestItemsKey, true);
        g_game->GetTestItem();
        materials->AddItem(Material_Item::ConversionStone, 999);
        // Three plain pieces of every kind first: enough for a fusion of each kind, whatever the draws.
        for (int kind = 0; kind < 5; ++kind)
            for (int k = 0; k < 3; ++k)
                if (auto piece = DataManager::FetchEquipmentByRankAndType(kind, 0)) inv->AddItem(piece);
        for (int i = 0; i < pieces; ++i) {
            auto piece = DataManager::FetchEquipmentAllRandom();
            if (!piece) continue;
            // Mostly common pieces, as a player's list is, with some of every rank up to 전설.
            const float r = Random::value();
            const int rank = r < 0.5f ? 0 : r < 0.75f ? 1 : r < 0.9f ? 2 : r < 0.97f ? 3 : 4;
            for (int k = 0; k < rank; ++k) piece->FusionUp(false);
            const int levels = Random::Range(0, piece->maxUpgradeNumber / 2 + 1);
            for (int k = 0; k < levels; ++k) piece->UpgradeItem(0, 0.0f, false);
            inv->AddItem(piece);
        }
    });
}

void Loader::EquipKit(int rank, int level) {
    EquipmentInventory* inv = EquipmentInventory::instance;
    if (!inv) return;
    for (int slot = 0; slot < 6; ++slot) {
        auto piece = DataManager::FetchEquipmentByRankAndType(slot < 5 ? slot : 4, rank);
        if (!piece) continue;
        for (int i = 0; i < level && piece->CanUpgrade(); ++i) piece->UpgradeItem(0, 0.0f, false);
        inv->equipments[static_cast<size_t>(slot)] = piece;
    }
    inv->SaveInventory();
    DataManager::playerData.GetAllStat();
}
