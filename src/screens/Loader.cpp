#include "screens/Loader.h"

#include "economy/GoogleAdsManager.h"
#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "equipment/SaveKeys.h"
#include "inventory/EquipmentInventory.h"
#include "inventory/InventoryManager.h"
#include "inventory/MaterialInventory.h"
#include "monsters/MonsterSeams.h"
#include "platform/ads/AdProvider.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/store/SaveStore.h"
#include "screens/AdOverlay.h"
#include "shell/AudioController.h"
#include "shell/CoroutineHelper.h"
#include "shell/FloatingTextController.h"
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
    // Shots never meet shots of their own side.
    Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("PlayerShot"), LayerMask::NameToLayer("PlayerShot"));
    Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("EnemyShot"), LayerMask::NameToLayer("EnemyShot"));
    // Enemy fire meets only the player and the arena's walls (skills find it by query, Arrow::InCircle);
    // zones and spawners only the player. Everything else would be contacts nobody reads.
    for (const char* other : {"Monster", "PlayerShot", "Pickup", "Zone", "Spawner"})
        Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("EnemyShot"), LayerMask::NameToLayer(other));
    for (const char* area : {"Zone", "Spawner"})
        for (const char* other : {"Default", "Monster", "Wall", "PlayerShot", "Pickup", "Zone", "Spawner"})
            Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer(area), LayerMask::NameToLayer(other));
    if (!g_game) g_game = std::make_unique<GameController>();
    g_game->quitApplication = [] { Device::Quit(); };
    g_game->simpleMode = SaveStore::Get().LoadBool("simplePlay", false);
    MonsterSeams::Get().isSimpleMode = [] { return GameController::instance && GameController::instance->IsSimpleMode(); };
    FloatingTextController::Create();
    AudioController::Create();  // after the game controller: it connects the back key's sound
    if (GoogleAdsManager* manager = GoogleAdsManager::Create(std::move(ads))) BuildAdOverlay(*manager);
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
