/*
 * Keeps boss painters by name in one registry table, which registration fills and every lookup
 * reads.
 */
#include "art/BossPictures.h"

#include "platform/core/Registry.h"

#include <cassert>

namespace {
using Table = Registry<BossPictures, std::string, BossPictures::Painter>;
}  // namespace

bool BossPictures::Register(const std::string& name, Painter paint) {
    assert(!name.empty() && "a boss picture registers under its boss's name");
    assert(paint && "a boss picture registers with its painter");
    return Table::Add(name, paint);
}

BossPictures::Painter BossPictures::Find(const std::string& name) {
    // The table answers with a pointer to the stored painter, so an unknown name must be caught
    // before dereferencing.
    const Painter* paint = Table::Find(name);
    return paint ? *paint : nullptr;
}

const std::map<std::string, BossPictures::Painter>& BossPictures::All() { return Table::All(); }
