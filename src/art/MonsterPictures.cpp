/*
 * Keeps the monster drawings in one table of painters by name: Register adds to it, Find and All
 * read it, and asserts, gone from builds with NDEBUG, refuse a bad name or a missing painter.
 */
#include "art/MonsterPictures.h"

#include "platform/core/Registry.h"

#include <cassert>

namespace {
using Table = Registry<MonsterPictures, std::string, MonsterPictures::Painter>;
}  // namespace

bool MonsterPictures::Register(const std::string& name, Painter paint) {
    assert(!name.empty() && name.find('_') == std::string::npos && "a monster drawing's name is one word");
    assert(paint && "a monster drawing registers with its painter");
    return Table::Add(name, paint);
}

MonsterPictures::Painter MonsterPictures::Find(const std::string& name) {
    const Painter* paint = Table::Find(name);
    return paint ? *paint : nullptr;
}

const std::map<std::string, MonsterPictures::Painter>& MonsterPictures::All() { return Table::All(); }
