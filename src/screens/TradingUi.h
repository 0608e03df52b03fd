#pragma once
// The run screen's trader: a pause panel with the merchant, the price side (random Common runes, in the
// Common colour), the offered run item's card on the offer side (in its rank colour), the exchanges left,
// the exchange button and the close button. BuildTradingUi makes it, with its TradingManager, on a canvas
// of its own under `canvasRoot` (drawn above the level-up panel and under the strip, the toasts and the
// flying icons, so paid runes fly from the strip to the price side over it), and the placer of trading spots.
//
// Build after the run items (the trader links itself into ItemSelectManager::instance). Main thread only.

class TradingManager;
class TradingSpotPlacer;
class Transform;

struct TradingUi {
    TradingManager* trader = nullptr;
    TradingSpotPlacer* placer = nullptr;
};

// `sortingOrder`: the trader canvas's drawing order.
TradingUi BuildTradingUi(Transform* canvasRoot, int sortingOrder = 11);
