#pragma once
// The lobby's currency and ticket texts: gold, diamonds, the ticket stock with its ceiling ("12 / 30") and
// the recharge countdown. One per lobby, reached through MainController::instance (null off the lobby), which
// is how the game controller and the ticket manager know that the lobby is the shown screen.
//
// Every text reference is optional; the *String mirrors hold what the texts show.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>

class Text;

class MainController : public Component {
public:
    static inline Ref<MainController> instance;

    Ref<Text> moneyText;
    Ref<Text> diaText;
    Ref<Text> ticketText;
    Ref<Text> ticketTimeText;

    std::string moneyString;
    std::string diaString;
    std::string ticketString;
    std::string ticketTimeString;

    // GameController::GetShortText of the player's gold / diamonds.
    void MoneyUpdate();
    void DiaUpdate();
    // The ticket manager's stock and ceiling ("0 / 30" before it has loaded), and its countdown.
    void TicketUpdate();
    // Writes the countdown text (the ticket manager calls it every second while a recharge runs).
    void SetTicketTime(const std::string& text);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
