#include "screens/RunScreen.h"

#include "monsters/AroundSpawner.h"
#include "monsters/MonsterTemplates.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "player/PlayerArrow.h"
#include "player/PlayerController.h"
#include "screens/Loader.h"
#include "shell/GameController.h"
#include "shell/StageController.h"

#include <string>

namespace {
// Everything the steps of one build share; lives until the last step has run.
struct RunBuild {
    Ref<GameObject> camera;
    Ref<GameObject> background;
    Ref<PlayerController> player;
    Ref<StageController> stage;
    Ref<GameObject> canvas;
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

// The floor of the dungeon: a tiled picture larger than the view, kept around the camera.
GameObject* MakeBackground(int stageId) {
    GameObject* go = GameObject::Create("Background");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->SetSprite("Images/Backgrounds/Floor_" + std::to_string(stageId));
    sprite->drawMode = SpriteRenderer::DrawMode::Tiled;
    sprite->sortingLayer = SpriteRenderer::kLayerBackground;
    sprite->SetSize({18.0f * 3, 32.0f * 3});
    return go;
}

// Keeps the tiled floor under the camera, jumping by whole tiles so the pattern never slides.
class FloorFollow : public Component {
public:
    Vector2 tile{6.0f, 8.0f};
    void LateUpdate() override {
        Camera* cam = Camera::main();
        if (!cam) return;
        const Vector2 c = cam->transform().position();
        transform().SetPosition({std::floor(c.x / tile.x) * tile.x, std::floor(c.y / tile.y) * tile.y});
    }
};
}  // namespace

void BuildRunScreen(ScreenBuild& build) {
    auto shared = std::make_shared<RunBuild>();
    build.Step([] {
        PlayerArrow::RegisterPool();
        MonsterTemplates::RegisterPool();
        PrepareMap();
    });
    build.Step([] { MonsterTemplates::Prewarm(CurrentMap().stageId); });
    build.Step([shared] {
        shared->camera = MakeCamera();
        shared->background = MakeBackground(CurrentMap().stageId);
        shared->background->AddComponent<FloorFollow>();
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
        shared->canvas = canvas;
    });
}
