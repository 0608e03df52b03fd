#include "shell/EconomySeams.h"

#include "equipment/Item.h"
#include "equipment/SaveKeys.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace {
// A new player's ticket stock (the ticket manager's ceiling), for the stand-in below.
constexpr int kNewPlayerTickets = 30;

EconomySeams Defaults() {
    EconomySeams s;
    s.addTicket = [](int n) {
        // Without the ticket manager the saved stock is all there is; the manager reads it when it starts.
        LogDebug("AddTicket({}) with no ticket manager: added to the saved stock", n);
        SaveKeys::SaveTicketAmount(SaveKeys::LoadTicketAmount(kNewPlayerTickets) + n);
    };
    s.addSilverKey = [](int n) {
        SaveKeys::SaveSilverKey(std::max(0, Item::SaturatingAdd(SaveKeys::LoadSilverKey(), n)));
        if (EconomySeams::keyCountChanged) EconomySeams::keyCountChanged(false);
    };
    s.addGoldKey = [](int n) {
        SaveKeys::SaveGoldKey(std::max(0, Item::SaturatingAdd(SaveKeys::LoadGoldKey(), n)));
        if (EconomySeams::keyCountChanged) EconomySeams::keyCountChanged(true);
    };
    return s;
}
}  // namespace

EconomySeams& EconomySeams::Get() {
    static EconomySeams seams = Defaults();
    return seams;
}

void EconomySeams::Reset() { Get() = Defaults(); }

void EconomySeams::AddTicket(int n) {
    if (auto& f = Get().addTicket) f(n);
}
void EconomySeams::AddSilverKey(int n) {
    if (auto& f = Get().addSilverKey) f(n);
}
void EconomySeams::AddGoldKey(int n) {
    if (auto& f = Get().addGoldKey) f(n);
}
void EconomySeams::SilverBoxGift() {
    if (auto& f = Get().silverBoxGift) f();
}
void EconomySeams::DiamondGift() {
    if (auto& f = Get().diamondGift) f();
}
