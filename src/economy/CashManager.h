#pragma once
// The shop side of the lobby: silver and gold treasure boxes that hand out equipment, their keys, gold
// bought with diamonds, the chance tables shown for each box, the gold-box guarantee counter (the fifteenth
// gold box without a 신비 piece brings one) and a hidden one-time bonus.
//
// One per lobby, reached through CashManager::instance. Every UI reference is optional; the *String mirrors
// and `lastPiece` hold what the panels show. Keys are saved counts and can be added without a lobby
// (AddSilverKey / AddGoldKey are static); the rewards add keys through EconomySeams, which asks the shop to
// show the new counts (EconomySeams::keyCountChanged, set when the shop wakes).
//
// A box is paid for only when a piece can be drawn (a catalogue without templates refuses before anything
// is spent), and every piece is stored in the equipment inventory before it is shown.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "shell/UIPanelInfo.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class Button;
class Equipment;
class Image;
class Item;
class Text;

class CashManager : public Component {
public:
    static inline Ref<CashManager> instance;

    // Prices in diamonds.
    static constexpr float kSilverBoxPrice = 60;
    static constexpr float kGoldBoxPrice = 240;
    static constexpr float kGoldBox11Price = 2400;
    // Gold boxes in a row without a 신비 piece before the guarantee.
    static constexpr int kGuarantee = 15;

    // --- Editor-set objects (all optional) ---
    Ref<GameObject> goldKeys;  // badges, shown while a key of the kind is held
    Ref<GameObject> silverKeys;
    Ref<Text> goldkeyText;     // "{n}/1"
    Ref<Text> silverKeyText;
    std::array<Ref<Text>, 6> moneyTexts;  // captions of the gold offers
    std::array<Ref<Button>, 6> buyGoldButtons;  // pressable only once the offers are worked out, and not at 0 gold
    Ref<Text> itemPer;
    Ref<Text> itemPer2;
    Ref<GameObject> adsObject;  // hidden with "NoAds"
    UIPanelInfo esterEggObject;
    Ref<Text> completeEpicText;
    UIPanelInfo oneItemPanel;
    Ref<Image> oneItemImage;
    Ref<Image> oneItemImage2;
    Ref<Text> oneItemName;
    Ref<Text> oneItemRank;

    std::array<float, 6> moneyValues{};
    // SetMoneyText has worked the offers out (2 s after the lobby opens); until then BuyGold sells nothing.
    bool moneyReady = false;
    std::array<float, 6> diaValues{100, 490, 990, 2990, 5990, 9900};
    // Pieces of the last gold-box opening.
    std::vector<std::shared_ptr<Item>> items;
    int esterEggCount = 0;

    // What the texts show (kept whether or not the texts exist).
    std::string goldKeyString, silverKeyString;
    bool goldKeysShown = false, silverKeysShown = false;
    std::array<std::string, 6> moneyStrings;
    std::string itemPerString, itemPer2String;
    std::string completeEpicString;
    std::string oneItemNameString, oneItemRankString;
    // The piece the one-box panel shows.
    std::shared_ptr<Equipment> lastPiece;

    // --- Boxes. Each returns whether a box was opened. ---
    bool OpenSilverBoxForDia();  // 60 diamonds
    bool OpenSilverBoxForKey();  // one silver key; without one the alert says where keys come from
    // Draws a piece (80 % a 일반 piece of tier 0, else a 고급 piece of tier 1), stores it and shows it in the
    // one-box panel. Null when the catalogue has no piece to give. The free gift opens one this way.
    std::shared_ptr<Equipment> OpenSilverBox();
    // The silver draw stored without a lobby to show it (a gift whose ad paid after the lobby went).
    static std::shared_ptr<Equipment> GiveSilverPiece();
    bool OpenGoldBoxForDia();    // 240 diamonds
    bool OpenGoldBoxForDia11();  // 2400 diamonds, eleven boxes shown in the reward list
    bool OpenGoldBoxForKey();    // one gold key; without one the alert says where keys come from
    // One gold box: GetGoldBoxItem into the one-box panel (sound 9 for a 신비 piece).
    std::shared_ptr<Equipment> OpenGoladBox();
    // Counts the box towards the guarantee, draws 고급 50 %, 희귀 44 %, 신비 6 % (3.5 % from tier-3 and
    // 2.5 % from tier-4 templates) — or a 신비 piece at the fifteenth box in a row without one — and stores it.
    std::shared_ptr<Equipment> GetGoldBoxItem();

    // --- Keys (saved counts; never below 0) ---
    static void AddGoldKey(int num);
    static void AddSilverKey(int num);
    void GetKey();  // one of each
    void RefreshGoldKey();
    void RefreshSilverKey();

    // --- Gold offers: six amounts scaled to what the equipped set's next upgrades cost ---
    void SetMoneyText();
    // Asks "{dia}다이아로 {gold} 골드를 구매하시겠습니까?"; on yes, the diamonds for the gold.
    void BuyGold(int id);

    // --- Chance tables ---
    void ShowGoldPer();
    void ShowSilverPer();

    // Ten touches of the hidden spot in one visit pay 10000 gold, 300 diamonds, 3 free revives and a gold
    // key, once per save.
    void TouchEsterEgg();

    // --- Pure parts ---
    // The piece tier and fusions of a silver draw r in [0, 1].
    struct Draw {
        int tier;
        int fusions;
    };
    static Draw SilverDraw(float r);
    // The same for a gold draw (after the guarantee has replaced r).
    static Draw GoldDraw(float r);
    // "<color=…>신비</color> 장비 <color=#ffc000><size=42>{n}</size></color>번에 획득".
    static std::string EpicCountdownText(int boxesLeft);
    // The six gold amounts for `upgradeGold`, the gold the equipped pieces' next upgrades cost together.
    static std::array<float, 6> GoldOffers(float upgradeGold);
    // True when the catalogue holds templates of every tier a box can give.
    static bool CanDraw();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static std::shared_ptr<Equipment> MakePiece(Draw d);
    static void Store(const std::shared_ptr<Equipment>& piece);
    void ShowOne(const std::shared_ptr<Equipment>& piece);
    void SetText(const Ref<Text>& text, std::string& mirror, std::string value);
};
