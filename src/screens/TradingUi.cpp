/*
 * Builds the merchant's trade window and the object that places trading spots on the map. The
 * window hangs under a layer with a canvas of its own, and the TradingManager sits on that layer.
 * The exchange and close buttons call into the manager, so it is created before them; its texts
 * and images are wired once they all exist. The manager shows or hides the window through a
 * visibility callback. The caller gets back both the manager and the placer.
 */
#include "screens/TradingUi.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/runitems/ItemSelectManager.h"
#include "run/runitems/ItemSelectPanel.h"
#include "run/runitems/TradingManager.h"
#include "run/runitems/TradingSpotPlacer.h"
#include "screens/PopIn.h"
#include "screens/UiParts.h"
#include "run/RunTuning.h"

namespace {
const Color kSoftText = Color::Rgb8(226, 222, 238);

// The card of the offer: like a level-up card, but it takes no press (the exchange button trades).
ItemSelectPanel* OfferCard(Transform* parent, Image** rim) {
    GameObject* card = UiNode(parent, "OfferCard", {0.5f, 0.5f}, {0, 0}, {300, 470});
    *rim = UiImage(UiFill(&card->transform(), "Rim", -9, -9, -9, -9), "Images/UI/PanelLight");
    // Covers the card but not the rim made just before it. The rim's insets of -9 make it 318 by
    // 488 around a card of 300 by 470, so a 9-pixel edge stays visible as the outline.
    UiImage(UiFill(&card->transform(), "Face"), "Images/UI/PanelDark");
    auto* panel = card->AddComponent<ItemSelectPanel>();
    panel->id = -1;
    Image* glow = UiImage(UiNode(&card->transform(), "Glow", {0.5f, 0}, {0, 130}, {270, 270}), "Images/Fx/Glow",
                          Color::white(), Image::Type::Simple);
    Image* frame = UiImage(UiNode(&card->transform(), "Frame", {0.5f, 0}, {0, 130}, {170, 170}), "Images/UI/Slot_0");
    panel->images = {glow, frame};
    panel->outline = *rim;
    panel->sprite = UiImage(UiNode(&card->transform(), "Icon", {0.5f, 0}, {0, 130}, {134, 134}), "", Color::white(),
                            Image::Type::Simple);
    Text* name = UiLabel(&card->transform(), "Name", {0.5f, 0}, {0, 246}, {276, 50}, "", 38, TextAlign::MiddleCenter,
                         Color::white(), true);
    // A long name shrinks from 38 down to 24 instead of wrapping, because a second line would run
    // into the rank word 42 pixels below.
    name->wrap = false;
    name->bestFit = true;
    name->minSize = 24;
    panel->itemName = name;
    panel->rankWord = UiLabel(&card->transform(), "Rank", {0.5f, 0}, {0, 288}, {276, 34}, "", 26,
                              TextAlign::MiddleCenter, Color::white(), true);
    Text* info = UiLabel(&card->transform(), "Info", {0.5f, 0}, {0, 384}, {264, 148}, "", 24, TextAlign::UpperCenter,
                         kSoftText);
    // The description may wrap, and shrinks from 24 down to 15 to fit its box. Centred at 384 and
    // 148 tall, the box ends at 458, just inside the card's 470.
    info->bestFit = true;
    info->minSize = 15;
    panel->info = info;
    return panel;
}
}  // namespace

