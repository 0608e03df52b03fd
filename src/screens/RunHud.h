#pragma once
// The player-facing UI of the run screen, and the component that drives it:
//
//   the HUD       the experience bar with the level across the top, then the top bar: pause button, battle
//                 slide toggle ("Slide ON" / "Slide OFF"), the clock ("mm:ss") and the kills of the run;
//                 the joystick on a full-screen layer under everything; the boss health bar (two fill
//                 layers) and the red boss warning
//   the panels    pause ("계속하기" / "나가기", which asks "Wanna Quit?") and the end of the run (clear or
//                 failure title, time, kills, notices, the reward list revealed entry by entry, the extra
//                 diamond button, and the lobby / restart / next buttons)
//
// The item strip (built by the run-item UI) sits under the top bar, kRunHudTopBarHeight from the top, and
// the level-up panel over the centre. The pause panel is drawn under the strip so its icons stay pointable
// while paused; the end panel above it.
//
// BuildRunHud fills the stage controller's UI fields (timerText, killText, diaAlertText, slideText, the boss
// panel and fills, the warning, the end panel with its variants, dropItemPanel, itemListParent,
// itemResultLayout, plusDiaBtn) and the player's (variableJoystick, expBar, playerHealth), gives the
// character its health number, and connects the run's hooks for the reward list's slots and for questions
// (askConfirm goes to the alert dialog). Build the alert dialog on the same screen (BuildAlertDialog) for the
// questions to show.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <string>

class Button;
class SpriteRenderer;
class Image;
class PlayerController;
class StageController;
class Text;
class Transform;
class UIPanelView;

// Canvas pixels from the top that the HUD's top bar (with the experience bar) takes; the item strip goes
// right under it (RunItemsUiLayout::stripTop).
inline constexpr float kRunHudTopBarHeight = 150.0f;

class RunHud : public Component {
public:
    // The HUD of the running run; null off the run screen. The program's focus-loss pause goes through
    // instance->PauseButton(), so the player comes back to the pause panel rather than a frozen screen.
    static inline Ref<RunHud> instance;

    Ref<StageController> stage;
    Ref<PlayerController> player;

    // --- HUD ---
    Ref<Text> levelText;      // "Lv.3"
    Ref<Text> liveKillText;   // the kills of the run so far
    Ref<Button> pauseButton;
    Ref<Button> slideButton;
    // --- Pause panel ---
    Ref<UIPanelView> pausePanel;
    Ref<Button> resumeButton;
    Ref<Button> exitButton;
    // --- End panel ---
    Ref<Text> endTimeText;    // the run time or how the run ended
    Ref<Text> emptyListText;  // "획득한 보상이 없어요", shown while the reward list has no entry
    Ref<Button> clearLobbyButton, clearRestartButton, clearNextButton;
    Ref<Button> failLobbyButton, failRestartButton;
    Ref<Button> plusDiaButton;
    // --- Boss fight ---
    Ref<Text> bossNameText;   // the boss bar's name: the boss's own name ("BOSS" before any)
    Ref<Text> bossClockText;  // the fight's clock ("m:ss" since the boss was placed), in the boss bar
    Ref<SpriteRenderer> bossPointer;  // at the view's edge, pointing at the stage boss while it is out of view
    // --- First steps ---
    Ref<GameObject> firstRunHint;  // the first run's hint (null once seen on this save)

    // What the HUD's own texts show (kept with or without the texts).
    std::string levelString;
    std::string liveKillString;
    std::string endTimeString;
    std::string bossNameString;
    std::string bossClockString;

    // --- Button actions ---
    // Pauses and opens the pause panel; nothing while the game is already paused (the level-up choice, the
    // revive offer) or the run has ended.
    void PauseButton();
    // Closes the pause panel, which resumes the game (so does the back key closing it).
    void ResumeButton();
    // The exit button: StageController::ExitStage ("Wanna Quit?", then back to the lobby).
    void ExitButton();
    void SlideButton();
    void LobbyButton();    // StageController::BackSelectScene
    void RestartButton();  // StageController::RestartGame
    // Makes the next dungeon the choice when there is one, then StageController::NextGame.
    void NextButton();
    void PlusDiaButton();  // the rewarded ad for 15 extra diamonds
    // The back key on the run screen when no panel is open: on a running run it pauses (PauseButton); with
    // the trader open it closes it; on the end panel it goes to the lobby (the lobby button); under the
    // level-up choice or the revive offer (neither has a button that closes it) and while restart or next
    // loads it does nothing. Always takes the key: the run never asks to quit the game.
    bool BackKey();

    // The text of the end panel's time line for the run that just ended.
    static std::string EndTimeLine(bool isWin, float timer, const std::string& timerString);

    void LateUpdate() override;
    void OnDestroy() override;

private:
    int shownLevel_ = -1;
    int shownKills_ = -1;
    bool endShown_ = false;
    int shownBossClock_ = -1;
    void UpdateBossFight(StageController& s);
};

// Builds the HUD and the panels under `canvasRoot` (the run screen's canvas object) and links them into
// `stage` and `player` (may be null: the player's fields and health number are then left alone). Call while
// building the run screen, after the stage controller and the character exist. Returns the driver.
RunHud* BuildRunHud(Transform* canvasRoot, StageController& stage, PlayerController* player);

// The health number over the character (a HUD text under `hudRoot` that follows the character, linked as
// player.playerHealth, so it draws under the run's panels) and a dark track behind its health bar.
// BuildRunHud calls it; with a null `hudRoot` only the track is made.
void BuildPlayerOverhead(PlayerController& player, Transform* hudRoot);

// The template of one entry of the reward list: a row with the item's slot (rank frame, picture), its
// coloured name and its count, carrying a DefaultSlot.
Prefab MakeRewardSlotTemplate();
