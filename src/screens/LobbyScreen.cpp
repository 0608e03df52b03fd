/*
 * Builds the lobby as a tree of UI objects and then runs it. BuildLobby settles the chosen
 * dungeon, creates the widgets and leaves references to them on a LobbyScreen, whose methods later
 * open panels, step through the dungeons and repaint the archer through those references. Button
 * closures hold a Ref to the screen and test it before use. The chosen dungeon is shared through
 * the GameController's mapset, the worn pieces through EquipmentInventory. A panel name given to
 * SetLobbyOpensOn has to arrive before Start, which uses it up. The versus screen is a plain
 * notice with a way back to the lobby.
 */
#include "screens/LobbyScreen.h"

#include "economy/CashManager.h"
#include "economy/SilverBoxManager.h"
#include "economy/TicketRechargeManager.h"
#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "equipment/PlayerData.h"
#include "equipment/SaveKeys.h"
#include "equipment/EquipmentInventory.h"
#include "inventory/InventoryManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/store/SaveStore.h"
#include "platform/render/SpriteFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/DungeonList.h"
#include "screens/AlertDialog.h"
#include "screens/EquipmentUi.h"
#include "screens/LobbyParts.h"
#include "screens/RewardListUi.h"
#include "screens/UIPanelView.h"
#include "screens/UiParts.h"
#include "lobby/DungeonSelectManager.h"
#include "run/EventDungeonController.h"
#include "shell/AlertManager.h"
#include "shell/GameController.h"
#include "lobby/MainController.h"
#include "lobby/MapSetUI.h"
#include "shell/Mapset.h"
#include "run/SurviveRewardController.h"
#include "platform/ui/ToolTipUI.h"
#include "platform/ui/UISlider.h"

#include <array>
#include <utility>