TradingUi BuildTradingUi(Transform* canvasRoot, int sortingOrder) {
    TradingUi out;
    GameObject* layer = GameObject::Create("TradingLayer", canvasRoot);
    layer->AddComponent<RectTransform>();
    layer->AddComponent<Canvas>()->sortingOrder = sortingOrder;

    GameObject* root = UiFill(&layer->transform(), "TradingPanel");
    UiDim(&root->transform(), "Dim", Color(0.04f, 0.02f, 0.08f, 0.8f));
    GameObject* box = UiNode(&root->transform(), "Box", {0.5f, 0.5f}, {0, 60}, {980, 1180});
    UiImage(box, "Images/UI/Panel");
    // The component is on the box and not on the panel root, so the dimmed backdrop is not part of
    // its effect.
    box->AddComponent<PopIn>();
    Transform* b = &box->transform();

    // The merchant and the title.
    UiImage(UiNode(b, "Glow", {0.5f, 0}, {0, 40}, {520, 360}), "Images/Fx/Glow", Color(1.0f, 0.85f, 0.4f, 0.5f),
            Image::Type::Simple);
    UiImage(UiNode(b, "Merchant", {0.5f, 0}, {0, 30}, {250, 250}), "Images/Skills/TradingSpot", Color::white(),
            Image::Type::Simple);
    UiLabel(b, "Title", {0.5f, 0}, {0, 190}, {900, 80}, "떠돌이 상인", 64, TextAlign::MiddleCenter, UiColors::gold, true)
        ->wrap = false;
    UiLabel(b, "Subtitle", {0.5f, 0}, {0, 250}, {900, 50}, "일반 룬을 내주고 새 룬을 받으세요", 34,
            TextAlign::MiddleCenter, kSoftText);

    // The price side: random Common runes.
    GameObject* price = UiNode(b, "Price", {0.5f, 0}, {-250, 540}, {300, 360});
    Image* priceImage = UiImage(price, "Images/UI/PanelLight");
    UiImage(UiNode(&price->transform(), "Face", {0.5f, 0.5f}, {0, 0}, {280, 340}), "Images/UI/PanelDark");
    UiLabel(&price->transform(), "Mark", {0.5f, 0}, {0, 120}, {200, 170}, "?", 140, TextAlign::MiddleCenter,
            ItemSelectManager::DefaultRankColors()[0], true)
        ->wrap = false;
    Text* priceText = UiLabel(&price->transform(), "PriceText", {0.5f, 0}, {0, 270}, {270, 90}, "", 30,
                              TextAlign::MiddleCenter, Color::white(), true);
    priceText->bestFit = true;
    priceText->minSize = 18;

    // The three columns meet without overlapping: the price spans -400 to -100 from the centre,
    // the arrow -100 to 20 and the offer 20 to 380. Widening one means moving the others.
    UiLabel(b, "Arrow", {0.5f, 0}, {-40, 540}, {120, 120}, "▶", 80, TextAlign::MiddleCenter, UiColors::gold, true)
        ->wrap = false;

    // The offer side.
    GameObject* offerSide = UiNode(b, "Offer", {0.5f, 0}, {200, 540}, {360, 520});
    Image* offerImage = UiImage(UiNode(&offerSide->transform(), "Back", {0.5f, 0.5f}, {0, 0}, {360, 520}),
                                "Images/Fx/Glow", Color::white(), Image::Type::Simple);
    Image* rim = nullptr;
    ItemSelectPanel* card = OfferCard(&offerSide->transform(), &rim);

    Text* count = UiLabel(b, "Count", {0.5f, 0}, {0, 850}, {900, 56}, "", 40, TextAlign::MiddleCenter, kSoftText, true);
    count->wrap = false;

    // On the layer, which stays active: the panel itself is hidden until a spot opens it.
    auto* trader = layer->AddComponent<TradingManager>();
    // The button handlers hold this Ref and test it, so a press that comes after the manager is
    // gone does nothing instead of following a dead pointer.
    Ref<TradingManager> self(trader);
    // UiButton stores the label it creates here. The exchange button is built with an empty text,
    // and the label goes to the manager below as btnText.
    Text* btnLabel = nullptr;
    UiButton(b, "Exchange", {0.5f, 0}, {0, 960}, {760, 130}, "Images/UI/Button_Green", "", 38,
             [self] {
                 if (self) self->TradingOn();
             },
             &btnLabel);
    UiButton(b, "Close", {0.5f, 0}, {0, 1100}, {360, 100}, "Images/UI/Button_Grey", "닫기", 38, [self] {
        if (self) self->OffPanel();
    });

    trader->panel = card;
    trader->firstChangeTet = priceText;
    trader->btnText = btnLabel;
    trader->firstPanelImage = priceImage;
    trader->secondPanelImage = offerImage;
    trader->countText = count;

    // Held as a Ref and tested in the handler, in case the manager reports a change after the
    // panel has been destroyed.
    Ref<GameObject> panelObj(root);
    trader->uiInfo.onVisibility = [panelObj](bool visible) {
        if (panelObj) panelObj->SetActive(visible);
    };
    // Set directly, so the window starts closed without waiting for the manager to report its
    // visibility.
    root->SetActive(false);
    out.trader = trader;

    // The spots on the map.
    const RunTuning& t = RunTuning::Get();
    // Created without a parent, apart from the canvas, so closing the window does not switch the
    // placer off.
    GameObject* placerObj = GameObject::Create("TradingSpotPlacer");
    auto* placer = placerObj->AddComponent<TradingSpotPlacer>();
    // The times and the distance are copied once, while the screen is built, so a later change to
    // RunTuning does not reach this placer.
    placer->firstTime = t.tradingSpotFirstTime;
    placer->interval = t.tradingSpotInterval;
    placer->distance = t.tradingSpotDistance;
    out.placer = placer;
    return out;
}
