#pragma once
// The campaign player in the lobby: what a thoughtful player does between two runs, through the lobby's own
// buttons (CampaignHands presses them as taps would):
//   - claims the survival milestones of every open dungeon,
//   - takes the free gifts that are ready (their ads), opens the boxes its keys open, and spends diamonds on
//     gold boxes (eleven at once when it can, a single one otherwise),
//   - wears the best set it owns (KitValue), fuses three pieces of a kind and rank into one (the best of them
//     the base, the least upgraded the materials; a worn piece comes off to be the base and goes back on),
//     dismantles pieces too far behind what it wears to ever matter, upgrades the worn pieces where a level
//     buys the most per gold, and rerolls the special skills of a worn piece that gained no ability rune
//     when conversion stones are at hand,
//   - and chooses the dungeon of the next run.
// It never buys tickets, watches the ticket ad, buys gold or looks for the hidden bonus.

#include <memory>
#include <vector>

class CampaignHands;
class Equipment;

class CampaignLobby {
public:
    struct Tally {
        int milestones = 0, silverGifts = 0, diamondGifts = 0, silverBoxes = 0, goldBoxes = 0;
        int wears = 0, fusions = 0, dismantled = 0, upgrades = 0, conversions = 0;
    };

    explicit CampaignLobby(CampaignHands& hands) : hands_(hands) {}

    // Waits for the lobby to be up and settled; false when it did not come.
    bool Arrive();
    // Everything but the choice of dungeon, in the order above.
    void Visit();
    // Chooses dungeon `stageId` through the dungeon list. False when it could not (locked).
    bool ChooseDungeon(int stageId);
    // Presses the start button (5 tickets). False when the lobby refused.
    bool Start();

    Tally tally;

private:
    void ClaimMilestones();
    void GiftsAndBoxes();
    void Equipment();

    // Inventory panel.
    bool OpenInventory();
    bool OpenCraft(int mode);
    void CloseEquipment();
    void WearBest();
    bool Wear(const std::shared_ptr<::Equipment>& listPiece);
    bool TakeOff(int slot);
    void Upgrade();
    // Crafting panel.
    bool Choose(const std::shared_ptr<::Equipment>& listPiece);
    void Fuse();
    void Dismantle();
    void Convert();
    void CloseAll();

    CampaignHands& hands_;
};
