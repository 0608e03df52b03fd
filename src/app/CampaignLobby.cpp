/*
 * Plays the lobby between two runs by pressing its buttons through CampaignHands and reading the
 * screens' own state afterwards. Choices come from data (KitValue scores, the inventories, saved
 * keys, money), but changes go through panels: a helper opens the right panel, finds a piece's
 * slot by pointer, presses it and waits for the outcome. Visit claims milestones, then takes gifts
 * and boxes, then handles equipment: wear, fuse, dismantle, wear again, upgrade, convert. Arrive
 * must have succeeded before, and ChooseDungeon for the next run belongs after Visit, because
 * claiming milestones moves the chosen dungeon.
 */
#include "app/CampaignLobby.h"

#include "app/CampaignHands.h"
#include "app/KitValue.h"
#include "economy/CashManager.h"
#include "economy/SilverBoxManager.h"
#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "equipment/PlayerData.h"
#include "equipment/SaveKeys.h"
#include "inventory/EquipedSlot.h"
#include "equipment/EquipmentInventory.h"
#include "inventory/EquipmentSlot.h"
#include "inventory/InventoryMyInfo.h"
#include "inventory/InventoryUI.h"
#include "inventory/ItemInfoPanel.h"
#include "equipment/MaterialInventory.h"
#include "inventory/ProductManager.h"
#include "inventory/ProductSlot.h"
#include "platform/core/GameObject.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Button.h"
#include "run/DungeonList.h"
#include "screens/EquipmentUi.h"
#include "screens/LobbyScreen.h"
#include "lobby/DungeonSelectManager.h"
#include "shell/GameController.h"
#include "shell/Mapset.h"
#include "run/SurviveRewardController.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr int kKinds = 5;
constexpr int kMenuShop = 0, kMenuEquipment = 1, kMenuCraft = 4;
// Ceilings for loops that otherwise end when pieces, gold or stones run out. They also end a visit
// in which presses go through but nothing changes.
constexpr int kMostFusionsAVisit = 40;
constexpr int kMostUpgradesAVisit = 600;
constexpr int kMostConversionsAVisit = 3;

using Piece = std::shared_ptr<Equipment>;

// A null component gives a null button, which Press answers with false, so callers can hand over a
// lookup that found nothing.
Button* ButtonOf(Component* c) { return c ? c->gameObject()->GetComponent<Button>() : nullptr; }

// A copy of the inventory in list order; Convert depends on that order when it takes the last
// entry. Entries that are not Equipment are dropped. The copy shares ownership, so a piece stays
// alive while a loop presses buttons that change the inventory.
std::vector<Piece> ListPieces() {
    std::vector<Piece> out;
    if (const EquipmentInventory* inv = EquipmentInventory::instance)
        for (const auto& item : inv->items)
            if (auto p = std::dynamic_pointer_cast<Equipment>(item)) out.push_back(p);
    return out;
}

// Six slots map to five kinds: slots 4 and 5 are both rings, kind 4.
int SlotKind(int slot) { return slot < 4 ? slot : 4; }

// The rank of what is worn for a kind: the weaker ring for rings, -1 where nothing is worn.
std::array<int, kKinds> WornRanks() {
    std::array<int, kKinds> r{};
    const KitValue::Set worn = KitValue::Worn();
    for (int k = 0; k < kKinds; ++k) {
        if (k < 4) {
            r[k] = worn[k] ? worn[k]->itemRank : -1;
        } else {
            // One empty ring slot is enough for -1: ranks 5 and 3 give 3, a lone ring of rank 5
            // gives -1. The limits in Equipment and Dismantle are this value minus one, so -1 lets
            // every rank of the kind be fused and none be dismantled.
            r[k] = (worn[4] && worn[5]) ? std::min(worn[4]->itemRank, worn[5]->itemRank) : -1;
        }
    }
    return r;
}

// The slot a piece of `kind` is judged in: its own, or the weaker of the two rings.
int JudgeSlot(int kind, const KitValue::Set& worn) {
    if (kind < 4) return kind;
    if (!worn[4]) return 4;
    if (!worn[5]) return 5;
    return KitValue::Of(KitValue::With(worn, 4, nullptr)).value > KitValue::Of(KitValue::With(worn, 5, nullptr)).value
               ? 5 : 4;
}

