#pragma once
// Screen 0, the lobby: the player's home between runs. Top: gold, diamonds and tickets with the recharge
// countdown, the survival reward and the settings. Middle: the archer in its equipped set with its combat
// power, and the chosen dungeon with its best time (its list opens from there; a locked dungeon says which
// one opens it). Bottom: the start button with its ticket cost, and the menu bar (shop, equipment, battle,
// versus, crafting). The panels: shop (boxes, keys, gifts, tickets, gold), box opening, chance tables,
// settings, the dungeon list, the reward list, and the equipment screens (inventory and crafting, EquipmentUi;
// the archer's six pieces open the inventory too).
//
// The lobby's managers (MainController, DungeonSelectManager, SurviveRewardController, CashManager,
// SilverBoxManager, the settings components) live on its objects; LobbyScreen wires the buttons to them.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <string>
#include <vector>

class AlertDialog;
class Button;
class CashManager;
class DungeonSelectManager;
class EquipmentUi;
class Image;
class MainController;
class Scene;
class SettingControler;
class AudioOption;
class SilverBoxManager;
class Slider;
class SurviveRewardController;
class Text;
class Transform;
class UIPanelView;
class UISlider;

class LobbyScreen : public Component {
public:
    static inline Ref<LobbyScreen> instance;

    Ref<MainController> main;
    Ref<DungeonSelectManager> selector;
    Ref<SurviveRewardController> survive;
    Ref<CashManager> cash;
    Ref<SilverBoxManager> gifts;
    Ref<SettingControler> settings;
    Ref<AudioOption> audioOption;

    Ref<Button> startButton;
    Ref<Button> settingsButton;
    Ref<Button> surviveButton;
    Ref<Button> dungeonCard;
    Ref<Button> previousDungeon;
    Ref<Button> nextDungeon;
    Ref<Text> powerText;
    Ref<Image> archerHelmet;    // the worn helmet's head picture on the archer (hidden with none worn)
    Ref<Image> archerBareHead;  // the archer's own head, shown while no helmet is worn
    std::vector<Ref<Button>> menuButtons;     // shop, equipment, battle, versus, crafting
    std::vector<Ref<Button>> equippedSlots;   // the six pieces around the archer
    std::vector<Ref<Button>> dungeonButtons;  // the dungeon list, by stageId
    Ref<UISlider> menuHighlight;

    Ref<UIPanelView> shopPanel;
    Ref<UIPanelView> settingsPanel;
    Ref<UIPanelView> dungeonPanel;
    Ref<UIPanelView> chancePanel;
    Ref<EquipmentUi> equipment;
    Ref<AlertDialog> dialog;  // the lobby's alert dialog
    Ref<Slider> bgmSlider;
    Ref<Slider> sfxSlider;

    // The start button: GameController::StartGame (5 tickets; the ticket manager refuses when short).
    void StartButton();
    // Chooses dungeon `stageId` (the alert, and no change, when it is locked).
    void SelectDungeon(int stageId);
    // The next or previous dungeon of the chosen one (`step` +1 or -1).
    void StepDungeon(int step);
    void OpenShop();
    void OpenSettings();
    void OpenDungeonList();
    // The equipment screens: the inventory (the "장비" menu, the archer's pieces) and crafting ("제작").
    void OpenInventory();
    void OpenCraft();
    // Redraws the equipped pieces and the combat power.
    void RefreshCharacter();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Open(UIPanelView* view, int menuIndex);
    // The one-time hint after the first death (HintAfterDeath: written false by the run, true once shown).
    void ShowFirstStepHint();
};

struct ScreenBuild;
// The screen builders of screen 0 (the lobby) and screen 4 (versus: not in the game yet, it says so and leads
// back to the lobby).
void BuildLobbyScreen(ScreenBuild& build);
void BuildVersusScreen(ScreenBuild& build);
// The next lobby opens with one panel open: "shop", "settings", "box" (a gold box opened, paid by the game),
// "rewards" (eleven gold boxes), "inventory" or "craft". For screenshots and a quick look; the command line's --screen sets it.
void SetLobbyOpensOn(std::string panel);
// Fills `scene` with the lobby. Call from the screen's builder. Returns the screen's component.
LobbyScreen* BuildLobby(Scene& scene);
// Builders of the lobby's panels (LobbyShop.cpp, LobbySettings.cpp).
void BuildShopPanels(Transform* canvasRoot, LobbyScreen& lobby, GameObject* managers);
void BuildSettingsPanel(Transform* canvasRoot, LobbyScreen& lobby, GameObject* managers);
