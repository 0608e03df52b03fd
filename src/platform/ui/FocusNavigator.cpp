#include "ui/FocusNavigator.h"

#include "core/Engine.h"
#include "core/GameObject.h"
#include "input/Input.h"
#include "render/Renderer.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Slider.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {
// What takes the focus: buttons and sliders, told apart where they differ.
struct State {
    std::vector<Ref<Component>> targets;
    Ref<Component> focused;
    Ref<Button> preferred;
    int serial = -1;
};

State& S() {
    static State s;
    return s;
}

Vector2 Centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

Rect RectOf(const Component& b) {
    const RectTransform* rt = b.GetComponent<RectTransform>();
    return rt ? rt->CanvasRect() : Rect{};
}

bool CanReach(const Component& c) {
    if (const auto* b = dynamic_cast<const Button*>(&c)) return FocusNavigator::IsReachable(*b);
    if (const auto* s = dynamic_cast<const Slider*>(&c)) return FocusNavigator::IsReachable(*s);
    return false;
}

// Whether a finger on `c`'s centre would reach it (T its kind): interactable, on the canvas, not covered.
template <class T>
bool ReachableAtCentre(const T& c) {
    if (!c.IsInteractable()) return false;
    const Rect r = RectOf(c);
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    const Vector2 at = Centre(r);
    if (at.x < 0.0f || at.y < 0.0f || at.x > Renderer::kCanvasWidth || at.y > Renderer::kCanvasHeight) return false;
    // What a finger on its centre would press: the element itself, or something above it.
    Graphic* hit = Canvas::RaycastAll(at);
    return hit && EventSystem::FindHandler<T>(hit->gameObject()) == c.gameObject();
}

void Add(Component* c) {
    State& s = S();
    if (std::none_of(s.targets.begin(), s.targets.end(), [&](const Ref<Component>& t) { return t.Get() == c; }))
        s.targets.emplace_back(c);
}

void Remove(Component* c) {
    State& s = S();
    std::erase_if(s.targets, [&](const Ref<Component>& t) { return !t || t.Get() == c; });
    if (s.focused.Get() == c) s.focused.Reset();
}

std::vector<Component*> ReachableTargets() {
    std::vector<Component*> out;
    for (const Ref<Component>& t : S().targets)
        if (t && CanReach(*t)) out.push_back(t.Get());
    std::stable_sort(out.begin(), out.end(), [](Component* a, Component* b) {
        const Rect ra = RectOf(*a), rb = RectOf(*b);
        // Rows first: elements whose centres are within half a height of each other share a row.
        const float ya = ra.y + ra.height * 0.5f, yb = rb.y + rb.height * 0.5f;
        if (std::fabs(ya - yb) > 0.5f * std::min(ra.height, rb.height)) return ya < yb;
        return ra.x < rb.x;
    });
    return out;
}

// A press along a focused slider's axis moves its value; true when it did (false at the end it points past,
// or across the axis, so the press moves the focus instead).
bool StepSlider(Slider& slider, Input::Nav nav) {
    const bool horizontal = slider.direction == Slider::Direction::LeftToRight ||
                            slider.direction == Slider::Direction::RightToLeft;
    float towards = 0.0f;  // +1 raises the value, -1 lowers it
    switch (nav) {
        case Input::Nav::Left: towards = horizontal ? -1.0f : 0.0f; break;
        case Input::Nav::Right: towards = horizontal ? 1.0f : 0.0f; break;
        case Input::Nav::Up: towards = horizontal ? 0.0f : 1.0f; break;
        case Input::Nav::Down: towards = horizontal ? 0.0f : -1.0f; break;
        default: break;
    }
    if (slider.direction == Slider::Direction::RightToLeft || slider.direction == Slider::Direction::TopToBottom)
        towards = -towards;
    if (towards == 0.0f) return false;
    const float before = slider.normalizedValue();
    if ((towards > 0.0f && before >= 1.0f) || (towards < 0.0f && before <= 0.0f)) return false;
    slider.SetNormalizedValue(before + towards * FocusNavigator::kSliderStep);
    return true;
}

void DrawFrame(SDL_Renderer* sdl) {
    const Rect r = FocusNavigator::FocusRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const float w = FocusNavigator::kFrameWidth;
    const SDL_FRect bars[] = {{r.x, r.y, r.width, w},
                              {r.x, r.y + r.height - w, r.width, w},
                              {r.x, r.y + w, w, r.height - 2.0f * w},
                              {r.x + r.width - w, r.y + w, w, r.height - 2.0f * w}};
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    // A dark edge under a bright one: the frame stands out on light and dark buttons alike.
    SDL_SetRenderDrawColor(sdl, 24, 16, 36, 200);
    for (SDL_FRect b : bars) {
        b.x -= 2.0f;
        b.y -= 2.0f;
        b.w += 4.0f;
        b.h += 4.0f;
        SDL_RenderFillRectF(sdl, &b);
    }
    SDL_SetRenderDrawColor(sdl, 255, 214, 102, 255);
    SDL_RenderFillRectsF(sdl, bars, 4);
}