namespace {
// Sorting order of the dungeon list's layer. It equals the inventory panel's 10, so the item
// detail panel at 30 and the loading cover at 900 still lie above it.
constexpr int kPanelOrder = 10;
// Five entries of 216 fill the 1080-wide menu bar exactly. Button positions and highlight offsets
// are both computed from this width, so a sixth entry would need a new value here.
constexpr float kMenuWidth = 216.0f;
// Menu bar entries: icon, name.
constexpr std::array<std::array<const char*, 2>, 5> kMenu{{{"Images/Lobby/Shop", "상점"},
                                                          {"Images/Lobby/Bag", "장비"},
                                                          {"Images/Lobby/Battle", "전투"},
                                                          {"Images/Lobby/Versus", "대전"},
                                                          {"Images/Lobby/Hammer", "제작"}}};
// Index in kMenu of the middle entry, the one at offset 0. Sending the highlight to rest with
// SlideUI(0) relies on this entry being the centre one.
constexpr int kBattleTab = 2;
// The lobby's one-time hint after the first death: what makes the archer stronger between runs.
constexpr const char* kAfterDeathHint =
    "쓰러져도 괜찮아요!\n장비에서 강화, 제작에서 합성,\n상점에서 상자를 열어 강해지세요";

// The game controller's choice, made a real dungeon: a fresh controller holds a blank map set, and a choice
// that is locked (a reset save) falls back to the first dungeon.
void SettleChoice() {
    // The lock is tested first, so a locked choice is replaced whatever it holds. Only an open one
    // is then checked for missing text or monsters and refilled from its own stageId; an open and
    // complete choice is left untouched.
    GameController* game = GameController::instance;
    if (!game) return;
    if (!DungeonSelectManager::CanOpen(game->mapset.stageId)) {
        game->mapset.CopyMapset(DungeonList::Dungeon(0));
    } else if (game->mapset.stageText.empty() || game->mapset.monsters.empty()) {
        game->mapset.CopyMapset(DungeonList::Dungeon(game->mapset.stageId));
    }
}

// A rounded pill with an icon and an amount; returns the amount's text.
Text* CurrencyPill(Transform* root, const char* name, float x, float width, const char* icon, GameObject** pillOut) {
    GameObject* pill = UiNode(root, name, {0.5f, 0.0f}, {x, 72.0f}, {width, 92.0f});
    UiImage(pill, "Images/UI/PanelDark", Color(1.0f, 1.0f, 1.0f, 0.92f));
    UiImage(UiNode(&pill->transform(), "Icon", {0.0f, 0.5f}, {50.0f, 0.0f}, {70.0f, 70.0f}), icon, Color::white(),
            Image::Type::Simple)
        ->preserveAspect = true;
    // The amount starts right of the icon and stops 14 short of the pill's edge: in a pill 290
    // wide it is 180 wide and runs from 96 to 276.
    GameObject* amount = UiNode(&pill->transform(), "Amount", {0.0f, 0.5f}, {96.0f, 0.0f}, {width - 110.0f, 80.0f},
                                {0.0f, 0.5f});
    Text* t = UiText(amount, "0", 42.0f, TextAlign::MiddleLeft, Color::white(), true);
    // A long amount shrinks from 42 down to 30 at the smallest to stay inside that width.
    t->bestFit = true;
    t->minSize = 30.0f;
    if (pillOut) *pillOut = pill;
    return t;
}

// What DungeonEntry hands back so that BuildLobby can register the row with the selector and the
// screen. The overlay is null for the first dungeon, which has no earlier one to clear, so it must
// be tested before use.
struct Entry {
    GameObject* frame = nullptr;    // shown while chosen
    GameObject* overlay = nullptr;  // the lock, over a dungeon that is not open yet
    Button* button = nullptr;
};

// One row of the dungeon list: picture, name, best time and number, or the lock with the opening rule.
Entry DungeonEntry(Transform* root, const Mapset& m, const Mapset* previous, float y, Ref<LobbyScreen> lobby) {
    // Rows are 140 high and BuildLobby places them 160 apart, which leaves 20 between them. The
    // chosen frame reaches 8 beyond its row on each side, so two neighbouring frames would still
    // be 4 apart.
    constexpr Vector2 kSize{900.0f, 140.0f};
    Entry e;
    GameObject* holder = UiNode(root, "Dungeon" + std::to_string(m.stageId), {0.5f, 0.0f}, {0.0f, y}, kSize);
    holder->AddComponent<MapsetEntry>()->mapset = m;
    Transform* h = &holder->transform();
    e.frame = UiFill(h, "Chosen", -8, -8, -8, -8);
    UiImage(e.frame, "Images/UI/BarFill", UiColors::gold)->raycastTarget = false;

    // Copied out so that the closure carries a plain number and does not refer to `m` after this
    // function has returned.
    const int stageId = m.stageId;
    e.button = UiButton(h, "Entry", {0.5f, 0.5f}, {}, kSize, "Images/UI/PanelDark", "", 36.0f, [lobby, stageId] {
        if (lobby) lobby->SelectDungeon(stageId);
    });
    e.button->pressedScale = 0.97f;
    Transform* b = &e.button->transform();
    UiImage(UiNode(b, "IconBack", {0.0f, 0.5f}, {84.0f, 0.0f}, {116.0f, 116.0f}), "Images/UI/Slot_0")->raycastTarget =
        false;
    if (!m.images.empty())
        UiImage(UiNode(b, "Icon", {0.0f, 0.5f}, {84.0f, 0.0f}, {96.0f, 96.0f}), m.images, Color::white(),
                Image::Type::Simple)
            ->preserveAspect = true;
    UiText(UiNode(b, "Name", {0.0f, 0.5f}, {168.0f, -24.0f}, {520.0f, 64.0f}, {0.0f, 0.5f}), m.stageText, 48.0f,
           TextAlign::MiddleLeft, Color::white(), true);
    // The saved record decides the look of the line as well as its text: from kClearRecord upwards
    // the dungeon counts as cleared and the line turns mint, below that it stays grey.
    const int record = SaveKeys::LoadDungeonRecord(m.stageId);
    const bool cleared = record >= DungeonSelectManager::kClearRecord;
    UiText(UiNode(b, "Record", {0.0f, 0.5f}, {168.0f, 32.0f}, {520.0f, 50.0f}, {0.0f, 0.5f}),
           DungeonSelectManager::RecordText(record), 36.0f, TextAlign::MiddleLeft,
           cleared ? UiColors::mint : UiColors::grey, cleared);
    GameObject* number = UiNode(b, "Number", {1.0f, 0.5f}, {-36.0f, 0.0f}, {200.0f, 60.0f}, {1.0f, 0.5f});
    Text* numberText = UiText(number, "", 36.0f, TextAlign::MiddleRight, UiColors::grey, true);
    auto* caption = number->AddComponent<MapSetUI>();
    caption->infoText = numberText;
    caption->info = "던전 " + std::to_string(m.stageId + 1);

    if (previous) {
        // Drawn over the entry but catching nothing, so a press still reaches the entry and is refused there.
        e.overlay = UiFill(h, "Locked");
        UiImage(e.overlay, "Images/UI/PanelDark")->raycastTarget = false;
        // The overlay's dark panel covers the row beneath, so the lock and the name are drawn
        // again at the same places, and the opening rule takes the place of the record line.
        Transform* o = &e.overlay->transform();
        UiImage(UiNode(o, "Lock", {0.0f, 0.5f}, {84.0f, 0.0f}, {84.0f, 84.0f}), "Images/UI/Lock", Color::white(),
                Image::Type::Simple)
            ->raycastTarget = false;
        UiText(UiNode(o, "Name", {0.0f, 0.5f}, {168.0f, -24.0f}, {520.0f, 64.0f}, {0.0f, 0.5f}), m.stageText, 48.0f,
               TextAlign::MiddleLeft, UiColors::grey, true);
        UiText(UiNode(o, "Rule", {0.0f, 0.5f}, {168.0f, 32.0f}, {700.0f, 50.0f}, {0.0f, 0.5f}),
               "<color=#ffd34a>" + previous->stageText + "</color> 클리어 시 열려요", 36.0f, TextAlign::MiddleLeft,
               UiColors::grey);
        // An open dungeon gets its overlay too, merely hidden. That keeps the selector's list of
        // locks free of gaps, so its index stays tied to the dungeon's number.
        e.overlay->SetActive(!DungeonSelectManager::CanOpen(m.stageId));
    }
    return e;
}

// An equipped piece beside the archer: its rank frame and picture, or an empty frame.
Button* EquippedSlot(Transform* root, int slot, Vector2 at, Ref<LobbyScreen> lobby) {
    // The button's own Image serves as the rank frame and the child holds the piece's picture.
    // RefreshCharacter looks the child up by the name "Piece", so renaming it here would leave the
    // slot without a picture.
    Button* b = UiButton(root, "Equipped" + std::to_string(slot), {0.5f, 0.0f}, at, {140.0f, 140.0f}, "Images/UI/Slot_0",
                         "", 10.0f, [lobby] {
                             if (lobby) lobby->OpenInventory();
                         });
    UiImage(UiNode(&b->transform(), "Piece", {0.5f, 0.5f}, {}, {104.0f, 104.0f}), "", Color::white(),
            Image::Type::Simple)
        ->raycastTarget = false;
    return b;
}
}  // namespace