// Scores the whole set with the piece put in, not the piece alone, so results compare only when
// taken against the same `worn`.
float PieceValue(const Piece& p, const KitValue::Set& worn) {
    return KitValue::Of(KitValue::With(worn, JudgeSlot(p->armorType, worn), p)).value;
}

// The material id of the scroll a kind needs: 1 for kinds 0 and 1, 2 for kind 2, 3 for kinds 3 and
// 4. Upgrade looks up the stock by it.
int ScrollOf(int kind) { return kind < 2 ? 1 : (kind == 2 ? 2 : 3); }

// A piece one level up, with the average gain of each statistic (the game rolls them).
Piece UpgradedCopy(const Equipment& p) {
    // The estimate is made on a copy, because the real piece is shared with the inventory.
    auto c = std::make_shared<Equipment>();
    c->CopyEquipment(p);
    for (auto& [id, v] : c->stats) {
        switch (id) {
            // Integer division on the level before the upgrade: a piece at 45 gains 45 / 20 + 1 =
            // 3, one at 19 gains 1.
            case 0: v += static_cast<float>(p.upgradeNumber / 20 + 1); break;
            case 2: v += 5.5f; break;
            case 3: v += 4.5f; break;
            case 12: case 13: case 16: v += 1.75f; break;
            case 11: v += 0.008f; break;
            case 20: v += 0.6f; break;
            // Statistic 1 does not grow; without its own case the default would add 1.25.
            case 1: break;
            default: v += 1.25f; break;
        }
    }
    c->upgradeNumber += 1;
    return c;
}

// Gained skills that start a run with an ability rune.
bool HasAbilitySkill(const Equipment& p) {
    // The division leaves the leading digit of a five-digit code: 20013 gives 2 and counts, 13005
    // gives 1 and does not.
    for (int code : p.specialSkills)
        if (code / 10000 == 2) return true;
    return false;
}
}  // namespace

// [SECTION] Arriving, choosing, starting -----------------------------------------------------------------------

bool CampaignLobby::Arrive() {
    // A LobbyScreen alone is not enough; its parts and EquipmentUi must be set as well. The lobby
    // is looked up anew at each check, so it may appear during the wait.
    const bool up = hands_.WaitUntil(
        [] {
            LobbyScreen* l = LobbyScreen::instance.Get();
            return l && l->selector && l->survive && l->cash && l->gifts && EquipmentUi::instance;
        },
        15.0);
    if (!up) return false;
    // The dungeon list refreshes a second after the lobby opens, the gold offers after two.
    hands_.Wait(2.2);
    hands_.Settle();
    return true;
}

bool CampaignLobby::ChooseDungeon(int stageId) {
    LobbyScreen* lobby = LobbyScreen::instance.Get();
    GameController* game = GameController::instance;
    if (!lobby || !game) return false;
    // A matching id does not settle it: while the monster list is empty, the presses are made
    // again.
    if (game->mapset.stageId == stageId && !game->mapset.monsters.empty()) return true;
    if (!DungeonSelectManager::CanOpen(stageId)) return false;
    CloseAll();
    if (!hands_.Press(lobby->dungeonCard.Get())) return false;
    hands_.Wait(0.3);
    // The id is used directly as an index into the list's buttons, so one outside it must be
    // turned away first.
    if (stageId < 0 || stageId >= static_cast<int>(lobby->dungeonButtons.size())) return false;
    hands_.Press(lobby->dungeonButtons[static_cast<size_t>(stageId)].Get());
    hands_.Wait(0.3);
    hands_.Settle();
    CloseAll();
    // The mapset decides, not the press: a dungeon button that did not take the tap leaves the old
    // id in place, and the answer is false.
    return game->mapset.stageId == stageId;
}

bool CampaignLobby::Start() {
    CloseAll();
    LobbyScreen* lobby = LobbyScreen::instance.Get();
    return lobby && hands_.Press(lobby->startButton.Get());
}

void CampaignLobby::CloseAll() {
    // The back key, as often as there are panels open.
    GameController* game = GameController::instance;
    // Settle comes before each back key so that the key meets a panel and not a pop-up. Settling
    // may empty the panel list by itself, hence the second check. Twelve rounds bound the loop
    // when a panel stays or frames no longer run.
    for (int i = 0; game && !game->panels.empty() && i < 12; ++i) {
        hands_.Settle();
        if (game->panels.empty()) break;
        game->ABBPanel();
        hands_.Frame();
    }
    hands_.Wait(0.2);
}

