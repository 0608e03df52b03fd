#pragma once
// The long-lived game controller: pays and charges gold and diamonds, formats amounts with Korean units,
// and keeps the stack of open panels with the back-key behaviour.
//
// For now a plain object: construct one at start-up; the first one becomes `instance` and a later copy
// stays inert (IsInstance() is false; the owner destroys it). Main thread only.
//
// Lobby texts are not drawn here: the lobby sets refreshMoneyText / refreshDiaText while it is the active
// screen and clears them when it goes, which is what "refresh when screen 0 is active" needs.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "shell/Mapset.h"
#include "shell/UIPanelInfo.h"

#include <functional>
#include <string>
#include <vector>

// The counting animation of an amount text, as a value the UI steps once per frame: the running value moves
// at twice the difference per second, so any count takes about half a second.
class TextCounting {
public:
    // Counts from `oldMoney` to `money`; equal amounts are finished at once.
    TextCounting(float money, float oldMoney);
    // One frame of `seconds`: the running value moves and the text shows it. The frame after it reached or
    // passed `money` (it may overshoot for that one frame) the text shows `money` and the count is finished.
    // Returns true once finished; further calls change nothing.
    bool Step(float seconds);
    bool Finished() const { return finished_; }
    const std::string& Text() const { return text_; }
    float Value() const { return current_; }

private:
    float money_;
    float current_;
    float rate_;
    bool reached_ = false;
    bool finished_ = false;
    std::string text_;
};

class GameController {
public:
    static GameController* instance;

    GameController();
    ~GameController();
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;
    bool IsInstance() const { return instance == this; }

    // Language flag of the timers' texts ("분 "/"초" when true).
    bool korean = true;
    // Open panels, newest last. Not owned: a panel removes itself when it is destroyed.
    std::vector<UIPanelInfo*> panels;
    struct BackHandler {
        Ref<Component> owner;
        std::function<bool()> handle;
        bool beforePanels = false;
    };
    std::vector<BackHandler> backHandlers;  // newest last

    // Set by the lobby while it is the active screen (see above).
    std::function<void()> refreshMoneyText;
    std::function<void()> refreshDiaText;
    // The button-off sound of the back key; set by the sound controller.
    std::function<void()> playButtonOff;
    // Quits the application (after the player confirmed); set by the application.
    std::function<void()> quitApplication;

    // Charges `money` gold when the player has that much (equal is enough): saved, lobby text refreshed,
    // true. Otherwise the alert "소지한 골드가 부족합니다", nothing charged, false.
    bool UseMoney(float money);
    // The same for diamonds ("소지한 다이아가 부족합니다"); a successful charge also adds the amount,
    // truncated, to the saved total "DiaUsedCount".
    bool UseDiamond(float diamond);
    // Pays gold / diamonds (no upper limit, no check of the sign), saves, refreshes the lobby text.
    void GetMoney(float money);
    void GetDiamond(float diamond);

    // The amount with Korean units, sign dropped: below 10 000 the whole part ("9999"); then 만, 억, 조 and
    // 경 with one decimal for 5, 9, 13 and 17 digits ("1.2만", "1.0억") and none otherwise ("12만",
    // "1234만"). The decimal is cut, not rounded. Amounts of 10^19 and more stay in 경 ("12345경"); NaN
    // shows "0".
    static std::string GetShortText(float money);
    // `text` = GetShortText(money).
    static void ShowMoneyText(std::string& text, float money);
    // A counting animation from `oldMoney` to `money`; the UI steps it every frame and shows its Text().
    static TextCounting StartTextCounting(float money, float oldMoney);

    // Pushes a panel that just opened (UIPanelInfo::OnToggle calls it).
    void Addpanels(UIPanelInfo* info);
    // Pops the newest panel, if any (UIPanelInfo::OnToggle calls it when a panel closes).
    void DeletePanel();
    // Back key: closes the newest panel with the button-off sound, or with none open asks
    // "정말 게임을 종료하시겠습니까?" and quits on confirm. Screens that are no panel answer it first (see
    // AddBackHandler): an overlay over everything before the panels, a screen after them, so the question
    // is left to the lobby with nothing open.
    void ABBPanel();
    // A back-key answer of something that is no panel: `handle` returns true when it took the key (false:
    // the key goes on). `beforePanels`: asked before the open panels (an overlay drawn over everything, the
    // ad stand-in); otherwise after them, newest first (the screen: the run, the versus screen). It lasts as
    // long as `owner`.
    void AddBackHandler(Component& owner, std::function<bool()> handle, bool beforePanels = false);
    // Closes every open panel, oldest first, and leaves the stack empty (after a dungeon was chosen).
    void ABBPanelAll();
    // Drops a panel from anywhere in the stack (a panel being destroyed).
    void ForgetPanel(const UIPanelInfo* info);

    // --- The run ---
    // The dungeon of the next run; the lobby's dungeon selection copies its choice in, the run reads it.
    Mapset mapset;
    void ChangeMapset(const Mapset& set) { mapset = set; }
    // Spends the 5 tickets of a run (the ticket manager's UseTicket, which shows its own refusal); null:
    // runs are free (tests, tools).
    std::function<bool(int count)> spendTickets;
    // Spends 5 tickets and, when that succeeded, goes to the run screen. False: stayed in the lobby.
    bool StartGame() {
        if (spendTickets && !spendTickets(5)) return false;
        MoveScene(1);
        return true;
    }
    // The versus screen (4) when the device is online; otherwise the alert "인터넷을 연결해주세요" and no
    // change.
    void MovePVP();
    // Time scale back to 1, screen `i` replaces the shown one at the end of this frame, no panel stays open.
    void MoveScene(int i) {
        Time::SetTimeScale(1.0f);
        SceneManager::LoadScene(i);
        panels.clear();
    }

    // The developer switch (command line): developer panels show on the lobby's settings and in runs.
    bool developer = false;

    // The simple-mode option: while on, hit monsters show no damage numbers. Saved as "simplePlay".
    bool simpleMode = false;
    bool IsSimpleMode() const { return simpleMode; }
    void SetSimpleMode(bool fal);

    // Developer grant: 9 999 999 diamonds, 10^8 gold, dungeons 0 to 4 recorded as cleared (600 s) and
    // 99 999 999 of each upgrade scroll.
    void GetTestItem();
};
