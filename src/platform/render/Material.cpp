/*
 * Stores a sprite's named floats and keywords, and works out fading values at the moment they are
 * read. Writes go through Entry, which finds or creates a slot; reads go through Find and then
 * Value, so a running fade needs no update step, only Time::animationTime. New names fill the
 * inline slots before the overflow list, and both are searched in that order.
 */
#include "render/Material.h"

#include "core/Time.h"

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

// A new slot starts at 0 with no fade. The reference may dangle once floats_ grows, so finish with
// it before adding another name.
Material::Float& Material::Entry(std::string_view name) {
    if (Float* f = Find(name)) return *f;
    if (inlineCount_ < kInlineFloats) {
        inline_[inlineCount_] = Float{std::string(name)};
        return inline_[inlineCount_++];
    }
    return floats_.emplace_back(Float{std::string(name)});
}

void Material::SetFloat(std::string_view name, float value) {
    ++version_;
    Float& f = Entry(name);
    f.value = value;
    f.fadeSeconds = 0;
}

void Material::FadeFloat(std::string_view name, float from, float to, float seconds) {
    // Negated so that a NaN length also sets the end value at once.
    if (!(seconds > 0)) {
        SetFloat(name, to);
        return;
    }
    ++version_;
    Float& f = Entry(name);
    f.value = from;
    f.fadeTo = to;
    f.fadeSeconds = seconds;
    f.fadeStart = Time::animationTime();
}

// Example: a fade from 1 to 0 over 0.2 s, read 0.1 s in, has t = 0.5 and e = 1 - 0.5 * 0.5 = 0.75,
// giving 0.25.
float Material::Float::Value() const {
    if (fadeSeconds <= 0) return value;
    // The arithmetic of a tween's step, to the last bit (a tween and a fade side by side set the same
    // floats): the end this close counts as reached, the eased progress in float, a·(1−e) + b·e.
    const double elapsed = Time::animationTime() - fadeStart;
    const double duration = fadeSeconds;
    if (elapsed >= duration - 1e-6) return fadeTo;
    const float t = static_cast<float>(std::max(0.0, elapsed) / duration);
    const float rest = 1.0f - t;
    const float e = !(t > 0.0f) ? 0.0f : t >= 1.0f ? 1.0f : 1.0f - rest * rest;
    return value * (1.0f - e) + fadeTo * e;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const Float* f = Find(name);
    return f ? f->Value() : fallback;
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
    // Disabling a keyword that was not on is no change.
    if (keywords_.size() != before) ++version_;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::CopyPropertiesFrom(const Material& other) {
    if (&other == this) return;
    // Running fades come along with their start times, so both materials stay in step.
    for (size_t i = 0; i < kInlineFloats; ++i) inline_[i] = other.inline_[i];
    inlineCount_ = other.inlineCount_;
    floats_ = other.floats_;
    keywords_ = other.keywords_;
    // Steps its own count; taking other's could repeat a number already seen and hide the change.
    ++version_;
}