void CampaignLobby::Visit() {
    // The order matters: what milestones and boxes bring in is already there when Equipment
    // decides what to wear, fuse and pay for.
    ClaimMilestones();
    GiftsAndBoxes();
    Equipment();
    CloseAll();
}

// [SECTION] Milestones, gifts, boxes ---------------------------------------------------------------------------

void CampaignLobby::ClaimMilestones() {
    for (int d = 0; d < static_cast<int>(DungeonList::Dungeons().size()); ++d) {
        // The sweep ends at the first locked dungeon, so it counts on dungeons opening in order.
        if (!DungeonSelectManager::CanOpen(d)) break;
        if (SaveKeys::LoadDungeonRecord(d) < SaveKeys::LoadDungeonRecordReward(d)) continue;  // nothing to claim
        // The reward button belongs to the dungeon now chosen, so the choice has to move along. It
        // stays on the last one visited here.
        if (!ChooseDungeon(d)) continue;
        for (int i = 0; i < 11; ++i) {
            LobbyScreen* lobby = LobbyScreen::instance.Get();
            SurviveRewardController* s = lobby ? lobby->survive.Get() : nullptr;
            // The button's label tells whether a reward is waiting, and only this exact text
            // counts. The loop presses again because the next milestone may be ready too.
            if (!s || !s->rewardShown || s->rewardString != "보상 받기") break;
            if (!hands_.Press(lobby->surviveButton.Get())) break;
            ++tally.milestones;
            hands_.Settle();
        }
    }
}

void CampaignLobby::GiftsAndBoxes() {
    LobbyScreen* lobby = LobbyScreen::instance.Get();
    if (!lobby || lobby->menuButtons.size() <= kMenuShop) return;
    CloseAll();
    hands_.Press(lobby->menuButtons[kMenuShop].Get());
    hands_.Wait(0.5);
    SilverBoxManager* gifts = SilverBoxManager::instance.Get();
    // PressShown reaches only a button that is on top, so each gift's ad and reward must be
    // settled before the next button is looked for.
    if (gifts && gifts->silverBtnShown && hands_.PressShown("SilverGiftButton")) {
        hands_.Settle();
        ++tally.silverGifts;
    }
    if (gifts && gifts->diaBtnEnabled && hands_.PressShown("DiamondGiftButton")) {
        hands_.Settle();
        ++tally.diamondGifts;
    }
    // The key count is read from the save again each round, so the loop follows what the last box
    // really used.
    for (int i = 0; i < 50 && SaveStore::Get().LoadInt(SaveKeys::silverKey, 0) > 0; ++i) {
        if (!hands_.PressShown("SilverForKey")) break;
        hands_.Settle();
        ++tally.silverBoxes;
    }
    for (int i = 0; i < 50 && SaveStore::Get().LoadInt(SaveKeys::goldKey, 0) > 0; ++i) {
        if (!hands_.PressShown("GoldForKey")) break;
        hands_.Settle();
        ++tally.goldBoxes;
    }
    // Elevens go first and what is left goes to single boxes; the other way round, the singles
    // could use up the price of an eleven. One press here counts as eleven boxes.
    for (int i = 0; i < 20 && DataManager::playerData.diamond >= CashManager::kGoldBox11Price; ++i) {
        if (!hands_.PressShown("GoldForDia11")) break;
        hands_.Settle();
        tally.goldBoxes += 11;
    }
    for (int i = 0; i < 20 && DataManager::playerData.diamond >= CashManager::kGoldBoxPrice; ++i) {
        if (!hands_.PressShown("GoldForDia")) break;
        hands_.Settle();
        ++tally.goldBoxes;
    }
    CloseAll();
}

// [SECTION] Equipment ------------------------------------------------------------------------------------------

bool CampaignLobby::OpenInventory() {
    EquipmentUi* ui = EquipmentUi::instance;
    LobbyScreen* lobby = LobbyScreen::instance.Get();
    if (!ui || !lobby) return false;
    if (ui->InventoryOpen()) return true;
    CloseAll();
    hands_.Press(lobby->menuButtons[kMenuEquipment].Get());
    if (!hands_.WaitUntil([ui] { return ui->InventoryOpen(); }, 2.0)) return false;
    hands_.Wait(0.3);
    // Wear finds a piece by going through the panel's slots, so a kind filter left on could hide
    // it. This is done only when the panel has just been opened.
    if (ui->inventory && ui->inventory->kindFilter != -1) hands_.Press(ui->inventoryParts.filterButtons[0]);
    return true;
}

