/*
 * Lays out the start screen and ties it to the dungeon selector and the game controller.
 * BuildStartScreen first settles the controller's choice, then makes the canvas, the currency
 * pills, one entry per dungeon and the start button, filling the selector's lists as it goes.
 * Start later installs the refresh hooks and has the selector write its texts; OnDestroy takes the
 * hooks away. A press on an entry goes through SelectDungeon to the selector, which decides
 * whether the choice changes, and the start button goes to the controller.
 */
#include "screens/StartScreen.h"

#include "equipment/DataManager.h"
#include "equipment/PlayerData.h"
#include "equipment/SaveKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AlertDialog.h"
#include "screens/UiParts.h"
#include "shell/DungeonSelectManager.h"
#include "shell/GameController.h"
#include "shell/Mapset.h"

namespace {
constexpr Vector2 kEntrySize{960.0f, 140.0f};
constexpr float kFirstEntryY = 790.0f;  // canvas y of the first entry's centre
// Entries are 140 high, so a step of 156 leaves 16 pixels between them: centres at 790, 946, 1102
// and so on.
constexpr float kEntryStep = 156.0f;

// The game controller's choice, made a real dungeon: a fresh controller holds a blank map set, and a choice
// that is locked (a reset save) falls back to the first dungeon.
void SettleChoice() {
    GameController* game = GameController::instance;
    if (!game) return;
    // The lock is tested first: a choice that is both blank and locked must become dungeon 0, not
    // be filled in with the data of the locked one.
    if (!DungeonSelectManager::CanOpen(game->mapset.stageId)) {
        game->mapset.CopyMapset(Mapset::Dungeon(0));
    } else if (game->mapset.stageText.empty() || game->mapset.monsters.empty()) {
        game->mapset.CopyMapset(Mapset::Dungeon(game->mapset.stageId));
    }
}

// A rounded pill with a currency icon and its amount; returns the amount's text.
Text* CurrencyPill(Transform* root, const char* name, float x, const char* icon) {
    // Pills are 440 wide and the caller puts them at x -250 and 250, so they cover -470 to -30 and
    // 30 to 470. Inside, the icon spans 18 to 94 from the left edge and the amount starts at 110,
    // growing to the right from its left pivot.
    GameObject* pill = UiNode(root, name, {0.5f, 0.0f}, {x, 78.0f}, {440.0f, 96.0f});
    UiImage(pill, "Images/UI/PanelDark", Color(1.0f, 1.0f, 1.0f, 0.92f));
    UiImage(UiNode(&pill->transform(), "Icon", {0.0f, 0.5f}, {56.0f, 0.0f}, {76.0f, 76.0f}), icon, Color::white(),
            Image::Type::Simple)
        ->preserveAspect = true;
    GameObject* amount = UiNode(&pill->transform(), "Amount", {0.0f, 0.5f}, {110.0f, 0.0f}, {300.0f, 80.0f},
                                {0.0f, 0.5f});
    return UiText(amount, "0", 44.0f, TextAlign::MiddleLeft, Color::white(), true);
}

// What the caller needs from one built entry, to hand on to the selector and the screen. The
// overlay stays null for the first dungeon, which has no dungeon before it to clear.
struct Entry {
    GameObject* frame = nullptr;    // shown while chosen
    GameObject* overlay = nullptr;  // the lock, over a dungeon that is not open yet
    Button* button = nullptr;
};

Entry DungeonEntry(Transform* root, const Mapset& m, const Mapset* previous, int index, Ref<StartScreen> screen) {
    Entry e;
    const float y = kFirstEntryY + kEntryStep * static_cast<float>(index);
    GameObject* holder = UiNode(root, "Dungeon" + std::to_string(m.stageId), {0.5f, 0.0f}, {0.0f, y}, kEntrySize);
    Transform* h = &holder->transform();

    // Eight pixels larger than the entry on each side and made before it, so only a gold rim shows
    // around the button.
    e.frame = UiFill(h, "Chosen", -8, -8, -8, -8);
    UiImage(e.frame, "Images/UI/BarFill", UiColors::gold)->raycastTarget = false;

    // Copied out so the handler keeps just a number and a Ref to the screen, not a reference to
    // the map set.
    const int stageId = m.stageId;
    e.button = UiButton(h, "Entry", {0.5f, 0.5f}, {}, kEntrySize, "Images/UI/Panel", "", 36.0f, [screen, stageId] {
        if (screen) screen->SelectDungeon(stageId);
    });
    e.button->pressedScale = 0.97f;
    Transform* b = &e.button->transform();
    UiImage(UiNode(b, "IconBack", {0.0f, 0.5f}, {84.0f, 0.0f}, {116.0f, 116.0f}), "Images/UI/Slot_0")->raycastTarget =
        false;
    // A map set that names no picture leaves the icon's back plate empty.
    if (!m.images.empty())
        UiImage(UiNode(b, "Icon", {0.0f, 0.5f}, {84.0f, 0.0f}, {96.0f, 96.0f}), m.images, Color::white(),
                Image::Type::Simple)
            ->preserveAspect = true;
    UiText(UiNode(b, "Name", {0.0f, 0.5f}, {168.0f, -24.0f}, {560.0f, 64.0f}, {0.0f, 0.5f}), m.stageText, 48.0f,
           TextAlign::MiddleLeft, Color::white(), true);
    // Read while the entry is built, so the line shows the record as it stood when the screen
    // opened. Reaching kClearRecord turns it from grey to mint.
    const int record = SaveKeys::LoadDungeonRecord(m.stageId);
    const bool cleared = record >= DungeonSelectManager::kClearRecord;
    UiText(UiNode(b, "Record", {0.0f, 0.5f}, {168.0f, 32.0f}, {560.0f, 50.0f}, {0.0f, 0.5f}),
           DungeonSelectManager::RecordText(record), 36.0f, TextAlign::MiddleLeft,
           cleared ? UiColors::mint : UiColors::grey, cleared);
    UiText(UiNode(b, "Number", {1.0f, 0.5f}, {-40.0f, 0.0f}, {200.0f, 60.0f}, {1.0f, 0.5f}),
           "던전 " + std::to_string(m.stageId + 1), 36.0f, TextAlign::MiddleRight, UiColors::grey, true);

    if (previous) {
        // Drawn over the entry but catching nothing, so a press still reaches the entry and is refused there.
        e.overlay = UiFill(h, "Locked");
        // Opaque: the entry under it shows nothing of a dungeon the player cannot play yet.
        UiImage(e.overlay, "Images/UI/PanelDark")->raycastTarget = false;
        Transform* o = &e.overlay->transform();
        UiImage(UiNode(o, "Lock", {0.0f, 0.5f}, {84.0f, 0.0f}, {84.0f, 84.0f}), "Images/UI/Lock", Color::white(),
                Image::Type::Simple)
            ->raycastTarget = false;
        UiText(UiNode(o, "Name", {0.0f, 0.5f}, {168.0f, -24.0f}, {560.0f, 64.0f}, {0.0f, 0.5f}), m.stageText, 48.0f,
               TextAlign::MiddleLeft, UiColors::grey, true);
        // The colour tag is rich text: only the name of the dungeon to clear is gold, the rest
        // takes the grey given below.
        UiText(UiNode(o, "Rule", {0.0f, 0.5f}, {168.0f, 32.0f}, {740.0f, 50.0f}, {0.0f, 0.5f}),
               "<color=#ffd34a>" + previous->stageText + "</color> 클리어 시 열려요", 36.0f, TextAlign::MiddleLeft,
               UiColors::grey);
        UiText(UiNode(o, "Number", {1.0f, 0.5f}, {-40.0f, 0.0f}, {200.0f, 60.0f}, {1.0f, 0.5f}),
               "던전 " + std::to_string(m.stageId + 1), 36.0f, TextAlign::MiddleRight, Color::Rgb8(110, 114, 136),
               true);
        // The overlay is made for an open dungeon too and merely hidden, so the selector's list of
        // locks has no holes.
        e.overlay->SetActive(!DungeonSelectManager::CanOpen(m.stageId));
    }
    return e;
}
}  // namespace