// [SECTION] Behaviour -----------------------------------------------------------------------------------------

void LobbyScreen::StartButton() {
    if (GameController::instance) GameController::instance->StartGame();
}

// Finds the dungeon by stageId in the selector's list rather than by row position, and passes the
// whole entry on. An id that is not in the list changes nothing.
void LobbyScreen::SelectDungeon(int stageId) {
    DungeonSelectManager* s = selector.Get();
    if (!s) return;
    for (const Mapset& m : s->mapsets)
        if (m.stageId == stageId) {
            s->ChangeDungeon(m);
            return;
        }
}

void LobbyScreen::StepDungeon(int step) {
    DungeonSelectManager* s = selector.Get();
    GameController* game = GameController::instance;
    if (!s || !game || s->mapsets.empty()) return;
    const int count = static_cast<int>(s->mapsets.size());
    // Adding count before the remainder keeps the result from going negative when stepping back.
    // With 4 dungeons, -1 from dungeon 0 gives (0 - 1 + 4) % 4 = 3, and +1 from dungeon 3 gives 8
    // % 4 = 0. The stageId is used as a position here, so the ids have to run from 0 in list
    // order.
    const int next = (game->mapset.stageId + step + count) % count;
    s->ChangeDungeonNonAbb(s->mapsets[static_cast<size_t>(next)]);
}

// Opens a panel and slides the highlight under the menu entry it belongs to. A null panel or one
// whose toggle is already set returns early, so a repeated press neither toggles it again nor
// moves the highlight. Entry 0 gives (0 - 2) * 216 = -432; the settings and the dungeon list pass
// kBattleTab and so give 0.
void LobbyScreen::Open(UIPanelView* view, int menuIndex) {
    if (!view || view->info.toggle) return;
    view->info.OnToggle();
    if (UISlider* h = menuHighlight.Get()) h->SlideUI(static_cast<int>((menuIndex - kBattleTab) * kMenuWidth));
}

void LobbyScreen::OpenShop() { Open(shopPanel.Get(), 0); }
void LobbyScreen::OpenSettings() { Open(settingsPanel.Get(), kBattleTab); }
void LobbyScreen::OpenDungeonList() { Open(dungeonPanel.Get(), kBattleTab); }

// Goes through EquipmentUi instead of Open, because that object keeps the open state of the
// equipment screens. The highlight moves to entry 1, at -216. The equipped slots beside the archer
// and the menu's second button both end up here.
void LobbyScreen::OpenInventory() {
    EquipmentUi* e = equipment.Get();
    if (!e || e->InventoryOpen()) return;
    e->OpenInventory();
    if (UISlider* h = menuHighlight.Get()) h->SlideUI(static_cast<int>((1 - kBattleTab) * kMenuWidth));
}

// The counterpart of OpenInventory for crafting, with the highlight on entry 4, at 432. Both get
// the highlight back to the centre through the onVisibility handler that BuildLobby puts on
// EquipmentUi.
void LobbyScreen::OpenCraft() {
    EquipmentUi* e = equipment.Get();
    if (!e || e->CraftOpen()) return;
    e->OpenCraft(0);
    if (UISlider* h = menuHighlight.Get()) h->SlideUI(static_cast<int>((4 - kBattleTab) * kMenuWidth));
}

