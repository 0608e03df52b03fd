/*
 * Keeps the lobby's currency and ticket texts in step with the player's data. The update methods
 * read the current values and write both a mirror string and the optional text. Other parts
 * trigger them through callbacks: the ticket hooks are installed in Awake, the money and diamond
 * hooks in Start. OnDestroy takes these hooks down again.
 */
#include "lobby/MainController.h"

#include "economy/TicketRechargeManager.h"
#include "equipment/DataManager.h"
#include "platform/device/Device.h"
#include "platform/ui/Text.h"
#include "shell/GameController.h"

namespace {
void Write(const Ref<Text>& text, std::string& mirror, std::string value) {
    mirror = std::move(value);
    if (text) text->text = mirror;
}
}  // namespace

void MainController::MoneyUpdate() {
    Write(moneyText, moneyString, GameController::GetShortText(DataManager::playerData.money));
}

void MainController::DiaUpdate() {
    Write(diaText, diaString, GameController::GetShortText(DataManager::playerData.diamond));
}

void MainController::TicketUpdate() {
    TicketRechargeManager* tickets = TicketRechargeManager::instance.Get();
    // Without a ticket manager the text falls back to a stock of 0 and the default ceiling, with
    // an empty countdown.
    const int amount = tickets ? tickets->m_TicketAmount : 0;
    const int max = tickets ? tickets->MAX_TICKET : TicketRechargeManager::kDefaultMaxTicket;
    Write(ticketText, ticketString, TicketRechargeManager::TicketText(amount, max));
    SetTicketTime(tickets ? tickets->ticketTimeString : std::string());
}

void MainController::SetTicketTime(const std::string& text) { Write(ticketTimeText, ticketTimeString, text); }

void MainController::Awake() {
    instance = this;
    TicketRechargeManager::lobby.setTicketTime = [](const std::string& text) {
        if (MainController* lobby = instance.Get()) lobby->SetTicketTime(text);
    };
    TicketRechargeManager::lobby.ticketUpdate = [] {
        if (MainController* lobby = instance.Get()) lobby->TicketUpdate();
    };
}

void MainController::Start() {
    if (GameController* game = GameController::instance) {
        // The callbacks stay with the game controller, so they hold a reference they can test
        // before using this component.
        Ref<MainController> self(this);
        game->refreshMoneyText = [self] {
            if (self) self->MoneyUpdate();
        };
        game->refreshDiaText = [self] {
            if (self) self->DiaUpdate();
        };
        // An existing quit handler is kept. This one captures nothing, so OnDestroy can leave it
        // in place.
        if (!game->quitApplication) game->quitApplication = [] { Device::Quit(); };
    }
    MoneyUpdate();
    DiaUpdate();
    TicketUpdate();
}

void MainController::OnDestroy() {
    // A lobby that is no longer the current instance must leave the hooks alone, since they now
    // serve its successor.
    if (instance != this) return;
    instance.Reset();
    TicketRechargeManager::lobby = {};
    if (GameController* game = GameController::instance) {
        game->refreshMoneyText = nullptr;
        game->refreshDiaText = nullptr;
    }
}