void StartScreen::MoneyUpdate() {
    // playerData is read anew on each call, so the hooks need to carry no amount.
    moneyString = GameController::GetShortText(DataManager::playerData.money);
    if (moneyText) moneyText->text = moneyString;
}

void StartScreen::DiaUpdate() {
    diaString = GameController::GetShortText(DataManager::playerData.diamond);
    if (diaText) diaText->text = diaString;
}

void StartScreen::SelectDungeon(int stageId) {
    DungeonSelectManager* s = selector.Get();
    // Without a selector, or with an id that none of its map sets has, the press is dropped and
    // the choice stays.
    if (!s) return;
    // Found by id, not by position, so the order of the list does not matter here. The lock is not
    // tested either: locked dungeons are passed on as well, for ChangeDungeon to answer.
    for (const Mapset& m : s->mapsets)
        if (m.stageId == stageId) {
            s->ChangeDungeon(m);
            return;
        }
}

void StartScreen::StartButton() {
    if (GameController::instance) GameController::instance->StartGame();
}

void StartScreen::Start() {
    if (GameController* game = GameController::instance) {
        // The controller is reached through a global and may outlive the screen, so its hooks hold
        // a Ref and test it before use.
        Ref<StartScreen> self(this);
        game->refreshMoneyText = [self] {
            if (self) self->MoneyUpdate();
        };
        game->refreshDiaText = [self] {
            if (self) self->DiaUpdate();
        };
        // Only fills an empty hook, so a quit set earlier by the program wins. It captures nothing
        // of the screen, and OnDestroy leaves it in place.
        if (!game->quitApplication) game->quitApplication = [] { Device::Quit(); };
        // The selector refreshes itself a second after the screen starts; the texts are wanted at once.
        if (DungeonSelectManager* s = selector.Get()) s->ChangeDungeonNonAbb(game->mapset);
    }
    // The hooks run only when something calls them, so the first amounts are written here, with or
    // without a controller.
    MoneyUpdate();
    DiaUpdate();
}

