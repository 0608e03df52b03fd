/*
 * Steps the program frame by frame and accounts for the time and money that pass. Waiting and
 * pressing both go through Frame, which charges the frame to the current doing and has Count
 * compare the player's money with the last look. Once Frame sees a quit request, stopped_ stays
 * set and the loops here end.
 */
#include "app/CampaignHands.h"

#include "app/ScriptDriver.h"
#include "economy/CashManager.h"
#include "equipment/DataManager.h"
#include "equipment/PlayerData.h"
#include "inventory/InventoryManager.h"
#include "inventory/ResultPanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "screens/EquipmentUi.h"
#include "shell/AlertManager.h"

#include <utility>

CampaignHands::CampaignHands(Host host) : host_(std::move(host)) {}

// Books the net change since the last call: 100 gold earned and 30 spent within one frame count as
// 70 in. The first call only notes the starting amounts.
void CampaignHands::Count() {
    const PlayerData& p = DataManager::playerData;
    if (booksOpen_) {
        const double g = static_cast<double>(p.money) - lastGold_;
        const double d = static_cast<double>(p.diamond) - lastDiamonds_;
        (g > 0 ? flow_.goldIn : flow_.goldOut) += g > 0 ? g : -g;
        (d > 0 ? flow_.diamondsIn : flow_.diamondsOut) += d > 0 ? d : -d;
    }
    lastGold_ = p.money;
    lastDiamonds_ = p.diamond;
    booksOpen_ = true;
}

void CampaignHands::Frame() {
    if (stopped_) return;
    if (host_.quitRequested && host_.quitRequested()) {
        stopped_ = true;
        return;
    }
    // The starting amounts are needed before the first frame, or what it changes would be lost.
    if (!booksOpen_) Count();
    host_.frame(frameSeconds);
    total_ += frameSeconds;
    spent_[static_cast<int>(doing)] += frameSeconds;
    Count();
}

void CampaignHands::Wait(double seconds) {
    // The small tolerance keeps rounding in the sum from adding a frame: 0.3 s at 0.05 s is six
    // frames, not seven.
    for (double waited = 0; waited < seconds - 1e-9 && !stopped_; waited += frameSeconds) Frame();
}

bool CampaignHands::WaitUntil(const std::function<bool()>& done, double maxSeconds) {
    for (double waited = 0; waited < maxSeconds && !stopped_; waited += frameSeconds) {
        if (done()) return true;
        Frame();
    }
    // Asked once more, so a condition met by the very last frame still counts.
    return done();
}

bool CampaignHands::Press(Button* button) {
    if (!button || !button->IsInteractable()) {
        ++missedPresses;
        return false;
    }
    button->Click();
    Frame();
    return true;
}

// A name not on screen is not counted in missedPresses, which lets Settle try names freely.
bool CampaignHands::PressShown(std::string_view name) {
    for (const ScriptDriver::ShownButton& b : ScriptDriver::CollectShown().buttons) {
        if (b.name != name || !b.interactable || !b.reachable || !b.button) continue;
        b.button->Click();
        Frame();
        return true;
    }
    return false;
}

bool CampaignHands::SomethingOpen() {
    if (InventoryManager::instance && InventoryManager::instance->rewardPanel.toggle) return true;
    if (CashManager* cash = CashManager::instance.Get())
        if (cash->oneItemPanel.toggle || cash->esterEggObject.toggle) return true;
    if (EquipmentUi* ui = EquipmentUi::instance)
        if (ui->result && ui->result->myPanel.toggle) return true;
    return AlertManager::instance && AlertManager::instance->IsOpen();
}

bool CampaignHands::Settle(double maxSeconds) {
    for (double waited = 0; waited < maxSeconds && !stopped_; waited += frameSeconds) {
        const bool ad = host_.adShowing && host_.adShowing();
        if (!ad && !SomethingOpen()) return true;
        if (!ad) {
            // The topmost first: a message over everything, then the lists and panels under it. Only a question
            // shows a "no" button; a question that pops up here was not asked for.
            if (AlertManager::instance && AlertManager::instance->IsOpen()) {
                // PressShown has already run a frame, so continue skips the one below and each
                // pass stays one frame long.
                if (PressShown("NoButton") || PressShown("YesButton")) continue;
            } else if (PressShown("ItemListOkBtn") || PressShown("OkButton")) {
                continue;
            }
        }
        Frame();
    }
    return !SomethingOpen();
}
