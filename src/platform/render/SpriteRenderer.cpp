/*
 * Keeps what one object shows and maintains the list of enabled renderers that the batch draws
 * from. OnEnable and OnDisable add to and remove from that list, and each renderer remembers its
 * own index in it. Size and pivot come from the sprite unless a custom value was set, and bounds
 * combines them with the transform.
 */
#include "render/SpriteRenderer.h"

#include "core/GameObject.h"
#include "core/Transform.h"
#include "render/Material.h"
#include "render/Sprite.h"
#include "render/SpriteFactory.h"

#include <cmath>

namespace {
std::vector<SpriteRenderer*> g_live;
uint64_t g_serial = 0;
// spritePath returns a reference, so the empty case needs a string that outlives the call.
const std::string kNoPath;
}  // namespace

SpriteRenderer::SpriteRenderer() : material_(std::make_unique<Material>()), serial_(++g_serial) {}

SpriteRenderer::~SpriteRenderer() {
    // Destroyed without OnDisable (a scene torn down around an object that never woke): leave no stale entry.
    if (liveIndex_ >= 0) OnDisable();
}

void SpriteRenderer::SetSprite(std::string_view path) { sprite_ = SpriteFactory::Get(path); }

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

const std::string& SpriteRenderer::spritePath() const { return sprite_ ? sprite_->path() : kNoPath; }

Vector2 SpriteRenderer::pivot() const {
    if (hasCustomPivot_) return customPivot_;
    return sprite_ ? sprite_->pivot : Vector2{0.5f, 0.5f};
}

// A custom pivot stays in force when the sprite is changed.
void SpriteRenderer::SetPivot(Vector2 normalised) {
    customPivot_ = normalised;
    hasCustomPivot_ = true;
}

Vector2 SpriteRenderer::size() const {
    if (hasCustomSize_) return customSize_;
    return sprite_ ? sprite_->worldSize() : Vector2{};
}

void SpriteRenderer::SetSize(Vector2 worldUnits) {
    customSize_ = worldUnits;
    hasCustomSize_ = true;
}

void SpriteRenderer::ResetSize() { hasCustomSize_ = false; }

Rect SpriteRenderer::bounds() const {
    const Transform& t = gameObject()->transform();
    const Vector2 pos = t.position();
    const Vector2 scale = t.lossyScale();
    const Vector2 s = size();
    const Vector2 pv = pivot();
    const float w = s.x * std::fabs(scale.x), h = s.y * std::fabs(scale.y);
    // Corners relative to the pivot, before rotation.
    const float lx0 = -pv.x * w, lx1 = (1 - pv.x) * w, ly0 = -pv.y * h, ly1 = (1 - pv.y) * h;
    const float rot = t.rotation();
    if (rot == 0.0f) return {pos.x + lx0, pos.y + ly0, w, h};
    const float r = rot * Mathf::Deg2Rad, c = std::cos(r), sn = std::sin(r);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    const float xs[2] = {lx0, lx1}, ys[2] = {ly0, ly1};
    for (float x : xs)
        for (float y : ys) {
            // Turns each corner about the pivot; the box then grows to hold all four. A centred 2
            // x 1 picture turned by 90 degrees gives a box 1 wide and 2 high.
            const float wx = x * c - y * sn, wy = x * sn + y * c;
            x0 = std::min(x0, wx);
            x1 = std::max(x1, wx);
            y0 = std::min(y0, wy);
            y1 = std::max(y1, wy);
        }
    return {pos.x + x0, pos.y + y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::OnEnable() {
    // A second enable must not add a second entry, as only one index is remembered.
    if (liveIndex_ >= 0) return;
    inView_ = false;  // the next visibility check reports it afresh
    liveIndex_ = static_cast<int>(g_live.size());
    g_live.push_back(this);
}

void SpriteRenderer::OnDisable() {
    if (liveIndex_ < 0) return;
    const size_t i = static_cast<size_t>(liveIndex_);
    // The last entry fills the gap, so removal takes constant time but changes the order. Removing
    // A from A, B, C leaves C, B, with C's index now 0.
    if (i + 1 != g_live.size()) {
        g_live[i] = g_live.back();
        g_live[i]->liveIndex_ = liveIndex_;
    }
    g_live.pop_back();
    liveIndex_ = -1;
    inView_ = false;
}

// This is the list itself, not a copy: enabling or disabling a renderer while looping over it can
// skip entries or invalidate iterators.
const std::vector<SpriteRenderer*>& SpriteRenderer::Live() { return g_live; }