// Brings the power text, the archer's head and the six slots into line with the equipped set. It
// runs at the lobby's start, whenever the inventory calls refreshEquipped, and when the equipment
// screens close. GetAllStat comes first so that the attack power shown belongs to the pieces worn
// now.
void LobbyScreen::RefreshCharacter() {
    DataManager::playerData.GetAllStat();
    if (Text* t = powerText.Get()) t->text = "전투력 " + GameController::GetShortText(DataManager::playerData.maxAttackPower);
    EquipmentInventory* inv = EquipmentInventory::instance;
    {
        const Equipment* head = inv ? inv->equipments[0].get() : nullptr;
        // Slot 0 holds the head piece. A helmet counts only if its id has a non-empty picture path
        // in head_Images; with an empty slot, an unknown id or an empty path the archer keeps its
        // bare head.
        const auto it = head ? DataManager::head_Images.find(head->id) : DataManager::head_Images.end();
        const bool helmet = it != DataManager::head_Images.end() && !it->second.empty();
        if (Image* h = archerHelmet.Get()) {
            h->sprite = helmet ? SpriteFactory::Get(it->second) : nullptr;
            h->SetEnabled(helmet);
        }
        // Helmet and bare head share one place on the figure, so exactly one of the two is enabled
        // at a time.
        if (Image* bare = archerBareHead.Get()) bare->SetEnabled(!helmet);
    }
    for (size_t i = 0; i < equippedSlots.size(); ++i) {
        Button* b = equippedSlots[i].Get();
        if (!b) continue;
        std::shared_ptr<Equipment> piece =
            inv && i < inv->equipments.size() ? inv->equipments[i] : std::shared_ptr<Equipment>();
        // The rank picks one of six frames and is clamped, so a rank of 7 would still load Slot_5
        // and not a picture name outside that range. An empty slot takes Slot_0, the same frame as
        // a rank 0 piece.
        if (auto* frame = b->GetComponent<Image>())
            frame->sprite = SpriteFactory::Get("Images/UI/Slot_" + std::to_string(piece ? std::clamp(piece->itemRank, 0, 5) : 0));
        if (Transform* pic = b->transform().Find("Piece"))
            if (auto* img = pic->gameObject()->GetComponent<Image>()) {
                img->sprite = piece ? SpriteFactory::Get(DataManager::GetImage(piece.get())) : nullptr;
                // Full transparency hides the picture of an empty slot. White has to be set again
                // for a worn piece, since the same image may have been made transparent by an
                // earlier refresh.
                img->color = piece ? Color::white() : Color(1.0f, 1.0f, 1.0f, 0.0f);
            }
    }
}

namespace {
// Holds the panel name between SetLobbyOpensOn and the next lobby's Start. It lives outside the
// screen object, so it can be set before a lobby exists.
std::string& OpensOn() {
    static std::string panel;
    return panel;
}
}  // namespace

void SetLobbyOpensOn(std::string panel) { OpensOn() = std::move(panel); }

// The newest lobby takes over `instance`. OnDestroy compares against it to see whether this one is
// still current.
void LobbyScreen::Awake() { instance = this; }

// Runs once the references from BuildLobby are in place: it paints the first state, connects the
// shared refresh hook and the panel handlers, opens a requested panel, and shows the hint last.
void LobbyScreen::Start() {
    RefreshCharacter();
    // The selector refreshes itself a second after the lobby starts; the card's texts are wanted at once.
    if (DungeonSelectManager* s = selector.Get(); s && GameController::instance)
        s->ChangeDungeonNonAbb(GameController::instance->mapset);
    // Used by the handlers and delayed calls below, which can fire after this screen is gone; each
    // tests it first.
    Ref<LobbyScreen> self(this);
    InventoryManager::view.refreshEquipped = [self] {
        if (self) self->RefreshCharacter();
    };
    // The menu highlight goes back under "전투" whenever the lobby is bare again.
    for (UIPanelView* v : {shopPanel.Get(), settingsPanel.Get(), dungeonPanel.Get()}) {
        if (!v) continue;
        // The handler already on the panel is captured before the assignment replaces it, and is
        // called first, so whatever was attached earlier keeps working. Only hiding moves the
        // highlight; showing is dealt with by Open.
        v->onVisibility = [self, before = v->onVisibility](bool visible) {
            if (before) before(visible);
            if (!visible && self && self->menuHighlight) self->menuHighlight->SlideUI(0);
        };
    }
    // Asked for on the command line (screenshots, a look at one panel): opened once, then forgotten.
    const std::string panel = std::exchange(OpensOn(), std::string());
    // A name that matches none of the branches, the empty one included, opens nothing.
    if (panel == "shop") {
        OpenShop();
    } else if (panel == "settings") {
        OpenSettings();
    } else if (panel == "box") {
        OpenShop();
        // The price is added to the diamonds first, so the box can be paid for even from a balance
        // of 0. The opening itself waits 0.3 seconds after the shop is asked to open, and the
        // screen and its cash manager are tested again at that moment.
        DataManager::playerData.diamond += CashManager::kGoldBoxPrice;
        Invoke([self] {
            if (self && self->cash) self->cash->OpenGoldBoxForDia();
        }, 0.3f);
    } else if (panel == "inventory") {
        OpenInventory();
    } else if (panel == "craft") {
        OpenCraft();
    } else if (panel == "rewards") {
        OpenShop();
        // Same course as "box", but with the price and the call for eleven boxes, so that there is
        // a list of rewards to look at.
        DataManager::playerData.diamond += CashManager::kGoldBox11Price;
        Invoke([self] {
            if (self && self->cash) self->cash->OpenGoldBoxForDia11();
        }, 0.3f);
    }
    // Opened by keys, the lobby shows its main action first.
    FocusNavigator::SetPreferred(startButton.Get());
    ShowFirstStepHint();
}

