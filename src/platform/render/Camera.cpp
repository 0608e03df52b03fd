#include "render/Camera.h"

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace {
std::vector<Camera*> g_cameras;  // enabled cameras, in the order they were enabled

// A well-mixed hash of two numbers into [0, 1): stands in for a random draw that must not touch the game's
// generator (a replay has to come out the same whether or not a window shows the shakes).
float Hash01(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) / 16777216.0f;
}

class CameraSystem : public EngineSystem {
public:
    int Order() const override { return 900; }
    void LateFrame() override { Camera::RunLateFrame(); }
};
CameraSystem g_system;
}  // namespace

Camera* Camera::main() {
    for (Camera* c : g_cameras)
        if (c->CompareTag("MainCamera")) return c;
    return g_cameras.empty() ? nullptr : g_cameras.front();
}

void Camera::Awake() { Engine::AddSystem(&g_system); }

void Camera::OnEnable() {
    if (std::find(g_cameras.begin(), g_cameras.end(), this) == g_cameras.end()) g_cameras.push_back(this);
}

void Camera::OnDisable() { std::erase(g_cameras, this); }

void Camera::Follow(GameObject* t, bool smooth) {
    target = t;
    smoothFollow = smooth;
}

void Camera::SnapToTarget() {
    if (GameObject* t = target.Get()) transform().SetPosition(t->transform().position() + followOffset);
}

void Camera::StepFollow(float dt) {
    GameObject* t = target.Get();
    if (!t) return;
    const Vector2 goal = t->transform().position() + followOffset;
    if (!smoothFollow || smoothTime <= 0.0f) {
        transform().SetPosition(goal);
        return;
    }
    // Frame-rate independent easing: the same gap closes in the same time at 30 or 120 frames a second.
    const float k = 1.0f - std::exp(-dt / smoothTime);
    const Vector2 p = transform().position();
    transform().SetPosition(p + (goal - p) * k);
}

void Camera::Shake(float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    shakePoints_.clear();
    shakeOffset_ = {};
    if (duration <= 0.0f || strength <= 0.0f) {
        shakeLeft_ = 0.0f;
        return;
    }
    shakeDuration_ = duration;
    shakeLeft_ = duration;
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    const int segments = std::clamp(static_cast<int>(std::lround(std::max(vibrato, 1) * duration)), 2, 400);
    // Counted per camera: a screen's camera shakes the same way however many screens came before it, and
    // what it sees (its visibility checks) plays the same in a second run of the same process.
    const uint32_t seed = ++shakeCount_;
    float angle = Hash01(seed, 0) * 360.0f;
    shakePoints_.push_back({});
    for (int k = 1; k < segments; ++k) {
        // Each swing goes roughly back across the rest point, turned by up to `randomness` degrees.
        angle += 180.0f + (Hash01(seed, static_cast<uint32_t>(k)) * 2.0f - 1.0f) * randomness;
        const float t = static_cast<float>(k) / static_cast<float>(segments);
        const float mag = strength * (fadeOut ? (1.0f - t) : 1.0f);
        const float r = angle * Mathf::Deg2Rad;
        shakePoints_.push_back({std::cos(r) * mag, std::sin(r) * mag});
    }
    shakePoints_.push_back({});
}

void Camera::StopShake() {
    shakeLeft_ = 0.0f;
    shakePoints_.clear();
    shakeOffset_ = {};
}

void Camera::StepShake(float dt) {
    if (shakeLeft_ <= 0.0f) return;
    shakeLeft_ -= dt;
    if (shakeLeft_ <= 0.0f || shakePoints_.size() < 2) {
        StopShake();
        return;
    }
    const float t = (1.0f - shakeLeft_ / shakeDuration_) * static_cast<float>(shakePoints_.size() - 1);
    const size_t i = std::min(static_cast<size_t>(t), shakePoints_.size() - 2);
    shakeOffset_ = Vector2::LerpUnclamped(shakePoints_[i], shakePoints_[i + 1], t - static_cast<float>(i));
}

Vector2 Camera::ViewCenter() const { return transform().position() + shakeOffset_; }

Rect Camera::ViewRect() const {
    const Vector2 c = ViewCenter();
    return {c.x - kViewWidth * 0.5f, c.y - kViewHeight * 0.5f, kViewWidth, kViewHeight};
}

bool Camera::IsVisible(Vector2 worldPoint) const { return ViewRect().Contains(worldPoint); }

bool Camera::IsVisible(const Rect& box) const {
    if (box.width <= 0.0f && box.height <= 0.0f) return IsVisible(Vector2{box.x, box.y});
    const Rect v = ViewRect();
    return box.x <= v.x + v.width && v.x <= box.x + box.width && box.y <= v.y + v.height && v.y <= box.y + box.height;
}

Vector2 Camera::WorldToCanvas(Vector2 world) const {
    const Vector2 c = ViewCenter();
    return {(world.x - c.x) * kPixelsPerUnit + kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - (world.y - c.y) * kPixelsPerUnit};
}

Vector2 Camera::CanvasToWorld(Vector2 canvas) const {
    const Vector2 c = ViewCenter();
    return {c.x + (canvas.x - kCanvasWidth * 0.5f) / kPixelsPerUnit, c.y + (kCanvasHeight * 0.5f - canvas.y) / kPixelsPerUnit};
}

void Camera::RunLateFrame() {
    Camera* cam = main();
    if (!cam) return;
    cam->StepFollow(Time::deltaTime());
    cam->StepShake(Time::deltaTime());
    CheckVisibility(cam);
}

void Camera::CheckVisibility(const Camera* cam) {
    struct Change {
        Ref<SpriteRenderer> renderer;
        bool visible;
    };
    static std::vector<Change> changes;  // reused: this runs every frame
    changes.clear();
    for (SpriteRenderer* r : SpriteRenderer::Live()) {
        const bool in = cam->IsVisible(r->bounds());
        if (in != r->inView_) changes.push_back({Ref<SpriteRenderer>(r), in});
    }
    // Handlers may disable, pool or destroy objects (a bullet ends its flight): each change is checked again
    // just before it is delivered.
    for (size_t i = 0; i < changes.size(); ++i) {
        SpriteRenderer* r = changes[i].renderer.Get();
        if (!r || r->liveIndex_ < 0 || r->inView_ == changes[i].visible) continue;
        r->inView_ = changes[i].visible;
        const bool visible = changes[i].visible;
        for (Component* c : r->gameObject()->GetComponents<Component>()) {
            if (visible)
                c->OnBecameVisible();
            else
                c->OnBecameInvisible();
        }
    }
}