// Draws the frame after every canvas, whenever a renderer is open.
class FrameSystem : public EngineSystem {
public:
    int Order() const override { return 901; }
    void LateFrame() override {
        Renderer* r = Renderer::Get();
        if (r == renderer_) return;
        renderer_ = r;
        if (r) r->AddPass(110, [](SDL_Renderer* sdl) { DrawFrame(sdl); });
    }

private:
    Renderer* renderer_ = nullptr;
};

void EnsureSystem() {
    static FrameSystem system;
    static bool added = false;
    if (!added) {
        Engine::AddSystem(&system);
        added = true;
    }
}

// The best button from `from` in direction `dir` (canvas pixels, y down): ahead of it, and of those the one
// nearest along the way with a penalty for going off to the side.
Component* Nearest(const Component& from, Vector2 dir, const std::vector<Component*>& candidates) {
    const Vector2 at = Centre(RectOf(from));
    Component* best = nullptr;
    float bestScore = 0.0f;
    for (Component* b : candidates) {
        if (b == &from) continue;
        const Vector2 v = Centre(RectOf(*b)) - at;
        const float along = v.x * dir.x + v.y * dir.y;
        if (along <= 1.0f) continue;
        const float side = std::fabs(v.x * dir.y - v.y * dir.x);
        const float score = along + 2.0f * side;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    return best;
}
}  // namespace

void FocusNavigator::Register(Button* button) {
    EnsureSystem();
    Add(button);
}

void FocusNavigator::Unregister(Button* button) { Remove(button); }

void FocusNavigator::Register(Slider* slider) {
    EnsureSystem();
    Add(slider);
}

void FocusNavigator::Unregister(Slider* slider) { Remove(slider); }

bool FocusNavigator::IsReachable(const Button& button) { return ReachableAtCentre(button); }

bool FocusNavigator::IsReachable(const Slider& slider) { return ReachableAtCentre(slider); }

std::vector<Button*> FocusNavigator::Reachable() {
    std::vector<Button*> out;
    for (Component* c : ReachableTargets())
        if (auto* b = dynamic_cast<Button*>(c)) out.push_back(b);
    return out;
}

Button* FocusNavigator::Focused() { return dynamic_cast<Button*>(S().focused.Get()); }

Slider* FocusNavigator::FocusedSlider() { return dynamic_cast<Slider*>(S().focused.Get()); }

void FocusNavigator::SetPreferred(Button* button) { S().preferred = button; }

bool FocusNavigator::SetFocus(Button* button) {
    if (button && !IsReachable(*button)) return false;
    S().focused = button;
    return true;
}

bool FocusNavigator::SetFocus(Slider* slider) {
    if (slider && !IsReachable(*slider)) return false;
    S().focused = slider;
    return true;
}

Rect FocusNavigator::FocusRect() {
    Component* b = S().focused.Get();
    if (!b) return {};
    const Rect r = RectOf(*b);
    const float m = kFrameMargin + kFrameWidth;
    return {r.x - m, r.y - m, r.width + 2.0f * m, r.height + 2.0f * m};
}

void FocusNavigator::Reset() {
    State& s = S();
    s.focused.Reset();
    s.serial = Input::FrameSerial();
}

void FocusNavigator::Process() {
    State& s = S();
    // The focus follows what the screen shows every frame; the keys count once an input frame.
    if (s.focused && !CanReach(*s.focused)) s.focused.Reset();
    if (s.serial == Input::FrameSerial()) return;
    s.serial = Input::FrameSerial();
    std::erase_if(s.targets, [](const Ref<Component>& t) { return !t; });

    for (const Input::PointerEvent& e : Input::PointerEvents())
        if (e.kind == Input::PointerEvent::Kind::Down) s.focused.Reset();

    // Hotkeys first, collected before any click changes the screen.
    std::vector<Ref<Button>> pressed;
    for (const Ref<Component>& t : s.targets)
        if (auto* b = dynamic_cast<Button*>(t.Get()); b && b->hotkey != 0 && Input::GetKeyDown(b->hotkey) && IsReachable(*b))
            pressed.emplace_back(b);
    for (const Ref<Button>& b : pressed)
        if (b) b->Click();

    if (s.focused && !CanReach(*s.focused)) s.focused.Reset();
    const bool worldMoves = Input::MoveAxisInUse();
    if (worldMoves) s.focused.Reset();

    for (const Input::Nav nav : std::vector<Input::Nav>(Input::NavPresses())) {
        if (nav == Input::Nav::Submit) {
            if (Button* b = Focused()) {
                b->Click();
                if (s.focused && !CanReach(*s.focused)) s.focused.Reset();
                continue;
            }
            if (FocusedSlider()) continue;
        } else if (worldMoves) {
            continue;
        } else if (Slider* slider = FocusedSlider(); slider && StepSlider(*slider, nav)) {
            continue;
        }
        const std::vector<Component*> reach = ReachableTargets();
        if (reach.empty()) continue;
        if (!s.focused) {
            // The first press only shows where the focus is: the screen's preferred button when it can be
            // reached, else the first button, or the last going back.
            if (Button* p = s.preferred.Get(); p && IsReachable(*p))
                s.focused = p;
            else
                s.focused = (nav == Input::Nav::Up || nav == Input::Nav::Left) ? reach.back() : reach.front();
            continue;
        }
        static const Vector2 kDir[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        if (Component* next = Nearest(*s.focused, kDir[static_cast<int>(nav)], reach)) s.focused = next;
    }
}
