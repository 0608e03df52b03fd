/*
 * Runs a visit to the trader, from pausing the game to the last exchange. OpenTrading resets the
 * count, shows the panel, stops time and has ShowOffer fix the item and its price; each TradingOn
 * then pays and grants through ItemSelectManager. The visit ends in OffPanel, which restarts time.
 * The open state is the panel's own toggle, read through IsOpen.
 */
#include "run/runitems/TradingManager.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/runitems/AbilityLedger.h"
#include "equipment/Item.h"
#include "run/runitems/ItemSelectManager.h"
#include "run/runitems/ItemSelectPanel.h"
#include "run/runitems/skills/SkillLook.h"
#include "run/runitems/skills/SkillSounds.h"
#include "run/StageController.h"

#include <string>

namespace {
void SetText(const Ref<Text>& t, const std::string& s) {
    if (t) t->text = s;
}
// Replaces the first {0} only, and returns a pattern without one unchanged. The 3 is the length of
// the placeholder: with 5 exchanges left, "남은 횟수: {0}" becomes "남은 횟수: 5".
std::string Fill(const char* pattern, int value) {
    std::string s = pattern;
    const auto at = s.find("{0}");
    if (at != std::string::npos) s.replace(at, 3, std::to_string(value));
    return s;
}
}  // namespace

int TradingManager::NeedNumFor(int rank) {
    switch (static_cast<ItemRank>(rank)) {
        case ItemRank::Common: return 1;
        case ItemRank::Rare: return 2;
        case ItemRank::Epic: return 3;
        case ItemRank::Unique: return 5;
        default: return 1;
    }
}

void TradingManager::Awake() { LinkToItems(); }

void TradingManager::LinkToItems() {
    // Without an item manager nothing is linked and nothing is reported, so the call has to be
    // repeated once one exists.
    if (ItemSelectManager* items = ItemSelectManager::instance.Get()) {
        items->trading.trader = this;
        items->trading.panel = panel;
        items->trading.firstPanelImage = firstPanelImage ? firstPanelImage->GetComponent<RectTransform>() : nullptr;
    }
}

void TradingManager::OnDestroy() {
    // A trader that goes while open (the screen closing) leaves the clock running.
    if (IsOpen()) Time::SetTimeScale(1.0f);
}

void TradingManager::ShowCount() {
    countString = Fill("남은 횟수: {0}", tradingCount);
    SetText(countText, countString);
}

void TradingManager::OpenTrading() {
    ItemSelectManager* items = ItemSelectManager::instance.Get();
    // Checked before any state changes, so a failed opening neither shows the panel nor stops the
    // clock.
    if (!items) {
        LogWarn("A trading spot was touched with no item manager on the screen");
        return;
    }
    tradingCount = kExchanges;
    ShowCount();
    uiInfo.OnPanel();
    Time::SetTimeScale(0.0f);
    ShowOffer(items->GetRandomItemNonChance());
    // The strip shows every row while the trader is open, so the player sees what can be paid.
    if (StageController* stage = StageController::instance.Get()) stage->SlideUpItemPanel();
    AbilityLedger::NoteTraderVisit();
    SkillLook::PlaySound(SkillSounds::TraderOpen);
}

void TradingManager::ShowOffer(std::shared_ptr<Item> item) {
    offer = std::move(item);
    if (panel) panel->SetItem(offer);
    // A null offer is priced and coloured as rank 0.
    const int rank = offer ? offer->itemRank : 0;
    const ItemSelectManager* items = ItemSelectManager::instance.Get();
    // Prefers the manager's own rank colour and falls back to the static one, so the panel can be
    // coloured without a manager.
    const auto colour = [items](int r) { return items ? items->RankColor(r) : ItemSelectManager::RankColorOf(r); };
    if (firstPanelImage) firstPanelImage->color = colour(static_cast<int>(ItemRank::Common));
    if (secondPanelImage) secondPanelImage->color = colour(rank);
    // TradingOn charges this same number, so price and texts stay in step. An Epic offer gives
    // needNum 3 and a price line ending in x3.
    needNum = NeedNumFor(rank);
    priceString = Fill("무작위 일반 아이템x{0}", needNum);
    buttonString = Fill("무작위 일반 아이템 {0}개와 교환", needNum);
    SetText(firstChangeTet, priceString);
    SetText(btnText, buttonString);
}

void TradingManager::TradingOn() {
    ItemSelectManager* items = ItemSelectManager::instance.Get();
    if (!IsOpen() || !items || tradingCount <= 0) return;
    // Payment comes first and decides the rest: if it is refused, the count, the grant, the ledger
    // and the sound are all skipped.
    if (items->RemoveItemList(offer, needNum)) {
        tradingCount -= 1;
        ShowCount();
        items->SelectItem(offer, true);
        AbilityLedger::NoteTrade();
        SkillLook::PlaySound(SkillSounds::Trade);
    }
    // Zero is reached only by an exchange that just succeeded, because the guard above returns
    // when the count is already 0.
    if (tradingCount == 0) OffPanel();
}

void TradingManager::OffPanel() {
    uiInfo.OffPanel();
    Time::SetTimeScale(1.0f);
    if (StageController* stage = StageController::instance.Get()) stage->SlideDownItemPanel();
}