bool CampaignLobby::OpenCraft(int mode) {
    EquipmentUi* ui = EquipmentUi::instance;
    LobbyScreen* lobby = LobbyScreen::instance.Get();
    if (!ui || !lobby) return false;
    if (!ui->CraftOpen()) {
        // Inventory and crafting take turns: each opener closes the open panels before it presses
        // its own menu button, so callers can switch between them freely.
        CloseAll();
        hands_.Press(lobby->menuButtons[kMenuCraft].Get());
        if (!hands_.WaitUntil([ui] { return ui->CraftOpen(); }, 2.0)) return false;
        hands_.Wait(0.3);
    }
    ProductManager* pm = ui->product.Get();
    if (!pm) return false;
    // The mode is also the tab's index: 0 fuses, 1 dismantles, 2 converts. The status is read
    // again at the end, so a tab that did not take the tap gives false and no piece is chosen in
    // the wrong mode.
    if (static_cast<int>(pm->status) != mode) hands_.Press(ui->craftParts.tabs[mode]);
    // Choose presses a slot once and nothing more, so one-touch choosing has to be on before it is
    // called.
    if (!pm->oneTouch) hands_.Press(ui->craftParts.oneTouchButton);
    return static_cast<int>(pm->status) == mode;
}

void CampaignLobby::CloseEquipment() { CloseAll(); }

bool CampaignLobby::Wear(const Piece& listPiece) {
    EquipmentUi* ui = EquipmentUi::instance;
    InventoryUI* inv = ui ? ui->inventory.Get() : nullptr;
    ItemInfoPanel* info = ui ? ui->infoPanel.Get() : nullptr;
    if (!inv || !info || !OpenInventory()) return false;
    for (const auto& slot : inv->equipmentSlots) {
        // Compared by pointer, so of two pieces with equal values exactly the requested one is
        // worn. The piece must not be null, as that would match a slot without an item; WearBest
        // passes only pieces from its pool.
        if (!slot || slot->item.get() != listPiece.get()) continue;
        if (!hands_.Press(ButtonOf(slot.Get()))) return false;
        if (!hands_.WaitUntil([info] { return info->IsOpen(); }, 1.0)) return false;
        const bool pressed = hands_.Press(inv->equipBtn.Get());
        hands_.WaitUntil([info] { return !info->IsOpen(); }, 1.0);
        // A detail panel left open would be taken for the new one by the next Wear or TakeOff,
        // whose wait for IsOpen would hold at once.
        if (info->IsOpen()) hands_.PressShown("DetailClose");
        if (pressed) ++tally.wears;
        return pressed;
    }
    return false;
}

bool CampaignLobby::TakeOff(int slot) {
    EquipmentUi* ui = EquipmentUi::instance;
    InventoryUI* inv = ui ? ui->inventory.Get() : nullptr;
    InventoryMyInfo* me = ui ? ui->myInfo.Get() : nullptr;
    ItemInfoPanel* info = ui ? ui->infoPanel.Get() : nullptr;
    if (!inv || !me || !info || !OpenInventory()) return false;
    // `slot` is the index used by KitValue::Set, 0 to 5 with the rings at 4 and 5. It is not
    // range-checked here.
    if (!hands_.Press(ButtonOf(me->equiped_slots[static_cast<size_t>(slot)].Get()))) return false;
    if (!hands_.WaitUntil([info] { return info->IsOpen(); }, 1.0)) return false;
    const bool pressed = hands_.Press(inv->unEquipBtn.Get());
    hands_.WaitUntil([info] { return !info->IsOpen(); }, 1.0);
    if (info->IsOpen()) hands_.PressShown("DetailClose");
    return pressed;
}

