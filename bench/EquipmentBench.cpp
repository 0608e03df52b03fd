// Frames of the equipment screens with a long list: building the lobby's equipment panels with 500 pieces
// (once, while the lobby loads), the frame that opens the inventory, and frames while the list scrolls;
// each without drawing (the game's own cost) and with the offscreen software renderer drawing every frame.
// The store lives in a fresh folder under ARROWSTORM_BENCH_DIR (default: the system temp folder).

#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "equipment/EquipmentInventory.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventoryUI.h"
#include "equipment/MaterialInventory.h"
#include "platform/core/Assets.h"
#include "platform/core/Clocks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteFactory.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "equipment/RunItemData.h"
#include "screens/EquipmentUi.h"
#include "screens/UIPanelView.h"
#include "shell/GameController.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Progress with `pieces` pieces of mixed kinds and ranks in the list, a worn kit and materials, and the
// lobby's equipment panels on a canvas; optionally an offscreen renderer that draws every frame.
struct EquipmentWorld {
    std::string dir;
    std::unique_ptr<GameController> game;
    std::unique_ptr<EquipmentInventory> equipment;
    std::unique_ptr<MaterialInventory> materials;
    std::unique_ptr<InventoryManager> manager;
    Renderer renderer;
    bool drawing = false;
    EquipmentUi* ui = nullptr;
    double buildMs = 0;

    EquipmentWorld(int pieces, bool draw) : drawing(draw) {
        const char* base = std::getenv("ARROWSTORM_BENCH_DIR");
        std::string pattern = (std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
                               "arrowstorm-equipment-XXXXXX")
                                  .string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        Engine::Shutdown();
        Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
        SaveStore::Get().Open(dir);
        DataManager::Clear();
        RunItemData::Load();
        DataManager::Initialize();
        Random::InitState(11);
        game = std::make_unique<GameController>();
        equipment = std::make_unique<EquipmentInventory>();
        equipment->Start();
        materials = std::make_unique<MaterialInventory>();
        materials->Start();
        manager = std::make_unique<InventoryManager>();
        manager->Start();
        manager->GetNewbieKit();
        for (int i = 0; i < pieces; ++i) {
            auto piece = DataManager::FetchEquipmentByRankAndType(i % 5, (i / 5) % 5);
            for (int f = 0; f < i % 5; ++f) piece->FusionUp(false);
            equipment->items.push_back(piece);
        }
        for (int id : {1, 2, 3, 200}) materials->AddItem(id, 500);
        if (drawing) {
            RendererOptions o;
            o.headless = true;
            o.offscreen = true;
            renderer.Open(o);
        }
        GameObject* canvas = GameObject::Create("Canvas2");
        canvas->AddComponent<Canvas>();
        const double t0 = Clocks::ThreadCpuSeconds();
        ui = BuildEquipmentUi(&canvas->transform());
        Engine::Frame(kFrame);  // the panels start: the lists are built
        buildMs = (Clocks::ThreadCpuSeconds() - t0) * 1000.0;
        // Every picture painted and uploaded once, outside the timings (the lobby's loading does it).
        ui->OpenInventory();
        for (int i = 0; i < 3; ++i) Engine::Frame(kFrame);
        ui->inventoryParts.view->info.OnToggle();
        Engine::Frame(kFrame);
    }
    ~EquipmentWorld() {
        Engine::Shutdown();
        if (drawing) renderer.Close();
        InventoryManager::view = {};
        manager.reset();
        materials.reset();
        equipment.reset();
        game.reset();
        SaveStore::Get().Close();
        DataManager::Clear();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    ScrollRect* List() const {
        return ui->inventory->myParent->transform().parent()->gameObject()->GetComponent<ScrollRect>();
    }
};

// The frame in which the inventory opens (its 500 slots brought up to date) and is drawn.
void BM_OpenInventory500(benchmark::State& state) {
    EquipmentWorld world(500, state.range(0) != 0);
    for (auto _ : state) {
        world.ui->OpenInventory();
        Engine::Frame(kFrame);
        state.PauseTiming();
        world.ui->inventoryParts.view->info.OnToggle();
        Engine::Frame(kFrame);
        state.ResumeTiming();
    }
    state.counters["build_lobby_panels_ms"] = world.buildMs;
    state.SetLabel(state.range(0) ? "with software drawing" : "no drawing");
}
BENCHMARK(BM_OpenInventory500)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMillisecond);

// One frame of the open inventory while its list scrolls from the top to the bottom and back.
void BM_ScrollInventory500(benchmark::State& state) {
    EquipmentWorld world(500, state.range(0) != 0);
    world.ui->OpenInventory();
    Engine::Frame(kFrame);
    ScrollRect* list = world.List();
    float at = 1.0f, step = -0.01f;
    for (auto _ : state) {
        at += step;
        if (at <= 0.0f || at >= 1.0f) step = -step;
        list->SetVerticalNormalizedPosition(at);
        Engine::Frame(kFrame);
    }
    state.SetLabel(state.range(0) ? "with software drawing" : "no drawing");
}
BENCHMARK(BM_ScrollInventory500)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMillisecond);
}  // namespace
