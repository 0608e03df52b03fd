#pragma once
// Screen 0 until the lobby is built: the title, gold and diamonds, the five dungeons with their best times
// (a locked one greyed with the dungeon that opens it), the chosen dungeon, the start button "게임 시작",
// and the screen's alert dialog. The choice itself is a DungeonSelectManager's: a locked dungeon answers
// "이전 던전을 클리어 해주세요" and keeps the previous choice.
//
// While the screen is up it keeps the game controller's gold and diamond refresh hooks (so payouts show at
// once) and makes sure the back key's "정말 게임을 종료하시겠습니까?" can quit (Device::Quit when the
// program set no quit of its own).

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>
#include <vector>

class Button;
class DungeonSelectManager;
class Scene;
class Text;

class StartScreen : public Component {
public:
    Ref<DungeonSelectManager> selector;
    Ref<Text> moneyText;
    Ref<Text> diaText;
    std::vector<Ref<Button>> dungeonButtons;  // by stageId
    Ref<Button> startButton;

    // What the currency texts show (kept with or without the texts).
    std::string moneyString;
    std::string diaString;

    // The gold / diamond text: GameController::GetShortText of the player's amount.
    void MoneyUpdate();
    void DiaUpdate();
    // An entry's button: chooses dungeon `stageId` (the alert, and no change, when it is locked).
    void SelectDungeon(int stageId);
    // GameController::StartGame.
    void StartButton();

    void Start() override;
    void OnDestroy() override;
};

// Fills `scene` with the start screen: a canvas "Canvas2" holding the screen, the dungeon selector and the
// alert dialog. Call from the screen's builder. Returns the screen's component.
StartScreen* BuildStartScreen(Scene& scene);
