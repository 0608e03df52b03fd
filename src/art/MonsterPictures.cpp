#include "art/MonsterPictures.h"

#include <cassert>

namespace {
// Built on first use, so a registration from any file's static initialiser finds it ready.
std::map<std::string, MonsterPictures::Painter>& Pictures() {
    static std::map<std::string, MonsterPictures::Painter> pictures;
    return pictures;
}
}  // namespace

bool MonsterPictures::Register(const std::string& name, Painter paint) {
    assert(!name.empty() && name.find('_') == std::string::npos && "a monster drawing's name is one word");
    assert(paint && "a monster drawing registers with its painter");
    assert(!Pictures().count(name) && "two monster drawings registered under one name");
    Pictures().emplace(name, paint);
    return true;
}

MonsterPictures::Painter MonsterPictures::Find(const std::string& name) {
    const auto it = Pictures().find(name);
    return it == Pictures().end() ? nullptr : it->second;
}

const std::map<std::string, MonsterPictures::Painter>& MonsterPictures::All() { return Pictures(); }
