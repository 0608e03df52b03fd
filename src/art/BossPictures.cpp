#include "art/BossPictures.h"

#include <cassert>

namespace {
// Built on first use, so a registration from any file's static initialiser finds it ready.
std::map<std::string, BossPictures::Painter>& Pictures() {
    static std::map<std::string, BossPictures::Painter> pictures;
    return pictures;
}
}  // namespace

bool BossPictures::Register(const std::string& name, Painter paint) {
    assert(!name.empty() && "a boss picture registers under its boss's name");
    assert(paint && "a boss picture registers with its painter");
    assert(!Pictures().count(name) && "two boss pictures registered under one name");
    Pictures().emplace(name, paint);
    return true;
}

BossPictures::Painter BossPictures::Find(const std::string& name) {
    const auto it = Pictures().find(name);
    return it == Pictures().end() ? nullptr : it->second;
}

const std::map<std::string, BossPictures::Painter>& BossPictures::All() { return Pictures(); }
