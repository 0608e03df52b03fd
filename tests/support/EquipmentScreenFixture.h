#pragma once
// Test fixture for the equipment screens: a fresh engine, a save store in a temporary folder, the shipped
// catalogue and run items, the game controller, both inventories and the inventory manager started as the
// program starts them, and the lobby's equipment panels with an alert dialog on a canvas. Helpers make
// pieces of a chosen kind, tier, rank and level, and a new launch reloads everything from the save. The
// lobby's reward list stands beside the panels, as in the lobby.

#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "equipment/EquipmentInventory.h"
#include "inventory/InventoryManager.h"
#include "equipment/MaterialInventory.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "equipment/RunItemData.h"
#include "screens/AlertDialog.h"
#include "screens/EquipmentUi.h"
#include "screens/RewardListUi.h"
#include "shell/AlertManager.h"
#include "shell/GameController.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class EquipmentScreenFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        Engine::Shutdown();
        Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
        folder_ = std::make_unique<TempDir>("arrowstorm-equip");
        ASSERT_TRUE(SaveStore::Get().Open(folder_->path()));
        DataManager::Clear();
        ASSERT_TRUE(RunItemData::Load());
        ASSERT_TRUE(DataManager::Initialize());
        Random::InitState(4242);
        game = std::make_unique<GameController>();
        StartInventories();
    }

    void TearDown() override {
        Engine::Shutdown();
        if (renderer) renderer->Close();
        renderer.reset();
        InventoryManager::view = {};
        manager.reset();
        materials.reset();
        equipment.reset();
        game.reset();
        SaveStore::Get().Close();
        DataManager::Clear();
        folder_.reset();
    }

    // The inventories of a launch, read from the save.
    void StartInventories() {
        equipment = std::make_unique<EquipmentInventory>();
        equipment->Start();
        materials = std::make_unique<MaterialInventory>();
        materials->Start();
        manager = std::make_unique<InventoryManager>();
        manager->Start();
    }

    // The panels on a canvas, started (their lists built).
    void BuildScreen() {
        GameObject* canvas = GameObject::Create("Canvas2");
        canvas->AddComponent<Canvas>();
        ui = BuildEquipmentUi(&canvas->transform());
        rewards = BuildRewardListUi(&canvas->transform());
        dialog = BuildAlertDialog(&canvas->transform());
        Step(2);
    }

    // A new launch: the screen and every inventory gone, the store reopened, all read back.
    void Relaunch() {
        Engine::Shutdown();
        InventoryManager::view = {};
        manager.reset();
        materials.reset();
        equipment.reset();
        SaveStore::Get().Close();
        ASSERT_TRUE(SaveStore::Get().Open(folder_->path()));
        DataManager::playerData = SaveLayout::LoadPlayerData();
        StartInventories();
        ui = nullptr;
        rewards = nullptr;
        dialog = nullptr;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Frame(kFrame);
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

    // A piece of that kind from a template of that tier, fused to `rank` and upgraded `level` times.
    static std::shared_ptr<Equipment> Piece(int kind, int tier = 0, int rank = 0, int level = 0) {
        auto piece = DataManager::FetchEquipmentByRankAndType(kind, tier);
        EXPECT_TRUE(piece) << "no template of kind " << kind << " tier " << tier;
        if (!piece) return nullptr;
        for (int i = 0; i < rank; ++i) piece->FusionUp(false);
        for (int i = 0; i < level; ++i) piece->UpgradeItem(0, 0.0f, false);
        return piece;
    }
    // Puts `piece` into the inventory list (saved) and returns it.
    std::shared_ptr<Equipment> Give(std::shared_ptr<Equipment> piece) {
        equipment->AddItem(piece);
        return piece;
    }
    bool AlertShows(const std::string& text) const {
        return AlertManager::instance && AlertManager::instance->IsOpen() && AlertManager::instance->infoText == text;
    }
    void CloseAlert() {
        if (dialog && dialog->IsOpen()) dialog->yesButton->Click();
    }

    // Drawing for screenshots (headless, offscreen); call before BuildScreen.
    void OpenRenderer() {
        renderer = std::make_unique<Renderer>();
        RendererOptions o;
        o.headless = true;
        o.offscreen = true;
        ASSERT_TRUE(renderer->Open(o));
    }

    std::unique_ptr<GameController> game;
    std::unique_ptr<EquipmentInventory> equipment;
    std::unique_ptr<MaterialInventory> materials;
    std::unique_ptr<InventoryManager> manager;
    std::unique_ptr<Renderer> renderer;
    EquipmentUi* ui = nullptr;
    RewardListUi* rewards = nullptr;
    AlertDialog* dialog = nullptr;

    const std::string& folder() const { return folder_->path(); }

private:
    std::unique_ptr<TempDir> folder_;
};
