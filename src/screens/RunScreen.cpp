#include "screens/RunScreen.h"

#include "economy/GoogleAdsManager.h"
#include "monsters/AroundSpawner.h"
#include "monsters/MonsterTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "player/PlayerArrow.h"
#include "player/PlayerController.h"
#include "screens/AlertDialog.h"
#include "screens/LoadingUi.h"
#include "screens/RecordingTestUi.h"
#include "screens/ReviveUi.h"
#include "screens/RunHud.h"
#include "screens/RunItemsUi.h"
#include "screens/TradingUi.h"
#include "shell/AudioController.h"
#include "shell/FloatingTextController.h"
#include "shell/GameController.h"
#include "shell/MapGenerator.h"
#include "shell/RunSeams.h"
#include "shell/ScrollBackground.h"
#include "shell/StageController.h"

#include <string>

namespace {
// Everything the steps of one build share; lives until the last step has run.
struct RunBuild {
    Ref<GameObject> camera;
    Ref<PlayerController> player;
    Ref<StageController> stage;
};

Mapset& CurrentMap() {
    static Mapset fallback;
    GameController* game = GameController::instance;
    return game ? game->mapset : fallback;
}

void PrepareMap() {
    Mapset& map = CurrentMap();
    if (map.monsters.empty()) map.monsters = MonsterTemplates::MonstersOf(map.stageId);
    map.CheckRightDungeon();
}

GameObject* MakeCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->AddComponent<Camera>();
    return go;
}

}  // namespace

void BuildRunScreen(ScreenBuild& build) {
    auto shared = std::make_shared<RunBuild>();
    build.Step([] {
        // Each run starts with its hooks fresh (the default item list among them), then the long-lived parts
        // connect theirs again.
        RunSeams::Reset();
        GoogleAdsManager::ConnectRunSeams();
        AudioController::ConnectSeams();
        RunSeams::Get().floatingText = [](const std::string& text, Vector2 at, int kind) {
            if (FloatingTextController::instance) FloatingTextController::instance->CreateFloatingText(text, at, kind);
        };
        PlayerArrow::RegisterPool();
        MonsterTemplates::RegisterPool();
        PrepareMap();
    });
    build.Step([] { MonsterTemplates::Prewarm(CurrentMap().stageId); });
    build.Step([shared] {
        shared->camera = MakeCamera();
        const Mapset& map = CurrentMap();
        const std::string floor =
            map.background.empty() ? "Images/Backgrounds/Floor_" + std::to_string(map.stageId) : map.background;
        GameObject::Instantiate(ScrollBackground::MakeTemplate(floor));
        GameObject::Create("MapGenerator")->AddComponent<MapGenerator>();
    });
    build.Step([shared] {
        GameObject* player = GameObject::Instantiate(PlayerController::MakeTemplate(), {0, 0});
        shared->player = player->GetComponent<PlayerController>();
        if (shared->camera) shared->camera->GetComponent<Camera>()->Follow(player, false);
    });
    build.Step([shared] {
        GameObject* stageObj = GameObject::Instantiate(StageController::MakeTemplate());
        shared->stage = stageObj->GetComponent<StageController>();
        GameObject* spawner = GameObject::Instantiate(AroundSpawner::MakeTemplate());
        shared->stage->aroundSpawner = spawner->GetComponent<AroundSpawner>();
    });
    build.Step([shared] {
        GameObject* canvas = GameObject::Create("Canvas2");
        canvas->AddComponent<Canvas>();
        if (shared->stage) BuildRunHud(&canvas->transform(), *shared->stage, shared->player.Get());
        RunItemsUi items;
        BuildRunItems(&canvas->transform(), &items);
        if (shared->stage) shared->stage->itemListPanel = items.itemListPanel;
        BuildTradingUi(&canvas->transform());
        BuildReviveUi(&canvas->transform());
        BuildAlertDialog(&canvas->transform());
        if (GameController::instance && GameController::instance->developer) BuildRecordingTestUi(&canvas->transform());
        BuildLoadingUi(&canvas->transform());
    });
}
