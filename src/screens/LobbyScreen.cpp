#include "screens/LobbyScreen.h"

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/SpriteFactory.h"
#include "platform/Text.h"
#include "shell/GameController.h"

void BuildLobbyScreen(ScreenBuild& build) {
    build.Step([] {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        GameObject* canvas = GameObject::Create("Canvas2");
        canvas->AddComponent<Canvas>();
        GameObject* title = GameObject::Create("Title", &canvas->transform());
        title->AddComponent<RectTransform>()->Place({0.5f, 0.3f}, {}, {1000, 200});
        auto* t = title->AddComponent<Text>();
        t->text = "<size=110><b>Arrowstorm</b></size>\n<color=#ffd34a>화살 폭풍</color>";
        t->fontSize = 56;
        t->alignment = TextAlign::MiddleCenter;
        GameObject* start = GameObject::Create("StartButton", &canvas->transform());
        start->AddComponent<RectTransform>()->Place({0.5f, 0.75f}, {}, {520, 160});
        auto* img = start->AddComponent<Image>();
        img->sprite = SpriteFactory::Get("Images/UI/Button_Green");
        img->type = Image::Type::Sliced;
        auto* button = start->AddComponent<Button>();
        button->onClick.Add([] {
            if (GameController::instance) GameController::instance->StartGame();
        });
        GameObject* label = GameObject::Create("Label", &start->transform());
        label->AddComponent<RectTransform>()->Stretch();
        auto* lt = label->AddComponent<Text>();
        lt->text = "<b>게임 시작</b>";
        lt->fontSize = 56;
        lt->alignment = TextAlign::MiddleCenter;
    });
}
