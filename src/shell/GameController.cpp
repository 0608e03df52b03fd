/*
 * Holds the player-facing state shared by the screens: spending and earning currency, short money
 * texts, and the stack of open panels behind the back key. Currency changes go to
 * DataManager::playerData, are saved at once and then redrawn through optional refresh hooks.
 * ABBPanel decides what a back press does, and lower layers reach it through ProgressHooks. The
 * panel stack holds plain pointers, so a panel must be taken off it before it is destroyed.
 */
#include "shell/GameController.h"

#include "equipment/DataManager.h"
#include "equipment/ProgressHooks.h"
#include "equipment/SaveKeys.h"
#include "equipment/MaterialInventory.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/core/Numbers.h"
#include "platform/store/SaveStore.h"
#include "shell/AlertManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

GameController* GameController::instance = nullptr;

namespace {
void Alert(const char* text) {
    if (AlertManager::instance)
        AlertManager::instance->OnToggleAlert(text);
    else
        LogWarn("alert without a dialog: {}", text);
}

// (int) of a float that may be far outside the int range, where a plain cast is undefined.
long long TruncateToLong(float v) {
    if (std::isnan(v)) return 0;
    // The limit lies just under 2^63 (about 9.223e18), so any value that gets past both tests fits
    // the cast below.
    if (v >= 9.2e18f) return LLONG_MAX;
    if (v <= -9.2e18f) return LLONG_MIN;
    return static_cast<long long>(v);
}
}  // namespace

// The rate is twice the difference per second, so a count takes about half a second whatever the
// amount. Equal amounts are finished at once, with their text ready.
TextCounting::TextCounting(float money, float oldMoney)
    : money_(money), current_(oldMoney), rate_((money - oldMoney) * 2.0f) {
    if (money == oldMoney) {
        finished_ = true;
        text_ = GameController::GetShortText(money);
    }
}

// Returns true once the final text is set. The step that reaches the target still shows the
// running value, and the next one writes the exact amount: from 0 to 100 the rate is 200, so steps
// of 0.25 s show 50, then 100, and the third call returns true.
bool TextCounting::Step(float seconds) {
    if (finished_) return true;
    if (reached_) {
        text_ = GameController::GetShortText(money_);
        finished_ = true;
        return true;
    }
    current_ += rate_ * seconds;
    text_ = GameController::GetShortText(current_);
    // The test follows the direction of the count, since spending makes the rate negative.
    reached_ = rate_ > 0 ? current_ >= money_ : current_ <= money_;
    return false;
}

GameController::GameController() {
    if (!instance) instance = this;
    // The records below the shell close the newest panel of the controller of the moment through this.
    ProgressHooks::Get().closeNewestPanel = [] {
        if (instance) instance->ABBPanel();
    };
}

GameController::~GameController() {
    if (instance == this) instance = nullptr;
}

bool GameController::UseMoney(float money) {
    PlayerData& data = DataManager::playerData;
    // Written as a negated <= so that a NaN price, which fails every comparison, is refused
    // instead of spoiling the balance.
    if (!(money <= data.money)) {
        Alert("소지한 골드가 부족합니다");
        return false;
    }
    data.money -= money;
    data.SavePlayer();
    if (refreshMoneyText) refreshMoneyText();
    return true;
}

bool GameController::UseDiamond(float diamond) {
    PlayerData& data = DataManager::playerData;
    if (!(diamond <= data.diamond)) {
        Alert("소지한 다이아가 부족합니다");
        return false;
    }
    // The running total is an int; a sum past its range stays at the limit instead of wrapping.
    const long long total = static_cast<long long>(SaveKeys::LoadDiaUsedCount()) + TruncateToLong(diamond);
    SaveKeys::SaveDiaUsedCount(static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX)));
    data.diamond -= diamond;
    data.SavePlayer();
    if (refreshDiaText) refreshDiaText();
    return true;
}

void GameController::GetMoney(float money) {
    DataManager::playerData.money += money;
    DataManager::playerData.SavePlayer();
    if (refreshMoneyText) refreshMoneyText();
}

void GameController::GetDiamond(float diamond) {
    DataManager::playerData.diamond += diamond;
    DataManager::playerData.SavePlayer();
    if (refreshDiaText) refreshDiaText();
}