void CampaignLobby::WearBest() {
    const KitValue::Set worn = KitValue::Worn();
    const std::vector<Piece> list = ListPieces();
    // Starting from what is worn means a slot changes only for a gain and is never emptied by the
    // choice.
    KitValue::Set want = worn;
    // Two passes, each slot in turn given the best piece for the set as it stands (the weapon first: the
    // attack bonus of everything else multiplies it).
    for (int pass = 0; pass < 2; ++pass) {
        for (int s : {2, 0, 1, 3, 4, 5}) {
            const int kind = SlotKind(s);
            float best = KitValue::Of(want).value;
            std::vector<Piece> pool;
            for (const Piece& p : list)
                if (p->armorType == kind) pool.push_back(p);
            if (kind == 4)  // rings may swap between the two ring slots
                for (int r : {4, 5})
                    if (worn[static_cast<size_t>(r)]) pool.push_back(worn[static_cast<size_t>(r)]);
            for (const Piece& p : pool) {
                const int other = s == 4 ? 5 : 4;
                // One ring cannot fill both slots, so the one wanted in the other slot is passed
                // over.
                if (kind == 4 && want[static_cast<size_t>(other)] == p) continue;
                const float v = KitValue::Of(KitValue::With(want, s, p)).value;
                // The margin keeps rounding differences and equal pieces from causing a pointless
                // change.
                if (v > best + 1e-4f) {
                    best = v;
                    want[static_cast<size_t>(s)] = p;
                }
            }
        }
    }
    for (int s = 0; s < 4; ++s)
        if (want[static_cast<size_t>(s)] != worn[static_cast<size_t>(s)]) Wear(want[static_cast<size_t>(s)]);
    // Rings: off what is not wanted, then on what is.
    const auto wanted = [&want](const Piece& p) { return p && (want[4] == p || want[5] == p); };
    // A ring wanted in either slot stays where it is. With A and B worn in 4 and 5 and a better C
    // in the list, the choice may become C and A: B comes off, A is left alone although it was
    // picked for the other slot, and only C is put on.
    for (int s : {5, 4})
        if (worn[static_cast<size_t>(s)] && !wanted(worn[static_cast<size_t>(s)])) TakeOff(s);
    for (int s : {4, 5}) {
        const Piece& p = want[static_cast<size_t>(s)];
        if (p && p != worn[4] && p != worn[5]) Wear(p);
    }
}

void CampaignLobby::Upgrade() {
    EquipmentUi* ui = EquipmentUi::instance;
    InventoryUI* inv = ui ? ui->inventory.Get() : nullptr;
    InventoryMyInfo* me = ui ? ui->myInfo.Get() : nullptr;
    ItemInfoPanel* info = ui ? ui->infoPanel.Get() : nullptr;
    MaterialInventory* mats = MaterialInventory::instance;
    if (!inv || !me || !info || !mats || !OpenInventory()) return;
    int open = -1;  // the worn slot whose detail panel is open
    for (int n = 0; n < kMostUpgradesAVisit; ++n) {
        // The level that buys the most per gold, among those the gold and scrolls pay for.
        const KitValue::Set worn = KitValue::Worn();
        // The baseline is taken again each round, since the last upgrade changed the worn set.
        const float now = KitValue::Of(worn).value;
        int pick = -1;
        float bestRatio = 0;
        for (int s = 0; s < EquipmentInventory::slotCount; ++s) {
            const Piece& p = worn[static_cast<size_t>(s)];
            if (!p || !p->CanUpgrade()) continue;
            const float gold = static_cast<float>(InventoryUI::GetNeedMoney(p->upgradeNumber));
            if (gold > DataManager::playerData.money) continue;
            if (mats->SearchItemById(ScrollOf(p->armorType)) < InventoryUI::GetNeedScroll(p->upgradeNumber)) continue;
            const float gain = KitValue::Of(KitValue::With(worn, s, UpgradedCopy(*p))).value - now;
            // A gain of 12 for 600 gold (0.02) beats a gain of 20 for 2000 (0.01). The floor of 1
            // avoids dividing by zero when a level is free.
            const float ratio = gain / std::max(1.0f, gold);
            // The first piece that can be paid for is taken whatever its ratio, so levels are
            // bought until gold, scrolls or upgradable pieces run out.
            if (pick < 0 || ratio > bestRatio) {
                pick = s;
                bestRatio = ratio;
            }
        }
        if (pick < 0) break;
        if (open != pick) {
            // The old panel must be gone before the next slot is pressed, or the wait below would
            // accept it as the new piece's. While the same piece is picked again, its panel simply
            // stays open.
            if (info->IsOpen()) {
                hands_.PressShown("DetailClose");
                hands_.WaitUntil([info] { return !info->IsOpen(); }, 1.0);
            }
            if (!hands_.Press(ButtonOf(me->equiped_slots[static_cast<size_t>(pick)].Get()))) break;
            if (!hands_.WaitUntil([info] { return info->IsOpen(); }, 1.0)) break;
            open = pick;
        }
        // The next level is pressed only after the animation of the last one has ended.
        if (!hands_.WaitUntil([inv] { return !inv->IsPlayingUpgrade(); }, 3.0)) break;
        if (!hands_.Press(inv->levelUpBtn.Get())) break;
        ++tally.upgrades;
        hands_.Settle(2.0);  // a refusal's message, should one come
    }
    hands_.WaitUntil([inv] { return !inv->IsPlayingUpgrade(); }, 3.0);
    if (info->IsOpen()) hands_.PressShown("DetailClose");
}

