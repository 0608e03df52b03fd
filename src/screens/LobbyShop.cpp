// The lobby's shop: treasure boxes with their keys and chance tables, the free gifts with their timers,
// tickets, and gold bought with diamonds; the box-opening panel and the hidden bonus's panel.

#include "economy/CashManager.h"
#include "economy/SilverBoxManager.h"
#include "economy/TicketRechargeManager.h"
#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/render/SpriteFactory.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/LobbyParts.h"
#include "screens/LobbyScreen.h"
#include "screens/UIPanelView.h"
#include "screens/UiParts.h"
#include "sound/AudioController.h"
#include "shell/GameController.h"

#include <algorithm>
#include <array>

namespace {
// Builds the shop panel and the three panels that open over it: the chance tables, the single-box
// reveal and the hidden bonus. Buttons hold no shop rules; they pass the press to CashManager,
// SilverBoxManager or TicketRechargeManager, and the first two are created here and handed the
// widgets they work with. Panels come back the other way: when CashManager's oneItemPanel or
// esterEggObject changes visibility, a callback set here switches the matching panel. For a box
// the callback also starts BoxOpenView, which reads the drawn piece from CashManager, so lastPiece
// must be set before that panel is shown.
constexpr int kShopOrder = 10;
// Above the shop, because the tables are opened from buttons inside it and have to cover it.
constexpr int kChanceOrder = 15;
// Above the shop and the chance tables; shared by the box reveal and the hidden bonus.
constexpr int kBoxOrder = 20;
constexpr const char* kDiamond = "Images/Materials/Material_20000";

// `y` is the label's vertical middle and 60 its left edge, from the pivot {0, 0.5}.
Text* SectionLabel(Transform* t, const char* name, float y, std::string text) {
    return UiText(UiNode(t, name, {0.0f, 0.0f}, {60.0f, y}, {800.0f, 56.0f}, {0.0f, 0.5f}), std::move(text), 44.0f,
                  TextAlign::MiddleLeft, UiColors::grey, true);
}

// Shows the piece that came out of a box: the box shakes, bursts, and the piece pops out in its rank's
// colours. Runs in real time.
class BoxOpenView : public Component {
public:
    // Filled by BuildShopPanels before the reveal can first play. The steps of the reveal check
    // each object before using it, since waits lie between them and an object may be gone by then.
    Ref<GameObject> panel, box, glow, piece, texts, okButton;
    Ref<CashManager> cash;

