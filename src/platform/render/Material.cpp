/*
 * Keeps a sprite's float parameters and keywords in small lists searched by name, and counts
 * changes in a version number. The setters search before adding, so a name appears once per list.
 */
#include "render/Material.h"

#include <algorithm>

void Material::SetFloat(std::string_view name, float value) {
    // Counts even when the value set equals the old one.
    ++version_;
    for (auto& [key, v] : floats_)
        if (key == name) {
            v = value;
            return;
        }
    floats_.emplace_back(std::string(name), value);
}

float Material::GetFloat(std::string_view name, float fallback) const {
    for (const auto& [key, v] : floats_)
        if (key == name) return v;
    return fallback;
}

bool Material::HasFloat(std::string_view name) const {
    return std::any_of(floats_.begin(), floats_.end(), [&](const auto& e) { return e.first == name; });
}

void Material::EnableKeyword(std::string_view keyword) {
    // Enabling twice neither duplicates the keyword nor raises the version.
    if (IsKeywordEnabled(keyword)) return;
    ++version_;
    keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    const auto before = keywords_.size();
    std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
    if (keywords_.size() != before) ++version_;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::CopyPropertiesFrom(const Material& other) {
    if (&other == this) return;
    floats_ = other.floats_;
    keywords_ = other.keywords_;
    // The version is raised, not copied, so this material's own count keeps growing.
    ++version_;
}
