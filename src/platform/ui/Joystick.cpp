/*
 * Turns pointer events into a movement direction and draws the stick while a pointer holds it.
 * Update reads the frame's events in order and follows one captured pointer, whose press sets
 * origin_ and whose moves set knob_ and touchDirection_. Direction then picks between the override
 * shared by all joysticks, Input's move axis and that touch value. Draw works from the same
 * origin_ and knob_, so it needs no input of its own.
 */
#include "ui/Joystick.h"

#include "core/GameObject.h"
#include "input/Input.h"
#include "render/Sprite.h"
#include "ui/RectTransform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
std::optional<Vector2> g_override;

// Adding 0.5 rounds to the nearest step instead of truncating: 0.25 gives 63.75, which becomes 64.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Disc(SDL_Renderer* r, Vector2 c, float radius, const Color& col) {
    constexpr int kSegments = 48;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    const SDL_Color sc{Byte(col.r), Byte(col.g), Byte(col.b), Byte(col.a)};
    v.push_back({{c.x, c.y}, sc, {0, 0}});
    // The loop includes kSegments, so the last rim point repeats the first and closes the circle:
    // 50 vertices with the centre, and 49 as the highest index used.
    for (int i = 0; i <= kSegments; ++i) {
        const float a = static_cast<float>(i) * 2.0f * Mathf::PI / kSegments;
        v.push_back({{c.x + std::cos(a) * radius, c.y + std::sin(a) * radius}, sc, {0, 0}});
    }
    for (int i = 1; i <= kSegments; ++i) idx.insert(idx.end(), {0, i, i + 1});
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void SpriteAt(SDL_Renderer* r, Sprite& s, Vector2 c, float radius, const Color& col) {
    SDL_Texture* t = s.texture(r);
    if (!t) return;
    SDL_SetTextureColorMod(t, Byte(col.r), Byte(col.g), Byte(col.b));
    SDL_SetTextureAlphaMod(t, Byte(col.a));
    const SDL_FRect d{c.x - radius, c.y - radius, radius * 2, radius * 2};
    SDL_RenderCopyF(r, t, nullptr, &d);
    // The tint is stored on the texture, not on the draw call, so it goes back to white for the
    // next draw that uses this texture.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
}
}  // namespace

void Joystick::SetOverride(std::optional<Vector2> direction) {
    if (direction && direction->sqrMagnitude() > 1.0f) direction = direction->normalized();
    g_override = direction;
}

std::optional<Vector2> Joystick::Override() { return g_override; }

Vector2 Joystick::Direction() const {
    if (g_override) return *g_override;
    const Vector2 keys = Input::MoveAxis();
    if (keys.sqrMagnitude() > 0.0f) return keys;
    return touchDirection_;
}

void Joystick::Release() {
    pointer_ = kNone;
    touchDirection_ = {};
}

void Joystick::OnDisable() { Release(); }

void Joystick::Update() {
    // consumed_ is a position in one frame's event list, so it restarts when the serial changes; a
    // second Update within the same frame goes on after the events already handled.
    if (Input::FrameSerial() != serial_) {
        serial_ = Input::FrameSerial();
        consumed_ = 0;
    }
    const auto& events = Input::PointerEvents();
    for (; consumed_ < events.size(); ++consumed_) {
        const Input::PointerEvent& e = events[consumed_];
        using Kind = Input::PointerEvent::Kind;
        if (pointer_ == kNone) {
            if (e.kind != Kind::Down || e.button != 0 || e.overUI) continue;
            if (const RectTransform* rt = rectTransform(); rt && !rt->CanvasRect().Contains(e.position)) continue;
            pointer_ = e.pointerId;
            origin_ = knob_ = e.position;
            touchDirection_ = {};
            continue;
        }
        if (e.pointerId != pointer_) continue;
        if (e.kind == Kind::Up) {
            Release();
            continue;
        }
        if (e.kind == Kind::Down && e.button == 0) {
            // Pressed again without a release we saw: start over from here (or give way to the UI).
            Release();
            if (!e.overUI) {
                pointer_ = e.pointerId;
                origin_ = knob_ = e.position;
            }
            continue;
        }
        if (e.kind != Kind::Move) continue;
        Vector2 d = e.position - origin_;
        const float m = d.magnitude();
        // A longer drag is pulled back to the rim: with radius 150, moving 300 pixels right leaves
        // the knob 150 from the origin and the direction at 1.
        if (m > radius && m > 0.0f) d = d * (radius / m);
        knob_ = origin_ + d;
        Vector2 dir = radius > 0.0f ? d / radius : Vector2{};
        // The dead zone cuts off without rescaling: at 0.2 with radius 150, 20 pixels read zero
        // and 45 pixels read 0.3.
        if (dir.magnitude() <= deadZone) dir = {};
        // The canvas grows downwards; the world upwards.
        touchDirection_ = {dir.x, -dir.y};
        if (touchDirection_.sqrMagnitude() > 1.0f) touchDirection_ = touchDirection_.normalized();
    }
    // A release missed while inactive (or a pointer that vanished) must not leave the stick pushed.
    if (pointer_ != kNone && !Input::PointerHeld(pointer_)) Release();
}

void Joystick::Draw(SDL_Renderer* renderer, const UiDrawArgs& args) {
    if (!IsHeld()) return;
    Color base = baseColor, knobC = knobColor;
    base.a *= args.alpha * color.a;
    knobC.a *= args.alpha * color.a;
    if (backgroundSprite) SpriteAt(renderer, *backgroundSprite, origin_, radius, base);
    else Disc(renderer, origin_, radius, base);
    if (knobSprite) SpriteAt(renderer, *knobSprite, knob_, knobRadius, knobC);
    else Disc(renderer, knob_, knobRadius, knobC);
}
