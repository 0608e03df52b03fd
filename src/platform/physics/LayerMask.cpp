/*
 * Turns layer names into indices and bit masks by scanning one table of names shared by the whole
 * process. SetLayerNames fills that table, so lookups made before it find no name.
 */
#include "physics/LayerMask.h"

#include "core/Log.h"

#include <array>
#include <set>
#include <string>

namespace {
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names;
    return names;
}

// The transparent comparator lets find take the string_view as it is; a string is built only for a
// name's first miss.
void WarnUnknown(std::string_view name) {
    static std::set<std::string, std::less<>> warned;
    if (warned.find(name) != warned.end()) return;
    warned.emplace(name);
    LogWarn("LayerMask: there is no layer named \"{}\"", name);
}
}  // namespace

void LayerMask::SetLayerNames(std::initializer_list<std::string_view> names) {
    auto& table = Names();
    table.fill({});
    size_t i = 0;
    for (std::string_view n : names) {
        if (i >= table.size()) {
            LogWarn("LayerMask: more than {} layer names; \"{}\" and later ones are dropped", kLayerCount, n);
            break;
        }
        table[i++] = std::string(n);
    }
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so an empty name would match the first of them.
    if (!name.empty())
        for (int i = 0; i < kLayerCount; ++i)
            if (Names()[static_cast<size_t>(i)] == name) return i;
    WarnUnknown(name);
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < kLayerCount ? std::string_view(Names()[static_cast<size_t>(layer)]) : std::string_view{};
}

int LayerMask::MaskOf(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // An unknown name gives -1, which Bit turns into 0: layers 2 and 5 plus a typo give 4 | 32 =
    // 36.
    for (std::string_view n : names) mask |= Bit(NameToLayer(n));
    return mask;
}
