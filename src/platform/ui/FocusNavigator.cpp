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

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {
struct State {
    std::vector<Ref<Button>> buttons;
    Ref<Button> focused;
    Ref<Button> preferred;
    int serial = -1;
};

State& S() {
    static State s;
    return s;
}

Vector2 Centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

Rect RectOf(const Button& b) {
    const RectTransform* rt = b.GetComponent<RectTransform>();
    return rt ? rt->CanvasRect() : Rect{};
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
Button* Nearest(const Button& from, Vector2 dir, const std::vector<Button*>& candidates) {
    const Vector2 at = Centre(RectOf(from));
    Button* best = nullptr;
    float bestScore = 0.0f;
    for (Button* b : candidates) {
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
    State& s = S();
    if (std::none_of(s.buttons.begin(), s.buttons.end(), [&](const Ref<Button>& b) { return b.Get() == button; }))
        s.buttons.emplace_back(button);
}

void FocusNavigator::Unregister(Button* button) {
    State& s = S();
    std::erase_if(s.buttons, [&](const Ref<Button>& b) { return !b || b.Get() == button; });
    if (s.focused.Get() == button) s.focused.Reset();
}

bool FocusNavigator::IsReachable(const Button& button) {
    if (!button.IsInteractable()) return false;
    const Rect r = RectOf(button);
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    const Vector2 c = Centre(r);
    if (c.x < 0.0f || c.y < 0.0f || c.x > Renderer::kCanvasWidth || c.y > Renderer::kCanvasHeight) return false;
    // What a finger on its centre would press: the button itself, or something above it.
    Graphic* hit = Canvas::RaycastAll(c);
    return hit && EventSystem::FindHandler<Button>(hit->gameObject()) == button.gameObject();
}

std::vector<Button*> FocusNavigator::Reachable() {
    std::vector<Button*> out;
    for (const Ref<Button>& b : S().buttons)
        if (b && IsReachable(*b)) out.push_back(b.Get());
    std::stable_sort(out.begin(), out.end(), [](Button* a, Button* b) {
        const Rect ra = RectOf(*a), rb = RectOf(*b);
        // Rows first: buttons whose centres are within half a height of each other share a row.
        const float ya = ra.y + ra.height * 0.5f, yb = rb.y + rb.height * 0.5f;
        if (std::fabs(ya - yb) > 0.5f * std::min(ra.height, rb.height)) return ya < yb;
        return ra.x < rb.x;
    });
    return out;
}

Button* FocusNavigator::Focused() { return S().focused.Get(); }

void FocusNavigator::SetPreferred(Button* button) { S().preferred = button; }

bool FocusNavigator::SetFocus(Button* button) {
    if (button && !IsReachable(*button)) return false;
    S().focused = button;
    return true;
}

Rect FocusNavigator::FocusRect() {
    Button* b = Focused();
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
    if (s.focused && !IsReachable(*s.focused)) s.focused.Reset();
    if (s.serial == Input::FrameSerial()) return;
    s.serial = Input::FrameSerial();
    std::erase_if(s.buttons, [](const Ref<Button>& b) { return !b; });

    for (const Input::PointerEvent& e : Input::PointerEvents())
        if (e.kind == Input::PointerEvent::Kind::Down) s.focused.Reset();

    // Hotkeys first, collected before any click changes the screen.
    std::vector<Ref<Button>> pressed;
    for (const Ref<Button>& b : s.buttons)
        if (b && b->hotkey != 0 && Input::GetKeyDown(b->hotkey) && IsReachable(*b)) pressed.push_back(b);
    for (const Ref<Button>& b : pressed)
        if (b) b->Click();

    if (s.focused && !IsReachable(*s.focused)) s.focused.Reset();
    const bool worldMoves = Input::MoveAxisInUse();
    if (worldMoves) s.focused.Reset();

    for (const Input::Nav nav : std::vector<Input::Nav>(Input::NavPresses())) {
        if (nav == Input::Nav::Submit) {
            if (Button* b = s.focused.Get()) {
                b->Click();
                if (s.focused && !IsReachable(*s.focused)) s.focused.Reset();
                continue;
            }
        } else if (worldMoves) {
            continue;
        }
        const std::vector<Button*> reach = Reachable();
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
        if (Button* next = Nearest(*s.focused, kDir[static_cast<int>(nav)], reach)) s.focused = next;
    }
}
