#include "render/Material.h"

#include <algorithm>
#include <utility>

Material::Float* Material::Find(std::string_view name) {
    return const_cast<Float*>(std::as_const(*this).Find(name));
}

const Material::Float* Material::Find(std::string_view name) const {
    for (size_t i = 0; i < inlineCount_; ++i)
        if (inline_[i].name == name) return &inline_[i];
    for (const Float& f : floats_)
        if (f.name == name) return &f;
    return nullptr;
}

void Material::SetFloat(std::string_view name, float value) {
    ++version_;
    if (Float* f = Find(name)) {
        f->value = value;
        return;
    }
    if (inlineCount_ < kInlineFloats)
        inline_[inlineCount_++] = {std::string(name), value};
    else
        floats_.push_back({std::string(name), value});
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const Float* f = Find(name);
    return f ? f->value : fallback;
}

bool Material::HasFloat(std::string_view name) const { return Find(name) != nullptr; }

void Material::EnableKeyword(std::string_view keyword) {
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
    for (size_t i = 0; i < kInlineFloats; ++i) inline_[i] = other.inline_[i];
    inlineCount_ = other.inlineCount_;
    floats_ = other.floats_;
    keywords_ = other.keywords_;
    ++version_;
}
