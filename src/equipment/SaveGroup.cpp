#include "equipment/SaveGroup.h"

#include "platform/store/SaveStore.h"

#include <utility>
#include <vector>

namespace {
struct Held {
    const void* owner;
    std::function<bool()> write;
};

struct GroupState {
    int depth = 0;
    std::vector<Held> held;
};

GroupState& G() {
    static GroupState g;
    return g;
}
}  // namespace

bool SaveGroup::Run(const std::function<void()>& change) {
    GroupState& g = G();
    ++g.depth;
    change();
    if (--g.depth > 0) return true;
    // Taken out first: a write may itself ask for a save (it then runs at once, the group being closed).
    std::vector<Held> held = std::move(g.held);
    g.held.clear();
    // One commit for the whole change: after a kill or on a full disk, all of it is in the save or none is
    // (and then the store keeps it and saves it again as soon as it can).
    SaveStore::Batch batch;
    bool ok = true;
    for (Held& h : held) ok = h.write() && ok;
    return batch.Commit() && ok;
}

bool SaveGroup::Save(const void* owner, std::function<bool()> write) {
    GroupState& g = G();
    if (g.depth == 0) return write();
    for (Held& h : g.held) {
        if (h.owner == owner) {
            h.write = std::move(write);
            return true;
        }
    }
    g.held.push_back({owner, std::move(write)});
    return true;
}

bool SaveGroup::IsOpen() { return G().depth > 0; }