    // Restarts the reveal from the beginning. The running one is stopped first, otherwise two
    // would work on the same objects and the older could hide the box or show the button in the
    // middle of the newer.
    void Play() {
        reveal_.Stop();
        reveal_ = StartCoroutine(Reveal());
    }

private:
    // Plays in four steps: the box shakes for 0.5 s, then glow, piece and sound come together, the
    // texts follow at 0.8 s and the confirm button at 1.0 s. It picks just the glow colour and the
    // frame; the picture, name and rank text are widgets held by CashManager.
    Routine Reveal() {
        const auto shown = cash ? cash->lastPiece : nullptr;
        // The rank indexes the colour table and names the frame picture, so it is kept within 0 to
        // 5: a rank of 7 is drawn as 5, and a missing piece as 0.
        const int rank = shown ? std::clamp(shown->itemRank, 0, 5) : 0;
        // The previous reveal left these showing, so they are hidden again before the box appears.
        for (const Ref<GameObject>& g : {piece, texts, okButton, glow})
            if (g) g->SetActive(false);
        if (box) {
            box->SetActive(true);
            box->transform().SetLocalScale({1.0f, 1.0f});
            // SetUpdate(true) makes the tween ignore the time scale, like the realtime waits here;
            // on game time a paused game would hold the shake while the waits ran on. Its 0.5 s
            // matches the wait that follows.
            DOShakePosition(box->transform(), 0.5f, 16.0f).SetUpdate(true);
        }
        co_await WaitForSecondsRealtime(0.5f);
        if (box) box->SetActive(false);
        if (glow) {
            glow->SetActive(true);
            // `c` is a copy, so setting the alpha to 0.8 leaves the shared rank table unchanged.
            if (auto* img = glow->GetComponent<Image>()) { Color c = DataManager::rank_Color_Code2[rank]; c.a = 0.8f; img->color = c; }
            glow->transform().SetLocalScale({0.2f, 0.2f});
            DOScale(glow->transform(), 1.0f, 0.25f).SetEase(Ease::OutQuad).SetUpdate(true);
        }
        if (piece) {
            piece->SetActive(true);
            // The frame follows the rank: rank 3 loads Images/UI/Slot_3.
            if (auto* frame = piece->GetComponent<Image>())
                frame->sprite = SpriteFactory::Get("Images/UI/Slot_" + std::to_string(rank));
            // Scaled to zero in the same step that activates it, with no wait between, so the
            // piece is never drawn at full size before it pops. OutBack then overshoots the full
            // size a little and settles.
            piece->transform().SetLocalScale({0.0f, 0.0f});
            DOScale(piece->transform(), 1.0f, 0.3f).SetEase(Ease::OutBack).SetUpdate(true);
        }
        if (AudioController* audio = AudioController::instance.Get()) audio->PlayOnceSFXAudioById(9);
        // As long as the piece's scale tween, so the texts appear once it has settled.
        co_await WaitForSecondsRealtime(0.3f);
        if (texts) texts->SetActive(true);
        co_await WaitForSecondsRealtime(0.2f);
        // Coming last, the button can't close the panel before the piece has been seen.
        if (okButton) okButton->SetActive(true);
    }
    // Kept so that Play can stop a reveal that is still running.
    RoutineHandle reveal_;
};

// A box card: title, picture, key badge, and its buttons.
struct BoxCard {
    // What the caller still needs from a finished card: `body` is the parent for its buttons,
    // while the badge and its count go to CashManager.
    Transform* body;
    GameObject* keys;
    Text* keyText;
};

// Builds what the two cards share; the caller adds the buttons. `x` is measured from the shop's
// centre line: at -250 and 250, cards 470 wide leave a gap of 30.
BoxCard MakeBoxCard(Transform* shop, const char* name, float x, const char* title, const char* icon) {
    GameObject* card = UiNode(shop, name, {0.5f, 0.0f}, {x, 520.0f}, {470.0f, 620.0f});
    UiImage(card, "Images/UI/PanelDark");
    Transform* c = &card->transform();
    UiLabel(c, "Title", {0.5f, 0.0f}, {0.0f, 48.0f}, {420.0f, 60.0f}, title, 46.0f, TextAlign::MiddleCenter,
            UiColors::gold, true);
    UiImage(UiNode(c, "Picture", {0.5f, 0.0f}, {0.0f, 170.0f}, {190.0f, 190.0f}), icon, Color::white(),
            Image::Type::Simple)
        ->raycastTarget = false;
    GameObject* keys = UiNode(c, "Keys", {1.0f, 0.0f}, {-70.0f, 110.0f}, {120.0f, 56.0f});
    UiImage(keys, "Images/UI/Panel")->raycastTarget = false;
    // `name` also picks the key picture: exactly "SilverBox" gets Material_30000, and any other
    // name gets Material_40000. Renaming the silver card would therefore change its key.
    UiImage(UiNode(&keys->transform(), "Icon", {0.0f, 0.5f}, {26.0f, 0.0f}, {44.0f, 44.0f}),
            std::string("Images/Materials/Material_") + (std::string(name) == "SilverBox" ? "30000" : "40000"),
            Color::white(), Image::Type::Simple)
        ->raycastTarget = false;
    // Anchored and pivoted on the right, so a longer count grows to the left and stays inside the
    // badge's edge. "0/1" is a placeholder until the count is written.
    Text* keyText = UiText(UiNode(&keys->transform(), "Count", {1.0f, 0.5f}, {-10.0f, 0.0f}, {70.0f, 50.0f}, {1.0f, 0.5f}),
                           "0/1", 32.0f, TextAlign::MiddleRight, Color::white(), true);
    return {c, keys, keyText};
}
}  // namespace