bool CampaignLobby::Choose(const Piece& listPiece) {
    EquipmentUi* ui = EquipmentUi::instance;
    ProductManager* pm = ui ? ui->product.Get() : nullptr;
    if (!pm) return false;
    for (const auto& slot : pm->equipmentSlots) {
        // The crafting list can show worn pieces too, and those are never chosen.
        if (!slot || slot->worn || slot->item.get() != listPiece.get()) continue;
        // True says the slot was pressed, not that the piece was accepted. Callers check the
        // outcome themselves through FusionReady or DestroyCount.
        return hands_.Press(ButtonOf(slot.Get()));
    }
    return false;
}

void CampaignLobby::Equipment() {
    if (!OpenInventory()) return;
    WearBest();
    // Ranks worn before anything comes off: fodder more than one rank behind is not kept.
    const std::array<int, kKinds> wornRank = WornRanks();
    // A worn piece with two spares of its kind and rank comes off to be the base of their fusion.
    {
        const KitValue::Set worn = KitValue::Worn();
        const std::vector<Piece> list = ListPieces();
        bool ringOff = false;
        for (int s = 0; s < EquipmentInventory::slotCount; ++s) {
            const Piece& w = worn[static_cast<size_t>(s)];
            // Fusing stops at kHighestCraftRank, so a piece above it would come off for nothing.
            if (!w || w->itemRank > ProductManager::kHighestCraftRank) continue;
            const long spares = std::count_if(list.begin(), list.end(), [&w](const Piece& p) {
                return p->armorType == w->armorType && p->itemRank == w->itemRank;
            });
            // The worn piece and two spares make the three a fusion needs. Two worn rings of one
            // rank would both count the same spares, so at most one ring comes off.
            if (spares < 2 || (SlotKind(s) == 4 && ringOff)) continue;
            if (TakeOff(s) && SlotKind(s) == 4) ringOff = true;
        }
    }
    if (OpenCraft(0)) {
        // Fusions, lowest ranks first, until no kind and rank has three pieces.
        for (int n = 0; n < kMostFusionsAVisit; ++n) {
            const KitValue::Set worn = KitValue::Worn();
            const std::vector<Piece> list = ListPieces();
            bool fused = false;
            for (int r = 0; r <= ProductManager::kHighestCraftRank && !fused; ++r) {
                for (int k = 0; k < kKinds && !fused; ++k) {
                    // With rank 4 worn, fusing starts at rank 3, and ranks 0 to 2 are left for
                    // Dismantle. The ranks saved earlier are used because a piece that came off
                    // would now read as -1.
                    if (r < wornRank[static_cast<size_t>(k)] - 1) continue;
                    std::vector<Piece> pool;
                    for (const Piece& p : list)
                        if (p->armorType == k && p->itemRank == r) pool.push_back(p);
                    if (pool.size() < 3) continue;
                    // The base: the best of them (it keeps its level); the materials: the least upgraded.
                    std::stable_sort(pool.begin(), pool.end(), [&worn](const Piece& a, const Piece& b) {
                        return PieceValue(a, worn) > PieceValue(b, worn);
                    });
                    // Behind the base, upgrade numbers 3, 0, 0 become 0, 0, 3, so the first two
                    // are used up and the piece at 3 is kept. On equal numbers the less valuable
                    // piece goes first.
                    std::stable_sort(pool.begin() + 1, pool.end(), [&worn](const Piece& a, const Piece& b) {
                        if (a->upgradeNumber != b->upgradeNumber) return a->upgradeNumber < b->upgradeNumber;
                        return PieceValue(a, worn) < PieceValue(b, worn);
                    });
                    ProductManager* pm = EquipmentUi::instance->product.Get();
                    if (Choose(pool[0]) && Choose(pool[1]) && Choose(pool[2]) && pm->FusionReady() &&
                        hands_.Press(pm->fusionBtn.Get())) {
                        ++tally.fusions;
                        hands_.Settle();
                        fused = true;
                    } else {
                        // Something refused: put the chosen pieces back (a mode change does) and stop fusing.
                        hands_.Press(EquipmentUi::instance->craftParts.tabs[1]);
                        n = kMostFusionsAVisit;
                        break;
                    }
                }
            }
            if (!fused) break;
        }
        Dismantle();
    }
    if (OpenInventory()) {
        // Also puts back on what came off for a fusion, and has to precede Upgrade, which spends
        // only on worn pieces.
        WearBest();
        Upgrade();
    }
    Convert();
}

