#pragma once
// The trader: a pause panel that offers one random run item and takes, for it, `needNum` randomly chosen
// Common run items the player holds (never copies of the offered one). One visit allows five exchanges; the
// offer stays the same for all of them. A trading spot on the map opens it.
//
// One per run screen, reached through ItemSelectManager::instance->trading.trader (linked on creation).
// The rune bookkeeping (the paid copies leaving one by one, the bought one granted and flying to the strip)
// is ItemSelectManager's and RuneManager's. Every UI reference is optional: headless the *String mirrors
// hold what the texts would show.
//
// Opening stops game time (time scale 0); closing sets it back to 1.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "shell/UIPanelInfo.h"

#include <memory>
#include <string>

class Image;
class Item;
class ItemSelectPanel;
class Text;

class TradingManager : public Component {
public:
    static constexpr int kExchanges = 5;

    // --- Editor-set objects (all optional) ---
    UIPanelInfo uiInfo;             // the trader panel; the UI sets its onVisibility
    Ref<ItemSelectPanel> panel;     // the card of the offered item; bought icons fly from it
    Ref<Text> firstChangeTet;       // the price line
    Ref<Text> btnText;              // the exchange button's caption
    Ref<Image> firstPanelImage;     // the price side, in the Common colour; paid icons fly to it
    Ref<Image> secondPanelImage;    // the offer side, in the offered item's rank colour
    Ref<Text> countText;            // exchanges left

    // --- State ---
    int tradingCount = 0;  // exchanges left; 5 when the trader opens
    int needNum = 1;       // Common copies asked per exchange
    std::shared_ptr<Item> offer;  // the offered item of this visit
    std::string countString;
    std::string priceString;
    std::string buttonString;

    bool IsOpen() const { return uiInfo.toggle; }

    // Opens the trader with a new offer and five exchanges; the run pauses.
    void OpenTrading();
    // Puts `item` on offer for the rest of the visit: the card, the side colours, the price and its texts.
    void ShowOffer(std::shared_ptr<Item> item);
    // One exchange: when the Common runes held (other than the offer) cover needNum copies, they are given
    // up and the offer is granted; otherwise nothing happens. The fifth exchange closes the trader.
    void TradingOn();
    // Closes the trader; the run goes on.
    void OffPanel();

    // Links this trader, its card and its price image into ItemSelectManager::instance->trading. Awake does
    // it; call again once the UI references are set.
    void LinkToItems();

    // Common copies asked for an item of `rank`: Common 1, Rare 2, Epic 3, Unique 5, any other 1.
    static int NeedNumFor(int rank);

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowCount();
};
