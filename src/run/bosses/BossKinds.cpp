#include "run/bosses/BossKinds.h"

#include <cassert>
#include <utility>

namespace {
// Built on first use, so a registration from any file's static initialiser finds it ready.
std::map<std::string, BossKind>& Kinds() {
    static std::map<std::string, BossKind> kinds;
    return kinds;
}
}  // namespace

bool BossKinds::Register(BossKind kind) {
    assert(!kind.name.empty() && "a boss registers under the name of its bosses.json section");
    assert(kind.make && "a boss registers with the builder of its object");
    assert(!Kinds().count(kind.name) && "two bosses registered under one name");
    kind.defaults.name = kind.name;
    const std::string name = kind.name;
    Kinds().emplace(name, std::move(kind));
    return true;
}

const BossKind* BossKinds::Find(const std::string& name) {
    const auto it = Kinds().find(name);
    return it == Kinds().end() ? nullptr : &it->second;
}

const std::map<std::string, BossKind>& BossKinds::All() { return Kinds(); }
