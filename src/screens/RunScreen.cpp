#include "screens/RunScreen.h"

#include "economy/GoogleAdsManager.h"
#include "run/monsters/AroundSpawner.h"
#include "run/monsters/MonsterTemplates.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteFactory.h"
#include "platform/ui/Canvas.h"
#include "run/player/PlayerArrow.h"
#include "run/player/PlayerController.h"
#include "screens/AlertDialog.h"
#include "screens/LoadingUi.h"
#include "screens/RecordingTestUi.h"
#include "screens/ReviveUi.h"
#include "screens/RunMapContent.h"
#include "screens/RunHud.h"
#include "screens/RunItemsUi.h"
#include "screens/TradingUi.h"
#include "sound/AudioController.h"
#include "run/FloatingTextController.h"
#include "shell/GameController.h"
#include "run/MapGenerator.h"
#include "run/RunSeams.h"
#include "run/ScrollBackground.h"
#include "run/StageController.h"

#include <functional>
#include <memory>
#include <optional>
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

// [SECTION] The run's own random stream ------------------------------------------------------------------------
// A run draws from a stream of its own, started from the seed and the dungeon, so what the program drew
// before (the lobby, the newbie kit's rolls on a fresh save) or draws while the screen is built in steps (the
// screen being left goes on) does not change it: the same seed, dungeon and equipped set play the same run.

std::optional<uint32_t> g_runSeed;

Random::State RunStreamStart(int stageId) {
    // Without a seed every run is its own: the base is drawn from the program's stream.
    const uint32_t base = g_runSeed ? *g_runSeed : Random::NextUInt();
    const Random::State outer = Random::GetState();
    Random::InitState(base ^ (static_cast<uint32_t>(stageId) + 1u) * 0x9E3779B1u);
    const Random::State run = Random::GetState();
    Random::SetState(outer);
    return run;
}

// Runs a build step on the run's stream and gives the program's stream back afterwards.
std::function<void()> OnRunStream(std::shared_ptr<Random::State> stream, std::function<void()> step) {
    return [stream = std::move(stream), step = std::move(step)] {
        const Random::State outer = Random::GetState();
        Random::SetState(*stream);
        step();
        *stream = Random::GetState();
        Random::SetState(outer);
    };
}

// The first component of the run screen: when the screen takes over, the run's stream becomes the stream.
class RunStreamStarter : public Component {
public:
    std::shared_ptr<Random::State> stream;
    void Start() override {
        if (stream) Random::SetState(*stream);
    }
};

GameObject* MakeCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->AddComponent<Camera>();
    return go;
}

}  // namespace

void SetRunSeed(std::optional<uint32_t> seed) { g_runSeed = seed; }

void BuildRunScreen(ScreenBuild& build) {
    auto shared = std::make_shared<RunBuild>();
    auto stream = std::make_shared<Random::State>(RunStreamStart(CurrentMap().stageId));
    // Every step below runs on the run's stream.
    ScreenBuild steps{build.scene, build.number, {}};
    steps.Step([stream] {
        // Created first, so its Start comes before any other Start of the run screen.
        GameObject::Create("[RunStream]")->AddComponent<RunStreamStarter>()->stream = stream;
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
    steps.Step([] {
        MonsterTemplates::Prewarm(CurrentMap().monsters);
        RegisterRunFirePools(CurrentMap());
    });
    steps.Step([shared] {
        shared->camera = MakeCamera();
        const Mapset& map = CurrentMap();
        const std::string floor =
            map.background.empty() ? "Images/Backgrounds/Floor_" + std::to_string(map.stageId) : map.background;
        GameObject::Instantiate(ScrollBackground::MakeTemplate(floor));
        BuildRunMap(*GameObject::Create("MapGenerator")->AddComponent<MapGenerator>(), map);
    });
    steps.Step([shared] {
        GameObject* player = GameObject::Instantiate(PlayerController::MakeTemplate(), {0, 0});
        shared->player = player->GetComponent<PlayerController>();
        if (shared->camera) shared->camera->GetComponent<Camera>()->Follow(player, false);
    });
    steps.Step([shared] {
        GameObject* stageObj = GameObject::Instantiate(StageController::MakeTemplate());
        shared->stage = stageObj->GetComponent<StageController>();
        GameObject* spawner = GameObject::Instantiate(AroundSpawner::MakeTemplate());
        shared->stage->aroundSpawner = spawner->GetComponent<AroundSpawner>();
        LinkRunTemplates(*shared->stage, CurrentMap());
    });
    steps.Step([shared] {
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
    steps.Step([] {
        // Pictures are painted when first drawn: paint the run's now, while the screen is built, so its first
        // frame does not have to.
        if (Renderer* renderer = Renderer::Get(); renderer && renderer->drawing()) SpriteFactory::PaintAll();
    });
    for (auto& step : steps.steps) build.Step(OnRunStream(stream, std::move(step)));
}