// Adds both managers before any widget, because the button handlers refer to them and their fields
// receive the widgets as they are made. The sections sit at fixed heights down the panel, so
// adding or enlarging one means moving those below it by hand.
void BuildShopPanels(Transform* canvasRoot, LobbyScreen& lobby, GameObject* managers) {
    auto* cash = managers->AddComponent<CashManager>();
    auto* gifts = managers->AddComponent<SilverBoxManager>();
    lobby.cash = cash;
    lobby.gifts = gifts;
    // Handlers capture these references and test them at each press, so a press after a manager is
    // gone does nothing.
    Ref<CashManager> shop(cash);
    Ref<SilverBoxManager> giftRef(gifts);

    LobbyPanel p = MakeLobbyPanel(canvasRoot, "ShopPanel", "상점", {1040.0f, 1780.0f}, 60.0f, kShopOrder);
    lobby.shopPanel = p.view;
    Transform* t = p.body;

    // The hidden spot: the shop sign beside the title.
    {
        GameObject* sign = UiNode(t, "ShopSign", {0.0f, 0.0f}, {110.0f, 70.0f}, {110.0f, 110.0f});
        UiImage(sign, "Images/Lobby/Shop", Color::white(), Image::Type::Simple);
        auto* touch = sign->AddComponent<Button>();
        // With no transition the sign shows no reaction to a touch and passes for decoration; each
        // click still reaches TouchEsterEgg.
        touch->transition = Button::Transition::None;
        touch->onClick.Add([shop] {
            if (shop) shop->TouchEsterEgg();
        });
    }

    // --- Treasure boxes ---
    SectionLabel(t, "BoxesHeader", 170.0f, "보물 상자");
    Ref<UIPanelView> chance;
    auto openChance = [&lobby](bool gold) {
        if (CashManager* c = lobby.cash.Get()) gold ? c->ShowGoldPer() : c->ShowSilverPer();
        if (UIPanelView* v = lobby.chancePanel.Get(); v && !v->info.toggle) v->info.OnToggle();
    };
    // The chance buttons reach the panel through the lobby when pressed. lobby.chancePanel is
    // filled further down in this function, so a copy taken here would be empty.
    Ref<LobbyScreen> lobbyRef(&lobby);
    {
        BoxCard silver = MakeBoxCard(t, "SilverBox", -250.0f, "실버 상자", "Images/Lobby/SilverBox");
        // CashManager receives the badge and its text separately, so it can work on either one.
        cash->silverKeys = silver.keys;
        cash->silverKeyText = silver.keyText;
        // The "60" is text alone: OpenSilverBoxForDia takes no amount, so a new price must be
        // changed both here and in CashManager. The same holds for the gold box's prices.
        IconLabelButton(silver.body, "SilverForDia", {0.5f, 0.0f}, {0.0f, 330.0f}, {400.0f, 100.0f},
                        "Images/UI/Button_Blue", kDiamond, "60", 44.0f, [shop] {
                            if (shop) shop->OpenSilverBoxForDia();
                        });
        UiButton(silver.body, "SilverForKey", {0.5f, 0.0f}, {0.0f, 440.0f}, {400.0f, 100.0f}, "Images/UI/Button_Yellow",
                 "열쇠로 열기", 42.0f, [shop] {
                     if (shop) shop->OpenSilverBoxForKey();
                 });
        UiButton(silver.body, "SilverChance", {0.5f, 0.0f}, {0.0f, 555.0f}, {260.0f, 70.0f}, "Images/UI/Button_Grey",
                 "확률 보기", 32.0f, [lobbyRef] {
                     if (!lobbyRef) return;
                     if (CashManager* c = lobbyRef->cash.Get()) c->ShowSilverPer();
                     // OnToggle flips the panel, so it is called just when the panel is closed;
                     // without the test, a press while it is open would close it. The silver table
                     // is asked for first, before the panel appears.
                     if (UIPanelView* v = lobbyRef->chancePanel.Get(); v && !v->info.toggle) v->info.OnToggle();
                 });
    }
    {
        BoxCard gold = MakeBoxCard(t, "GoldBox", 250.0f, "골드 상자", "Images/Lobby/GoldBox");
        cash->goldKeys = gold.keys;
        cash->goldkeyText = gold.keyText;
        // Two buttons 200 wide share the row at -105 and 105, which leaves 10 between them;
        // together they are about as wide as the 400-wide key button below.
        IconLabelButton(gold.body, "GoldForDia", {0.5f, 0.0f}, {-105.0f, 330.0f}, {200.0f, 100.0f},
                        "Images/UI/Button_Blue", kDiamond, "240", 40.0f, [shop] {
                            if (shop) shop->OpenGoldBoxForDia();
                        });
        Text* elevenLabel = nullptr;
        // Eleven openings for the price of ten: 2400 is 10 times 240, while eleven single ones
        // would come to 2640. The count stands in the hint above, since the button has room for
        // just the price.
        IconLabelButton(gold.body, "GoldForDia11", {0.5f, 0.0f}, {105.0f, 330.0f}, {200.0f, 100.0f},
                        "Images/UI/Button_Red", kDiamond, "2400", 36.0f, [shop] {
                            if (shop) shop->OpenGoldBoxForDia11();
                        },
                        &elevenLabel);
        UiLabel(gold.body, "ElevenHint", {0.5f, 0.0f}, {105.0f, 268.0f}, {200.0f, 36.0f}, "11회 열기", 28.0f,
                TextAlign::MiddleCenter, UiColors::notice, true);
        UiButton(gold.body, "GoldForKey", {0.5f, 0.0f}, {0.0f, 440.0f}, {400.0f, 100.0f}, "Images/UI/Button_Yellow",
                 "열쇠로 열기", 42.0f, [shop] {
                     if (shop) shop->OpenGoldBoxForKey();
                 });
        UiButton(gold.body, "GoldChance", {0.5f, 0.0f}, {0.0f, 555.0f}, {260.0f, 70.0f}, "Images/UI/Button_Grey",
                 "확률 보기", 32.0f, [lobbyRef] {
                     if (!lobbyRef) return;
                     if (CashManager* c = lobbyRef->cash.Get()) c->ShowGoldPer();
                     if (UIPanelView* v = lobbyRef->chancePanel.Get(); v && !v->info.toggle) v->info.OnToggle();
                 });
    }
    (void)openChance;
    // Starts empty; CashManager holds the label and supplies its text.
    cash->completeEpicText = UiLabel(t, "EpicCountdown", {0.5f, 0.0f}, {0.0f, 870.0f}, {960.0f, 60.0f}, "", 38.0f,
                                     TextAlign::MiddleCenter, Color::white(), true);

    // --- Free gifts ---
    SectionLabel(t, "GiftsHeader", 940.0f, "무료 선물");
    {
        GameObject* card = UiNode(t, "SilverGift", {0.5f, 0.0f}, {-250.0f, 1080.0f}, {470.0f, 200.0f});
        UiImage(card, "Images/UI/PanelDark");
        Transform* c = &card->transform();
        UiImage(UiNode(c, "Icon", {0.0f, 0.5f}, {80.0f, 0.0f}, {120.0f, 120.0f}), "Images/Lobby/Gift", Color::white(),
                Image::Type::Simple);
        UiLabel(c, "Title", {0.0f, 0.0f}, {160.0f, 50.0f}, {300.0f, 50.0f}, "무료 실버 상자", 38.0f,
                TextAlign::MiddleLeft, Color::white(), true)
            ->gameObject()->GetComponent<RectTransform>()->pivot = {0.0f, 0.5f};
        // This area is 90 high, enough for two lines at size 32, and covers nearly the same spot
        // as the button below it. Timer and button are therefore meant to take turns.
        gifts->chestTimer = UiLabel(c, "Timer", {0.0f, 0.0f}, {160.0f, 130.0f}, {300.0f, 90.0f}, "", 32.0f,
                                    TextAlign::MiddleLeft, UiColors::grey);
        gifts->chestTimer->gameObject()->GetComponent<RectTransform>()->pivot = {0.0f, 0.5f};
        Button* b = IconLabelButton(c, "SilverGiftButton", {0.0f, 0.0f}, {300.0f, 135.0f}, {280.0f, 90.0f},
                                    "Images/UI/Button_Green", "Images/Lobby/AdPlay", "받기", 40.0f, [giftRef] {
                                        if (giftRef) giftRef->GetGift();
                                    });
        gifts->silverBtn = b->gameObject();
        // Hidden from the start so that it does not cover the timer; SilverBoxManager has the
        // object through silverBtn and can show it.
        b->gameObject()->SetActive(false);
        // The mark sits on the gift card but is handed to CashManager, not to SilverBoxManager,
        // which holds the card's timer and button.
        cash->adsObject = UiLabel(c, "AdMark", {1.0f, 1.0f}, {-36.0f, -22.0f}, {70.0f, 30.0f}, "AD", 28.0f,
                                  TextAlign::MiddleCenter, UiColors::gold, true)
                              ->gameObject();
    }
    {
        GameObject* card = UiNode(t, "DiamondGift", {0.5f, 0.0f}, {250.0f, 1080.0f}, {470.0f, 200.0f});
        UiImage(card, "Images/UI/PanelDark");
        Transform* c = &card->transform();
        UiImage(UiNode(c, "Icon", {0.0f, 0.5f}, {80.0f, 0.0f}, {110.0f, 110.0f}), kDiamond, Color::white(),
                Image::Type::Simple);
        UiLabel(c, "Title", {0.0f, 0.0f}, {160.0f, 50.0f}, {300.0f, 50.0f}, "다이아 20개", 38.0f, TextAlign::MiddleLeft,
                Color::white(), true)
            ->gameObject()->GetComponent<RectTransform>()->pivot = {0.0f, 0.5f};
        gifts->diaTimer = UiLabel(c, "Timer", {0.0f, 0.0f}, {160.0f, 96.0f}, {300.0f, 44.0f}, "", 32.0f,
                                  TextAlign::MiddleLeft, UiColors::grey);
        gifts->diaTimer->gameObject()->GetComponent<RectTransform>()->pivot = {0.0f, 0.5f};
        // Kept as a Button, where the silver gift keeps its game object, and left visible: the
        // one-line timer has its own place above it.
        gifts->diaBtn = IconLabelButton(c, "DiamondGiftButton", {0.0f, 0.0f}, {300.0f, 150.0f}, {280.0f, 80.0f},
                                        "Images/UI/Button_Green", "Images/Lobby/AdPlay", "받기", 40.0f, [giftRef] {
                                            if (giftRef) giftRef->ShowDiaGift();
                                        });
    }

    // --- Tickets ---
    SectionLabel(t, "TicketsHeader", 1220.0f, "티켓");
    {
        GameObject* buy = UiNode(t, "BuyTickets", {0.5f, 0.0f}, {-250.0f, 1330.0f}, {470.0f, 150.0f});
        UiImage(buy, "Images/UI/PanelDark");
        Transform* c = &buy->transform();
        UiImage(UiNode(c, "Icon", {0.0f, 0.5f}, {70.0f, 0.0f}, {90.0f, 90.0f}), "Images/Materials/Material_50000",
                Color::white(), Image::Type::Simple);
        UiLabel(c, "Title", {0.0f, 0.5f}, {130.0f, 0.0f}, {150.0f, 50.0f}, "20장", 40.0f, TextAlign::MiddleLeft,
                Color::white(), true)
            ->gameObject()->GetComponent<RectTransform>()->pivot = {0.0f, 0.5f};
        // The ticket manager is not created here, so it is looked up at the press, and without one
        // the press does nothing. The "100" and the "20장" beside it are fixed texts; BuyTicket is
        // given neither.
        IconLabelButton(c, "BuyTicketButton", {1.0f, 0.5f}, {-120.0f, 0.0f}, {200.0f, 96.0f}, "Images/UI/Button_Blue",
                        kDiamond, "100", 40.0f, [] {
                            if (TicketRechargeManager* tm = TicketRechargeManager::instance.Get()) tm->BuyTicket();
                        });
    }
    {
        GameObject* ad = UiNode(t, "TicketAd", {0.5f, 0.0f}, {250.0f, 1330.0f}, {470.0f, 150.0f});
        UiImage(ad, "Images/UI/PanelDark");
        Transform* c = &ad->transform();
        UiImage(UiNode(c, "Icon", {0.0f, 0.5f}, {70.0f, 0.0f}, {90.0f, 90.0f}), "Images/Materials/Material_50000",
                Color::white(), Image::Type::Simple);
        UiLabel(c, "Title", {0.0f, 0.5f}, {130.0f, 0.0f}, {150.0f, 50.0f}, "5장", 40.0f, TextAlign::MiddleLeft,
                Color::white(), true)
            ->gameObject()->GetComponent<RectTransform>()->pivot = {0.0f, 0.5f};
        // Looks the ticket manager up at the press, like the buy button; the count of 5 on the
        // card is likewise just text.
        IconLabelButton(c, "TicketAdButton", {1.0f, 0.5f}, {-120.0f, 0.0f}, {200.0f, 96.0f}, "Images/UI/Button_Green",
                        "Images/Lobby/AdPlay", "광고", 40.0f, [] {
                            if (TicketRechargeManager* tm = TicketRechargeManager::instance.Get()) tm->ShowTicketAd();
                        });
    }

    // --- Gold ---
    SectionLabel(t, "GoldHeader", 1450.0f, "골드");
    // Six offers in two rows of three. For i = 4 the column is 4 % 3 = 1, so x = 0, and the row is
    // 4 / 3 = 1, so y = 1685. Columns 320 apart with cards 300 wide leave gaps of 20.
    for (int i = 0; i < 6; ++i) {
        const float x = (static_cast<float>(i % 3) - 1.0f) * 320.0f;
        const float y = 1545.0f + static_cast<float>(i / 3) * 140.0f;
        GameObject* offer = UiNode(t, "GoldOffer" + std::to_string(i), {0.5f, 0.0f}, {x, y}, {300.0f, 128.0f});
        UiImage(offer, "Images/UI/PanelDark");
        Transform* c = &offer->transform();
        // One index ties an offer together: its amount text, its button, its price and the
        // argument of BuyGold. CashManager's arrays must therefore hold at least six entries in
        // the same order.
        cash->moneyTexts[static_cast<size_t>(i)] = UiLabel(c, "Amount", {0.5f, 0.0f}, {0.0f, 32.0f}, {280.0f, 44.0f},
                                                           "", 34.0f, TextAlign::MiddleCenter, UiColors::gold, true);
        // The price is read from diaValues while building, right after CashManager was added, so
        // the values must be there from its creation.
        cash->buyGoldButtons[static_cast<size_t>(i)] =
            IconLabelButton(c, "Buy", {0.5f, 1.0f}, {0.0f, -38.0f}, {240.0f, 64.0f}, "Images/UI/Button_Blue", kDiamond,
                            GameController::GetShortText(cash->diaValues[static_cast<size_t>(i)]), 32.0f, [shop, i] {
                                if (shop) shop->BuyGold(i);
                            });
    }

    // --- Chance tables ---
    {
        // The gold box lists some sixty pieces: the two tables stand one under the other in a list that
        // scrolls, at a size that reads, instead of shrinking into a fixed box each.
        LobbyPanel c = MakeLobbyPanel(canvasRoot, "ChancePanel", "확률 정보", {1000.0f, 1640.0f}, 140.0f, kChanceOrder);
        // From here on the chance buttons of both box cards have a panel to open.
        lobby.chancePanel = c.view;
        ScrollRect* scroll = nullptr;
        Transform* list = UiScrollView(c.body, "Tables", {0.5f, 0.0f}, {0.0f, 140.0f}, {920.0f, 1460.0f}, &scroll,
                                       {0.5f, 0.0f});
        auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
        // The layout sets the size of both tables, which is why they are created with a height of
        // 0, and fitHeight makes the list as tall as the two together, so the scroll view knows
        // how far it can go.
        column->childControlWidth = true;
        column->childControlHeight = true;
        column->fitHeight = true;
        column->padding = {10.0f, 10.0f, 0.0f, 20.0f};
        // Two texts filled by CashManager; the column places the second below the first, however
        // long that one gets.
        cash->itemPer = UiText(UiNode(list, "ItemPer", {0.0f, 0.0f}, {}, {900.0f, 0.0f}, {0.0f, 0.0f}), "", 32.0f,
                               TextAlign::UpperLeft);
        cash->itemPer2 = UiText(UiNode(list, "ItemPer2", {0.0f, 0.0f}, {}, {900.0f, 0.0f}, {0.0f, 0.0f}), "", 32.0f,
                                TextAlign::UpperLeft);
        // Each box's table opens at its top.
        Ref<RectTransform> content(list->gameObject()->GetComponent<RectTransform>());
        // The silver and gold boxes share this list, so without the reset one box's table would
        // open at the scroll position left by the other.
        c.view->onVisibility = [content](bool visible) {
            if (visible && content) content->SetAnchoredPosition({0.0f, 0.0f});
        };
    }

    // --- The piece from one box ---
    {
        GameObject* layer = UiFill(canvasRoot, "BoxOpenLayer");
        layer->AddComponent<Canvas>()->sortingOrder = kBoxOrder;
        // The view sits on the layer, which stays active here, and not on the panel beneath it,
        // which is switched off and on around the reveal that the view runs.
        auto* view = layer->AddComponent<BoxOpenView>();
        GameObject* panel = UiFill(&layer->transform(), "OneItemPanel");
        UiDim(&panel->transform());
        GameObject* card = UiNode(&panel->transform(), "Card", {0.5f, 0.5f}, {0.0f, -40.0f}, {820.0f, 980.0f});
        UiImage(card, "Images/UI/Panel");
        Transform* c = &card->transform();
        UiLabel(c, "Title", {0.5f, 0.0f}, {0.0f, 80.0f}, {760.0f, 90.0f}, "상자 열기", 64.0f, TextAlign::MiddleCenter,
                UiColors::gold, true);
        // Glow, box and piece share one centre and are created from back to front, so the piece is
        // drawn over the glow.
        GameObject* glow = UiNode(c, "Glow", {0.5f, 0.0f}, {0.0f, 400.0f}, {560.0f, 560.0f});
        UiImage(glow, "Images/Fx/Glow", Color::white(), Image::Type::Simple)->raycastTarget = false;
        GameObject* box = UiNode(c, "Box", {0.5f, 0.0f}, {0.0f, 400.0f}, {300.0f, 300.0f});
        UiImage(box, "Images/Lobby/GoldBox", Color::white(), Image::Type::Simple)->raycastTarget = false;
        GameObject* piece = UiNode(c, "Piece", {0.5f, 0.0f}, {0.0f, 400.0f}, {280.0f, 280.0f});
        UiImage(piece, "Images/UI/Slot_0")->raycastTarget = false;
        // The shade is a 35 % black image of the same size as the picture, shifted by (6, 8) and
        // created first so it lies underneath. It works as a drop shadow when both images carry
        // the same sprite.
        cash->oneItemImage2 = UiImage(UiNode(&piece->transform(), "Shade", {0.5f, 0.5f}, {6.0f, 8.0f}, {210.0f, 210.0f}),
                                      "", Color(0, 0, 0, 0.35f), Image::Type::Simple);
        cash->oneItemImage = UiImage(UiNode(&piece->transform(), "Picture", {0.5f, 0.5f}, {}, {210.0f, 210.0f}), "",
                                     Color::white(), Image::Type::Simple);
        // Keeps pictures that are not square from being stretched to 210 by 210. Both images need
        // the setting, or the shadow's outline would differ from the picture's.
        cash->oneItemImage->preserveAspect = true;
        cash->oneItemImage2->preserveAspect = true;
        // Name and rank share one parent, so the reveal can show both with a single switch.
        GameObject* texts = UiNode(c, "Texts", {0.5f, 0.0f}, {0.0f, 680.0f}, {760.0f, 160.0f});
        cash->oneItemName = UiLabel(&texts->transform(), "Name", {0.5f, 0.0f}, {0.0f, 40.0f}, {760.0f, 70.0f}, "",
                                    56.0f, TextAlign::MiddleCenter, Color::white(), true);
        cash->oneItemRank = UiLabel(&texts->transform(), "Rank", {0.5f, 0.0f}, {0.0f, 115.0f}, {760.0f, 56.0f}, "",
                                    44.0f, TextAlign::MiddleCenter, Color::white(), true);
        // Closes through CashManager's toggle, not by hiding the panel itself, so its state and
        // the screen stay in step. The test keeps a press on a closed panel from opening it again.
        Button* ok = UiButton(c, "OkButton", {0.5f, 1.0f}, {0.0f, -90.0f}, {340.0f, 120.0f}, "Images/UI/Button_Green",
                              "확인", 50.0f, [shop] {
                                  if (shop && shop->oneItemPanel.toggle) shop->oneItemPanel.OnToggle();
                              });
        view->panel = panel;
        view->box = box;
        view->glow = glow;
        view->piece = piece;
        view->texts = texts;
        view->okButton = ok->gameObject();
        view->cash = cash;
        Ref<BoxOpenView> viewRef(view);
        Ref<GameObject> panelRef(panel);
        // The panel is activated before Play, so the reveal starts on objects that are on screen.
        // Closing just hides the panel; the next opening stops any reveal still running.
        cash->oneItemPanel.onVisibility = [viewRef, panelRef](bool visible) {
            if (panelRef) panelRef->SetActive(visible);
            if (visible && viewRef) viewRef->Play();
        };
        // Hidden directly and not through oneItemPanel, so building the lobby neither flips the
        // toggle nor calls the handler above.
        panel->SetActive(false);
    }

    // --- The hidden bonus ---
    {
        // Has its own canvas like the box reveal, so it covers the shop it is opened from.
        GameObject* layer = UiFill(canvasRoot, "EsterEggLayer");
        layer->AddComponent<Canvas>()->sortingOrder = kBoxOrder;
        GameObject* panel = UiFill(&layer->transform(), "EsterEggPanel");
        UiDim(&panel->transform());
        GameObject* card = UiNode(&panel->transform(), "Card", {0.5f, 0.5f}, {}, {860.0f, 620.0f});
        UiImage(card, "Images/UI/PanelLight");
        UiLabel(&card->transform(), "Title", {0.5f, 0.0f}, {0.0f, 90.0f}, {760.0f, 90.0f}, "숨겨진 선물 발견!", 60.0f,
                TextAlign::MiddleCenter, Color::Rgb8(120, 60, 20), true);
        // The amounts are fixed text and are not read from CashManager, so a change to the bonus
        // has to be repeated here.
        UiLabel(&card->transform(), "Message", {0.5f, 0.0f}, {0.0f, 290.0f}, {760.0f, 240.0f},
                "골드 10000, 다이아 300,\n무료 부활 3회, 골드 열쇠 1개를\n받았어요", 42.0f, TextAlign::MiddleCenter,
                Color::Rgb8(80, 50, 30), true);
        UiButton(&card->transform(), "OkButton", {0.5f, 1.0f}, {0.0f, -80.0f}, {320.0f, 110.0f},
                 "Images/UI/Button_Green", "확인", 46.0f, [shop] {
                     if (shop && shop->esterEggObject.toggle) shop->esterEggObject.OnToggle();
                 });
        Ref<GameObject> panelRef(panel);
        // CashManager decides when the panel shows; this callback just applies it. The confirm
        // button takes the same path through the toggle.
        cash->esterEggObject.onVisibility = [panelRef](bool visible) {
            if (panelRef) panelRef->SetActive(visible);
        };
        // Starts hidden without touching the toggle, as with the box panel.
        panel->SetActive(false);
    }
}