// Three states of one key steer the hint: missing means no such death yet and returns, false means
// the hint is due, true means it was shown. After a run writes false, the next lobby shows the
// text and stores true, and later lobbies return early.
void LobbyScreen::ShowFirstStepHint() {
    // Once per save, back from the first run that ended in a death: the run writes the key false then.
    SaveStore& store = SaveStore::Get();
    AlertDialog* own = dialog.Get();
    if (!own || !store.KeyExists(SaveKeys::HintAfterDeath) || store.LoadBool(SaveKeys::HintAfterDeath, true)) return;
    // Through the lobby's own dialog: on its first frame the screen before may still hold the one that speaks.
    own->Manager().OnToggleAlert(kAfterDeathHint);
    store.Save(SaveKeys::HintAfterDeath, true);
}

// If a newer lobby has already put itself into `instance`, this one leaves everything alone;
// clearing here would also remove the newer lobby's refresh hook. Otherwise the hook is cleared,
// because InventoryManager::view is static and outlives the screen.
void LobbyScreen::OnDestroy() {
    if (instance != this) return;
    instance.Reset();
    InventoryManager::view.refreshEquipped = nullptr;
}

// [SECTION] Building ------------------------------------------------------------------------------------------

LobbyScreen* BuildLobby(Scene& scene) {
    // Has to come before the widgets: the dungeon list below marks its chosen row from the game
    // controller's stageId, and Start hands the same mapset to the selector.
    SettleChoice();
    const auto& dungeons = DungeonList::Dungeons();

    GameObject* canvas = scene.CreateObject("Canvas2");
    canvas->AddComponent<Canvas>();
    Transform* root = &canvas->transform();
    GameObject* screenObj = UiFill(root, "Lobby");
    auto* lobby = screenObj->AddComponent<LobbyScreen>();
    // Copied into the button closures below. The lobby's own widgets hang under `s`, while the
    // panels and dialogs are attached to `root`, beside the lobby and not inside it.
    Ref<LobbyScreen> self(lobby);
    Transform* s = &screenObj->transform();

    // The managers of the lobby, on one object that stays active.
    GameObject* managers = GameObject::Create("LobbyManagers", s);
    auto* main = managers->AddComponent<MainController>();
    lobby->main = main;

    // Night sky with a warm glow behind the archer.
    UiImage(UiFill(s, "Background"), "", Color::Rgb8(22, 20, 44), Image::Type::Simple);
    UiImage(UiNode(s, "Glow", {0.5f, 0.0f}, {0.0f, 600.0f}, {1200.0f, 900.0f}), "Images/Fx/Glow",
            Color(1.0f, 0.78f, 0.35f, 0.24f), Image::Type::Simple)
        ->raycastTarget = false;

    // --- Top bar: currencies, tickets, settings ---
    main->moneyText = CurrencyPill(s, "Gold", -385.0f, 290.0f, "Images/Materials/Material_10000", nullptr);
    main->diaText = CurrencyPill(s, "Diamond", -80.0f, 290.0f, "Images/Materials/Material_20000", nullptr);
    GameObject* ticketPill = nullptr;
    // Only this pill's object is asked for, because the tooltip component is attached to it
    // further down.
    main->ticketText = CurrencyPill(s, "Ticket", 225.0f, 290.0f, "Images/Materials/Material_50000", &ticketPill);
    main->ticketTimeText = UiLabel(s, "TicketTime", {0.5f, 0.0f}, {225.0f, 140.0f}, {290.0f, 44.0f}, "", 32.0f,
                                   TextAlign::MiddleCenter, UiColors::sky, true);
    {
        // Pressing (or hovering) the tickets explains the recharge.
        GameObject* tip = UiNode(s, "TicketTip", {0.0f, 0.0f}, {}, {640.0f, 150.0f});
        UiImage(tip, "Images/UI/PanelLight")->raycastTarget = false;
        // Without a recharge manager the text falls back to the default maximum and 30 seconds.
        // The sentence is put together once, while the lobby is built.
        const TicketRechargeManager* t = TicketRechargeManager::instance.Get();
        const int max = t ? t->MAX_TICKET : TicketRechargeManager::kDefaultMaxTicket;
        const int every = t ? t->TicketRechargeInterval : 30;
        UiText(UiFill(&tip->transform(), "Text", 24, 12, 24, 12),
               "티켓은 " + std::to_string(every) + "초마다 1장씩 충전돼요\n(최대 " + std::to_string(max) +
                   "장, 던전 입장 5장)",
               34.0f, TextAlign::MiddleCenter, Color::Rgb8(70, 48, 30), true);
        auto* tooltip = ticketPill->AddComponent<ToolTipUI>();
        tooltip->tooltip = tip;
        tip->SetActive(false);
    }
    lobby->settingsButton = UiButton(s, "SettingsButton", {0.5f, 0.0f}, {465.0f, 72.0f}, {104.0f, 104.0f},
                                     "Images/Lobby/Gear", "", 10.0f, [self] {
                                         if (self) self->OpenSettings();
                                     });

    // --- Survival reward, under the currencies ---
    {
        auto* rewards = managers->AddComponent<SurviveRewardController>();
        lobby->survive = rewards;
        Text* label = nullptr;
        Button* b = IconLabelButton(s, "SurviveReward", {0.5f, 0.0f}, {-330.0f, 210.0f}, {380.0f, 110.0f},
                                    "Images/UI/Button_Yellow", "Images/Lobby/Chest", "1분 생존", 40.0f,
                                    [rewards = Ref<SurviveRewardController>(rewards)] {
                                        // An empty Refusal means the reward can be taken; any
                                        // other text is the reason shown to the player, and
                                        // GetReward is not reached.
                                        if (!rewards) return;
                                        // Not yet survived: say what it takes rather than do nothing.
                                        if (const std::string why = rewards->Refusal(); !why.empty()) {
                                            if (AlertManager::instance) AlertManager::instance->OnToggleAlert(why);
                                            return;
                                        }
                                        rewards->GetReward();
                                    },
                                    &label);
        // The controller gets the button's object and its label, so the "1분 생존" given above is
        // only the starting text.
        rewards->rewardObject = b->gameObject();
        rewards->rewardText = label;
        lobby->surviveButton = b;
        UiLabel(s, "SurviveHint", {0.5f, 0.0f}, {-330.0f, 284.0f}, {380.0f, 40.0f}, "생존 보상", 30.0f,
                TextAlign::MiddleCenter, UiColors::grey);
    }

    // --- The archer in its equipped set ---
    UiLabel(s, "Title", {0.5f, 0.0f}, {120.0f, 214.0f}, {560.0f, 90.0f}, "Arrowstorm", 72.0f, TextAlign::MiddleCenter,
            UiColors::gold, true);
    UiImage(UiNode(s, "Shadow", {0.5f, 0.0f}, {0.0f, 790.0f}, {300.0f, 90.0f}), "Images/Fx/Shadow",
            Color(1, 1, 1, 0.6f), Image::Type::Simple)
        ->raycastTarget = false;
    {
        // Drawn from the character's parts, as in the inventory and the run: the worn helmet takes the head's
        // place.
        constexpr float kBody = 250.0f;
        const Vector2 centre{0.0f, 660.0f};
        // Head and bow are placed relative to the body, with y growing downwards. For a body of
        // 250 the head sits 250 * 0.7 / 1.2, about 146, higher at y 514, and the bow 100 to the
        // right and 50 higher, at (100, 610). Changing kBody scales sizes and offsets together.
        const Vector2 headAt{centre.x, centre.y - kBody * 0.7f / 1.2f};
        const Vector2 bowAt{centre.x + kBody * 0.48f / 1.2f, centre.y - kBody * 0.24f / 1.2f};
        auto part = [s](const char* name, Vector2 at, float size, const char* path) {
            Image* img = UiImage(UiNode(s, name, {0.5f, 0.0f}, at, {size, size}), path, Color::white(), Image::Type::Simple);
            img->preserveAspect = true;
            img->raycastTarget = false;
            return img;
        };
        // The order of creation is the drawing order: the bow lies behind the body, the head in
        // front of it. The helmet starts without a picture and gets one in RefreshCharacter.
        part("ArcherBow", bowAt, kBody * 0.8f, "Images/Player/Bow");
        part("Archer", centre, kBody, "Images/Player/Body");
        lobby->archerBareHead = part("ArcherHead", headAt, kBody * 0.9f, "Images/Player/Head");
        lobby->archerHelmet = part("ArcherHelmet", headAt, kBody * 0.9f, "");
    }
    // Positions follow the slot order of EquipmentInventory::equipments, 0 to 2 down the left side
    // and 3 to 5 down the right. The names below use the same index, and slots 4 and 5 are both
    // rings.
    constexpr std::array<Vector2, 6> kSlotAt{{{-380.0f, 440.0f}, {-380.0f, 610.0f}, {-380.0f, 780.0f},
                                              {380.0f, 440.0f}, {380.0f, 610.0f}, {380.0f, 780.0f}}};
    constexpr std::array<const char*, 6> kSlotNames{"머리", "몸통", "무기", "목걸이", "반지", "반지"};
    for (int i = 0; i < 6; ++i) {
        lobby->equippedSlots.emplace_back(EquippedSlot(s, i, kSlotAt[static_cast<size_t>(i)], self));
        UiLabel(s, std::string("SlotName") + std::to_string(i), {0.5f, 0.0f},
                {kSlotAt[static_cast<size_t>(i)].x, kSlotAt[static_cast<size_t>(i)].y + 86.0f}, {180.0f, 36.0f},
                kSlotNames[static_cast<size_t>(i)], 28.0f, TextAlign::MiddleCenter, UiColors::grey);
    }
    {
        GameObject* power = UiNode(s, "Power", {0.5f, 0.0f}, {0.0f, 870.0f}, {420.0f, 76.0f});
        UiImage(power, "Images/UI/PanelDark", Color(1, 1, 1, 0.9f));
        lobby->powerText = UiText(UiFill(&power->transform(), "Text"), "", 40.0f, TextAlign::MiddleCenter,
                                  UiColors::gold, true);
    }

    // --- The chosen dungeon ---
    GameObject* selectorObj = GameObject::Create("DungeonSelect", s);
    // SelectDungeon and StepDungeon search this selector's list, and the frames and locks added
    // further down are matched to it by position, so all of them must be filled in the same
    // dungeon order.
    auto* selector = selectorObj->AddComponent<DungeonSelectManager>();
    selector->mapsets = dungeons;
    lobby->selector = selector;
    {
        Button* card = UiButton(s, "DungeonCard", {0.5f, 0.0f}, {0.0f, 1170.0f}, {820.0f, 250.0f}, "Images/UI/Panel", "",
                                10.0f, [self] {
                                    if (self) self->OpenDungeonList();
                                });
        card->pressedScale = 0.97f;
        lobby->dungeonCard = card;
        Transform* c = &card->transform();
        UiLabel(c, "Header", {0.5f, 0.0f}, {0.0f, 40.0f}, {700.0f, 50.0f}, "던전 선택", 36.0f, TextAlign::MiddleCenter,
                UiColors::grey, true);
        // Both texts start empty. Start makes the selector apply the current choice at once so
        // that the card does not stay blank.
        selector->mainText = UiLabel(c, "Name", {0.5f, 0.0f}, {0.0f, 110.0f}, {700.0f, 76.0f}, "", 60.0f,
                                     TextAlign::MiddleCenter, Color::white(), true);
        selector->surviveText = UiLabel(c, "BestTime", {0.5f, 0.0f}, {0.0f, 180.0f}, {700.0f, 50.0f}, "", 38.0f,
                                        TextAlign::MiddleCenter, UiColors::gold);
        lobby->previousDungeon = UiButton(s, "PreviousDungeon", {0.5f, 0.0f}, {-475.0f, 1170.0f}, {90.0f, 170.0f},
                                          "Images/UI/Button_Blue", "<", 60.0f, [self] {
                                              if (self) self->StepDungeon(-1);
                                          });
        lobby->nextDungeon = UiButton(s, "NextDungeon", {0.5f, 0.0f}, {475.0f, 1170.0f}, {90.0f, 170.0f},
                                      "Images/UI/Button_Blue", ">", 60.0f, [self] {
                                          if (self) self->StepDungeon(1);
                                      });
    }

    // --- Start, with its ticket cost ---
    {
        Text* label = nullptr;
        Button* start = UiButton(s, "StartButton", {0.5f, 0.0f}, {0.0f, 1500.0f}, {700.0f, 200.0f},
                                 "Images/UI/Button_Green", "게임 시작", 72.0f,
                                 [self] {
                                     if (self) self->StartButton();
                                 },
                                 &label);
        // The label normally covers the whole button. Keeping 60 free at the bottom moves the
        // words up, clear of the ticket cost that sits on the lower edge.
        if (auto* rt = label->gameObject()->GetComponent<RectTransform>()) rt->Stretch(8, 0, 8, 60);
        GameObject* cost = UiNode(&start->transform(), "Cost", {0.5f, 1.0f}, {0.0f, -52.0f}, {220.0f, 56.0f});
        UiImage(cost, "Images/UI/PanelDark", Color(1, 1, 1, 0.55f))->raycastTarget = false;
        UiImage(UiNode(&cost->transform(), "Icon", {0.0f, 0.5f}, {40.0f, 0.0f}, {50.0f, 50.0f}),
                "Images/Materials/Material_50000", Color::white(), Image::Type::Simple)
            ->raycastTarget = false;
        UiText(UiNode(&cost->transform(), "Amount", {0.0f, 0.5f}, {76.0f, 0.0f}, {130.0f, 50.0f}, {0.0f, 0.5f}),
               "x " + std::to_string(TicketRechargeManager::kRunCost), 38.0f, TextAlign::MiddleLeft, Color::white(),
               true);
        lobby->startButton = start;
    }

    // --- Menu bar ---
    {
        GameObject* bar = UiNode(s, "MenuBar", {0.5f, 1.0f}, {0.0f, -95.0f}, {1080.0f, 190.0f});
        UiImage(bar, "Images/UI/PanelDark");
        // Created before the menu buttons so that it lies beneath them, and at the bar's centre,
        // which is the battle entry's place.
        GameObject* highlight = UiNode(&bar->transform(), "Highlight", {0.5f, 0.5f}, {}, {200.0f, 170.0f});
        UiImage(highlight, "Images/UI/Panel", Color(1.0f, 0.85f, 0.4f, 0.9f))->raycastTarget = false;
        lobby->menuHighlight = highlight->AddComponent<UISlider>();
        for (int i = 0; i < static_cast<int>(kMenu.size()); ++i) {
            // Entries land at -432, -216, 0, 216 and 432. The highlight offsets in Open,
            // OpenInventory and OpenCraft use the same formula and have to change along with it.
            const float x = (static_cast<float>(i) - kBattleTab) * kMenuWidth;
            std::function<void()> action;
            // The cases go by position in kMenu, so reordering the names there means reordering
            // these too. The battle entry opens the dungeon list and does not start a run; entry 4
            // is the default case.
            switch (i) {
                case 0: action = [self] { if (self) self->OpenShop(); }; break;
                case 1: action = [self] { if (self) self->OpenInventory(); }; break;
                case 2: action = [self] { if (self) self->OpenDungeonList(); }; break;
                case 3: action = [] { if (GameController::instance) GameController::instance->MovePVP(); }; break;
                default: action = [self] { if (self) self->OpenCraft(); }; break;
            }
            lobby->menuButtons.emplace_back(MenuButton(&bar->transform(), std::string("Menu") + kMenu[static_cast<size_t>(i)][1],
                                                       {0.5f, 0.5f}, {x, 0.0f}, {200.0f, 170.0f},
                                                       kMenu[static_cast<size_t>(i)][0], kMenu[static_cast<size_t>(i)][1],
                                                       std::move(action)));
        }
    }

    // --- Dungeon list ---
    {
        // The card grows with the list and stays centred on canvas y 960. With 4 dungeons it is
        // 200 + 640 = 840 high with its top at 540, and the last row, centred at 680, ends at 750,
        // 90 above the card's lower edge.
        const float height = 200.0f + 160.0f * static_cast<float>(dungeons.size());
        LobbyPanel p = MakeLobbyPanel(root, "DungeonPanel", "던전 선택", {980.0f, height}, 960.0f - height * 0.5f, kPanelOrder);
        lobby->dungeonPanel = p.view;
        auto* events = p.card->AddComponent<EventDungeonController>();
        events->allMaptrans = p.card;
        const int chosen = GameController::instance ? GameController::instance->mapset.stageId : 0;
        for (size_t i = 0; i < dungeons.size(); ++i) {
            // Points into the dungeon list and is only read while the row is being built, for the
            // name in the opening rule.
            const Mapset* previous = i > 0 ? &dungeons[i - 1] : nullptr;
            Entry e = DungeonEntry(p.body, dungeons[i], previous, 200.0f + 160.0f * static_cast<float>(i), self);
            e.frame->SetActive(dungeons[i].stageId == chosen);
            // One frame per dungeon, so frame i belongs to dungeon i, whereas the locks are
            // shifted by one.
            selector->dungeonImages.emplace_back(e.frame);
            // Lock i is the one that the clear of dungeon i lifts: it lies over dungeon i + 1.
            if (e.overlay) selector->ClosedImages.emplace_back(e.overlay);
            lobby->dungeonButtons.emplace_back(e.button);
        }
    }

    BuildShopPanels(root, *lobby, managers);
    BuildSettingsPanel(root, *lobby, managers);
    // The equipment screens; closing one brings the archer and the menu back up to date.
    EquipmentUi* equipment = BuildEquipmentUi(root);
    lobby->equipment = equipment;
    // Acts only on closing, when the worn pieces may have changed. Opening needs nothing here, as
    // OpenInventory and OpenCraft move the highlight themselves.
    equipment->onVisibility = [self](bool visible) {
        if (visible || !self) return;
        self->RefreshCharacter();
        if (self->menuHighlight) self->menuHighlight->SlideUI(0);
    };
    BuildRewardListUi(root);
    // Kept on the screen because ShowFirstStepHint speaks through this dialog and gives up when
    // there is none.
    lobby->dialog = BuildAlertDialog(root);
    return lobby;
}