void CampaignLobby::Dismantle() {
    if (!OpenCraft(1)) return;
    const std::array<int, kKinds> wornRank = WornRanks();
    int chosen = 0;
    for (const Piece& p : ListPieces()) {
        if (p->itemRank > ProductManager::kHighestCraftRank) continue;
        // With rank 4 worn, ranks 0 to 2 go and rank 3 stays. A kind whose piece came off for a
        // fusion reads -1 here, so the limit is -2 and nothing of that kind is dismantled.
        if (p->itemRank >= wornRank[static_cast<size_t>(p->armorType)] - 1) continue;
        if (Choose(p)) ++chosen;
    }
    ProductManager* pm = EquipmentUi::instance->product.Get();
    if (chosen == 0 || !pm || pm->DestroyCount() == 0) return;
    // Taken before the press, because the selection may be gone once the pieces are dismantled.
    const int count = pm->DestroyCount();
    if (!hands_.Press(pm->destroyBtn.Get())) return;
    // A plain wait, not Settle: Settle answers an open question with no, which would call off the
    // dismantling before YesButton is pressed.
    hands_.Wait(0.3);
    if (hands_.PressShown("YesButton")) tally.dismantled += count;
    hands_.Settle();
}

void CampaignLobby::Convert() {
    MaterialInventory* mats = MaterialInventory::instance;
    if (!mats) return;
    for (int n = 0; n < kMostConversionsAVisit; ++n) {
        // The stock is checked before anything comes off, so no piece is taken off without the
        // means to convert it.
        if (mats->SearchItemById(200) < ProductManager::kConvertCost) return;
        // A worn piece of 신비 or lower whose gained skills hold no ability rune, the highest rank first.
        const KitValue::Set worn = KitValue::Worn();
        int slot = -1;
        for (int s = 0; s < EquipmentInventory::slotCount; ++s) {
            const Piece& p = worn[static_cast<size_t>(s)];
            if (!p || p->itemRank < 2 || p->specialSkills.empty() || HasAbilitySkill(*p)) continue;
            // Strictly greater, so among equal ranks the lowest slot wins. A piece that still
            // lacks an ability rune after its reroll can be picked again in the next round.
            if (slot < 0 || p->itemRank > worn[static_cast<size_t>(slot)]->itemRank) slot = s;
        }
        if (slot < 0) return;
        if (!TakeOff(slot)) return;
        // The piece taken off is the last of the list.
        const std::vector<Piece> list = ListPieces();
        if (list.empty() || !OpenCraft(2)) return;
        const Piece piece = list.back();
        ProductManager* pm = EquipmentUi::instance->product.Get();
        // Switches payment away from diamonds, so that the conversion uses the material counted
        // above.
        if (pm->isConvertDia) hands_.Press(EquipmentUi::instance->craftParts.convertPayButton);
        if (Choose(piece) && hands_.Press(pm->convertBtn.Get())) {
            ++tally.conversions;
            hands_.Settle();
        }
        // Back on, through the inventory (the piece may come back from the conversion slot to the list).
        CloseAll();
        if (!OpenInventory()) return;
        // Chooses the set afresh instead of wearing `piece` by pointer, so it does not matter
        // whether the conversion handed back the same object.
        WearBest();
    }
    CloseAll();
}