void StartScreen::OnDestroy() {
    if (GameController* game = GameController::instance) {
        // Emptied so that a later payout does not call into a screen that has gone.
        game->refreshMoneyText = nullptr;
        game->refreshDiaText = nullptr;
    }
}

StartScreen* BuildStartScreen(Scene& scene) {
    // Must come before the entries are built: the chosen frame below is picked from the
    // controller's map set.
    SettleChoice();
    const auto& dungeons = Mapset::Dungeons();

    GameObject* canvas = scene.CreateObject("Canvas2");
    canvas->AddComponent<Canvas>();
    Transform* root = &canvas->transform();
    GameObject* screenObj = UiFill(root, "StartScreen");
    auto* screen = screenObj->AddComponent<StartScreen>();
    Ref<StartScreen> self(screen);
    Transform* s = &screenObj->transform();

    // Night sky, with a warm glow behind the title and the archer.
    UiImage(UiFill(s, "Background"), "", Color::Rgb8(22, 20, 44), Image::Type::Simple);
    UiImage(UiNode(s, "Glow", {0.5f, 0.0f}, {0.0f, 400.0f}, {1100.0f, 700.0f}), "Images/Fx/Glow",
            Color(1.0f, 0.78f, 0.35f, 0.22f), Image::Type::Simple)
        ->raycastTarget = false;

    screen->moneyText = CurrencyPill(s, "Gold", -250.0f, "Images/Materials/Material_10000");
    screen->diaText = CurrencyPill(s, "Diamond", 250.0f, "Images/Materials/Material_20000");

    UiLabel(s, "Title", {0.5f, 0.0f}, {0.0f, 248.0f}, {1000.0f, 130.0f}, "Arrowstorm", 96.0f, TextAlign::MiddleCenter,
            UiColors::gold, true);
    UiLabel(s, "Subtitle", {0.5f, 0.0f}, {0.0f, 336.0f}, {1000.0f, 60.0f}, "화살 폭풍 속에서 살아남아라", 44.0f,
            TextAlign::MiddleCenter, Color::white());
    UiImage(UiNode(s, "Archer", {0.5f, 0.0f}, {0.0f, 520.0f}, {220.0f, 220.0f}), "Images/Player/Archer",
            Color::white(), Image::Type::Simple)
        ->preserveAspect = true;
    UiLabel(s, "DungeonHeader", {0.5f, 0.0f}, {0.0f, 682.0f}, {960.0f, 70.0f}, "던전 선택", 52.0f,
            TextAlign::MiddleCenter, Color::white(), true);

    // A child of the screen, so the selector goes when the screen does.
    GameObject* selectorObj = GameObject::Create("DungeonSelect", s);
    auto* selector = selectorObj->AddComponent<DungeonSelectManager>();
    selector->mapsets = dungeons;
    screen->selector = selector;
    // With no controller the first frame is lit, taking 0 as the chosen id.
    const int chosen = GameController::instance ? GameController::instance->mapset.stageId : 0;
    for (size_t i = 0; i < dungeons.size(); ++i) {
        const Mapset* previous = i > 0 ? &dungeons[i - 1] : nullptr;
        Entry e = DungeonEntry(s, dungeons[i], previous, static_cast<int>(i), self);
        e.frame->SetActive(dungeons[i].stageId == chosen);
        // Kept in step with mapsets: frame i belongs to map set i, so the entries must be added in
        // the list's order.
        selector->dungeonImages.emplace_back(e.frame);
        // Lock i is the one that the clear of dungeon i lifts: it lies over dungeon i + 1.
        if (e.overlay) selector->ClosedImages.emplace_back(e.overlay);
        // Added in list order, so the index is the stageId only while Mapset::Dungeons() is sorted
        // by id from 0.
        screen->dungeonButtons.emplace_back(e.button);
    }

    // Follows the length of the list. Five dungeons give 790 + 780 - 40 = 1530; the last entry
    // ends at 1484 and this text's box starts at 1498. A longer list pushes both lines down,
    // towards the start button.
    const float infoY = kFirstEntryY + kEntryStep * static_cast<float>(dungeons.size()) - 40.0f;
    selector->mainText = UiLabel(s, "Chosen", {0.5f, 0.0f}, {0.0f, infoY}, {960.0f, 64.0f}, "", 48.0f,
                                 TextAlign::MiddleCenter, UiColors::gold, true);
    selector->surviveText = UiLabel(s, "BestTime", {0.5f, 0.0f}, {0.0f, infoY + 58.0f}, {960.0f, 50.0f}, "", 38.0f,
                                    TextAlign::MiddleCenter, UiColors::grey);

    // Anchored to the bottom edge, unlike the list, which is measured from the top: on a shorter
    // canvas the two draw closer together.
    screen->startButton = UiButton(s, "StartButton", {0.5f, 1.0f}, {0.0f, -150.0f}, {680.0f, 160.0f},
                                   "Images/UI/Button_Green", "게임 시작", 68.0f, [self] {
                                       if (self) self->StartButton();
                                   });

    // Given the canvas root rather than the screen's own object, and built after everything else
    // on it.
    BuildAlertDialog(root);
    return screen;
}