void BuildLobbyScreen(ScreenBuild& build) {
    // The whole lobby is built in a single step. The closure refers to the scene itself, which
    // therefore has to exist until the step has run.
    build.Step([&scene = build.scene] { BuildLobby(scene); });
}

void BuildVersusScreen(ScreenBuild& build) {
    build.Step([&scene = build.scene] {
        GameObject* canvas = scene.CreateObject("Canvas2");
        canvas->AddComponent<Canvas>();
        Transform* root = &canvas->transform();
        UiImage(UiFill(root, "Background"), "", Color::Rgb8(30, 22, 52), Image::Type::Simple);
        UiImage(UiNode(root, "Icon", {0.5f, 0.0f}, {0.0f, 620.0f}, {300.0f, 300.0f}), "Images/Lobby/Versus",
                Color::white(), Image::Type::Simple);
        UiLabel(root, "Title", {0.5f, 0.0f}, {0.0f, 880.0f}, {960.0f, 110.0f}, "대전", 96.0f, TextAlign::MiddleCenter,
                UiColors::gold, true);
        UiLabel(root, "Message", {0.5f, 0.0f}, {0.0f, 1010.0f}, {960.0f, 130.0f},
                "다른 궁수와 겨루는 대전은 준비 중이에요\n조금만 기다려 주세요!", 44.0f, TextAlign::MiddleCenter);
        UiButton(root, "BackButton", {0.5f, 1.0f}, {0.0f, -260.0f}, {560.0f, 150.0f}, "Images/UI/Button_Blue",
                 "로비로", 60.0f, [] {
                     // Scene 0 is the lobby, as the button's label says. The game controller is
                     // looked up at the moment of the press, so nothing happens if it is gone by
                     // then.
                     if (GameController::instance) GameController::instance->MoveScene(0);
                 });
        // The back key does what the button does.
        if (GameController* game = GameController::instance)
            game->AddBackHandler(*canvas->GetComponent<Canvas>(), [] {
                if (GameController::instance) GameController::instance->MoveScene(0);
                return true;
            });
        BuildAlertDialog(root);
    });
}