// Money is shown with its sign dropped and its fraction cut. Below 10 000 the plain number is
// written; above that, each unit covers four digits and `divisor` is a tenth of the unit.
std::string GameController::GetShortText(float money) {
    if (std::isnan(money)) return "0";
    const double amount = std::fabs(static_cast<double>(money));
    if (amount < 10000.0) return std::to_string(static_cast<long long>(amount));

    const int digits = Numbers::CountDigits(Numbers::RoundAwayFromZero(amount));
    const char* unit = "경";
    double divisor = 1e15;
    if (amount < 1e8) {
        unit = "만";
        divisor = 1e3;
    } else if (amount < 1e12) {
        unit = "억";
        divisor = 1e7;
    } else if (amount < 1e16) {
        unit = "조";
        divisor = 1e11;
    }
    // Cut, not rounded, to a tenth of the unit: 19 999 shows 1.9만, never an amount the player does not have.
    double v = std::floor(amount / divisor) / 10.0;
    // A single digit in front of the unit (5, 9, 13 or 17 digits in all) gets one decimal, other
    // lengths get whole units. 12 345 has 5 digits and v = 1.2, giving 1.2만; 123 456 has 6 digits
    // and v = 12.3, giving 12만.
    const char* format = digits % 4 == 1 ? "#.0" : "###";
    // "###" rounds 9999.9 up to 10000 of a unit, a figure the next unit writes; below that unit it stays 9999.
    if (amount < 1e16) v = std::min(v, 9999.0);
    return Numbers::FormatCustom(v, format) + unit;
}

void GameController::ShowMoneyText(std::string& text, float money) { text = GetShortText(money); }

TextCounting GameController::StartTextCounting(float money, float oldMoney) { return TextCounting(money, oldMoney); }

void GameController::Addpanels(UIPanelInfo* info) {
    if (info) panels.push_back(info);
}

void GameController::DeletePanel() {
    if (!panels.empty()) panels.pop_back();
}

// The answer lasts as long as `owner`, which is held only by a Ref; there is no call needed to
// remove it. `handle` returns true when it has used up the back press.
void GameController::AddBackHandler(Component& owner, std::function<bool()> handle, bool beforePanels) {
    backHandlers.push_back({Ref<Component>(&owner), std::move(handle), beforePanels});
}

// One press does one thing, in this order: answers marked beforePanels, the newest panel, the
// remaining answers, then the question whether to quit. That question is a panel itself, so a
// second press closes it.
void GameController::ABBPanel() {
    std::erase_if(backHandlers, [](const BackHandler& h) { return !h.owner; });
    // Copied: an answer may load a screen or add answers of its own.
    const std::vector<BackHandler> handlers = backHandlers;
    auto ask = [&handlers](bool beforePanels) {
        // Newest first. The owner is tested again here because an answer called earlier in this
        // press may have destroyed it.
        for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
            if (it->beforePanels == beforePanels && it->owner && it->handle && it->handle()) return true;
        return false;
    };
    if (ask(true)) return;
    if (!panels.empty()) {
        UIPanelInfo* newest = panels.back();
        // Popped before OffPanel runs, so a panel that changes the stack while hiding cannot make
        // this pop remove a different one.
        panels.pop_back();
        newest->OffPanel();
        if (playButtonOff) playButtonOff();
        return;
    }
    if (ask(false)) return;
    if (AlertManager::instance) {
        AlertManager::instance->OnToggleAddButtonListener("정말 게임을 종료하시겠습니까?", [] {
            if (instance && instance->quitApplication) instance->quitApplication();
        });
    }
}

void GameController::ABBPanelAll() {
    // Taken off the stack first: a panel's hiding may itself close or forget panels.
    std::vector<UIPanelInfo*> open;
    open.swap(panels);
    // Panels are hidden oldest first. Any panel opened meanwhile lands on the emptied stack and
    // stays open.
    for (UIPanelInfo* panel : open) panel->OffPanel();
}

// Removes every entry for `info`, since Addpanels accepts the same panel twice. It does not hide
// the panel.
void GameController::ForgetPanel(const UIPanelInfo* info) {
    panels.erase(std::remove(panels.begin(), panels.end(), info), panels.end());
}

void GameController::GetTestItem() {
    // Both go through the normal earning calls, so the grants are saved and the shown amounts
    // refreshed.
    GetDiamond(9999999.0f);
    GetMoney(100000000.0f);
    for (int stage = 0; stage <= 4; ++stage) SaveKeys::SaveDungeonRecord(stage, 600);
    if (MaterialInventory* materials = MaterialInventory::instance) {
        for (int scroll = 1; scroll <= 3; ++scroll) materials->AddItem(scroll, 99999999);
    } else {
        LogWarn("GetTestItem: no material inventory; scrolls not granted");
    }
}

void GameController::MovePVP() {
    // Without a connection the scene stays as it is and the player gets a message.
    if (!Device::IsReachable()) {
        Alert("인터넷을 연결해주세요");
        return;
    }
    MoveScene(4);
}

void GameController::SetSimpleMode(bool fal) {
    simpleMode = fal;
    SaveStore::Get().Save("simplePlay", fal);
}
