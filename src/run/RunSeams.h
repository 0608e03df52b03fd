#pragma once
// The calls the run makes into parts of the game that are built separately: the level-up choice, the revive
// offer, floating texts, sounds, the run's item list and end-of-run slots, the stage boss, the alert dialog,
// ads and the loading screen. Each is a plain std::function with a harmless default, so the run plays
// headless and in tests with none of them connected; the screen that owns the real part sets the function
// when it is built and clears it (Reset) when it goes.
//
// Everything here runs on the main thread. A hook must not throw.

#include "platform/core/MathTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameObject;
class Item;
class Monster;
class PlayerData;

struct RunSeams {
    // The one persistent player record. Default: DataManager::playerData.
    std::function<PlayerData&()> playerData;

    // --- Player ---
    // Opens the three-card level-up choice (it pauses the game itself). Default: nothing.
    std::function<void()> showLevelUpChoice;
    // Opens the revive offer (it freezes game time until it closes). Default: nothing, so the death routine
    // goes on to fail the run.
    std::function<void()> openReviveOffer;
    // A floating text over world point `at`; kinds: 0 damage dealt, 1 damage taken or "MISS", 2 critical,
    // 3 healing, 4 and 6 to 9 skill damage by element (FloatingTextController).
    std::function<void(const std::string& text, Vector2 at, int kind)> floatingText;
    // Image paths of the equipped head and weapon pieces (empty: the slot is empty). Default: the equipped
    // set of EquipmentInventory with the catalogue's head images.
    std::function<std::string()> headSpritePath;
    std::function<std::string()> weaponSpritePath;

    // --- Sound ---
    std::function<void(int id)> playIngameSfx;  // in-run sound effect by number
    std::function<void()> playShot;             // the volley sound
    std::function<void(int track)> playBgm;

    // --- Items gained in the run ---
    // Records a real item (equipment, material, gold or diamond carrier) for the end list and stores it.
    std::function<void(const std::shared_ptr<Item>&)> addInvenItem;
    // Grants a run item (rune) picked up in the world, without the level-up choice.
    std::function<void(const std::shared_ptr<Item>&)> grantRunItem;
    // Real items gained in this run, in order (the end-of-run list). Default: what addInvenItem recorded
    // while it was left at its default.
    std::function<std::vector<std::shared_ptr<Item>>()> invenItems;
    // Icons on the run's item strip. Default: 0.
    std::function<int()> itemStripCount;
    // A fresh material (or reward carrier) record with `num`. Default: the catalogue's record, or a bare
    // Material_Item with that id when the catalogue is not loaded.
    std::function<std::shared_ptr<Item>(int id, int num)> makeMaterial;
    // A fresh equipment piece of `rank`, or null. Default: DataManager::FetchEquipmentByRank, null without
    // a catalogue (the clear reward then skips equipment).
    std::function<std::shared_ptr<Item>(int rank)> makeEquipment;

    // --- End of run ---
    // Fills one end-list slot made from StageController::dropItemPanel, and refreshes it when shown.
    std::function<void(GameObject& slot, const std::shared_ptr<Item>& item)> fillItemSlot;
    std::function<void(GameObject& slot)> refreshItemSlot;
    // Starts the rewarded ad for extra diamonds; its reward must call StageController::GetDiaReward.
    // Default: nothing (the button stays).
    std::function<void()> showDiamondAd;
    // May show an interstitial ad. Default: nothing.
    std::function<void()> showInterstitial;
    // Starts the rewarded ad of the revive offer; its reward must call ReviveController::Revive. Default:
    // a warning, and the offer waits for another choice.
    std::function<void()> showReviveAd;
    // A question whose confirmation runs `onYes`. Default: confirms at once.
    std::function<void(const std::string& question, std::function<void()> onYes)> askConfirm;
    // Through the loading screen (restart, next). Default: SceneManager::LoadScene.
    std::function<void(int screen)> loadScreen;
    // Straight to a screen with the time scale back at 1 (back to the lobby). Default: GameController when
    // there is one, else time scale 1 and SceneManager::LoadScene.
    std::function<void(int screen)> moveScene;

    // --- Boss stage ---
    // Places the stage boss at `where` (the spawner copy with its strong monster, its death wired to
    // StageController::onBossMonsterDie) and returns it; null when nothing could be placed. Default: null.
    std::function<Monster*(Vector2 where)> spawnStageBoss;

    // The process-wide hooks.
    static RunSeams& Get();
    // Every hook back to its default (screen teardown, tests).
    static void Reset();

    // Calls with the defaults filled in, so call sites need no test.
    static PlayerData& Data();
    static void FloatingText(const std::string& text, Vector2 at, int kind);
    static void IngameSfx(int id);
};
