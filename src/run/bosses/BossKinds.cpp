/*
 * Keeps the boss kinds in one Registry table keyed by name, filled by Register and read by Find
 * and All.
 */
#include "run/bosses/BossKinds.h"

#include "platform/core/Registry.h"

#include <cassert>
#include <utility>

namespace {
using Table = Registry<BossKinds, std::string, BossKind>;
}  // namespace

bool BossKinds::Register(BossKind kind) {
    assert(!kind.name.empty() && "a boss registers under the name of its bosses.json section");
    assert(kind.make && "a boss registers with the builder of its object");
    // BossParts builds the picture path and finds the class name from the tuning's name, so the
    // defaults must carry it.
    kind.defaults.name = kind.name;
    // Copied first, because kind is moved from in the same call that passes the key.
    const std::string name = kind.name;
    return Table::Add(name, std::move(kind));
}

const BossKind* BossKinds::Find(const std::string& name) { return Table::Find(name); }

const std::map<std::string, BossKind>& BossKinds::All() { return Table::All(); }
