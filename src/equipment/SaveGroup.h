#pragma once
// Saves that belong together. A fusion deletes three pieces and adds one, a dismantle removes pieces, adds
// scrolls and pays gold, an upgrade takes gold and scrolls and raises a piece: each touches several keys
// (the equipment list, the equipped set, the material stacks, the player record), and each key on its own
// is saved by the operation that changes it. Run such a change inside SaveGroup::Run: the progress saves
// made meanwhile (the inventories' lists, the equipped set, the player record) are held back, and written
// one after another when the change is complete, so no intermediate state (pieces gone, result not yet
// added) is ever on disk.
//
// The held-back writes go to the store as one batch (SaveStore::Batch): one commit, so a kill or a full disk
// never splits the group; what could not be saved stays with the store, which saves it again.
//
// Main thread only. Groups nest: an inner Run joins the outer group.

#include <functional>

class SaveGroup {
public:
    // Runs `change` with progress saves held back, then writes every held-back value once, in the order
    // they were first asked for. False when a write failed (the store logs it); `change` has run either way.
    static bool Run(const std::function<void()>& change);

    // The save of one value: `write` runs now, or, inside a group, when the group ends (a later request for
    // the same `owner` replaces the earlier one: only the last state is written). Returns what `write`
    // returned, or true when it was held back. `write` must stay valid until the group ends; the owners
    // are long-lived (an inventory, the player record).
    static bool Save(const void* owner, std::function<bool()> write);

    // A group is open (tests).
    static bool IsOpen();
};
