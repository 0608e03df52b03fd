#include "ui/EventSystem.h"

#include "input/Input.h"
#include "ui/Canvas.h"
#include "ui/FocusNavigator.h"
#include "ui/Graphic.h"

#include <algorithm>
#include <map>

namespace {

struct Track {
    PointerEventData data;
    std::vector<Ref<GameObject>> entered;  // the hovered object and its parents, outermost first
    bool held = false;
    bool downOnUI = false;
    bool hasPosition = false;
};

struct State {
    std::map<int, Track> tracks;
    int serial = -1;
    size_t processed = 0;
};

State& S() {
    static State s;
    return s;
}

// Calls `fn` on every active, enabled component of `obj` that implements T. The list is copied and each
// component re-checked, since a handler may add, remove or destroy components.
template <class T, class F>
void Execute(GameObject* obj, F fn) {
    if (!obj) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : obj->components())
        if (dynamic_cast<T*>(c.get())) targets.emplace_back(c.get());
    for (const Ref<Component>& c : targets)
        if (c && c->isActiveAndEnabled())
            if (T* h = dynamic_cast<T*>(c.Get())) fn(*h);
}

std::vector<Ref<GameObject>> Chain(GameObject* hit) {
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) chain.emplace_back(t->gameObject());
    std::reverse(chain.begin(), chain.end());
    return chain;
}

void UpdateHover(Track& t, GameObject* hit) {
    const std::vector<Ref<GameObject>> now = Chain(hit);
    auto contains = [](const std::vector<Ref<GameObject>>& v, const Ref<GameObject>& o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    const std::vector<Ref<GameObject>> old = t.entered;
    t.entered = now;
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        if (*it && !contains(now, *it))
            Execute<IPointerExitHandler>(it->Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(t.data); });
    for (const Ref<GameObject>& o : now)
        if (o && !contains(old, o))
            Execute<IPointerEnterHandler>(o.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(t.data); });
}

void DragStep(Track& t) {
    PointerEventData& d = t.data;
    if (!t.held || !d.pointerDrag) return;
    if (!d.dragging && Vector2::Distance(d.position, d.pressPosition) >= EventSystem::dragThreshold) {
        d.dragging = true;
        Execute<IBeginDragHandler>(d.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // The press turned into a drag of something else (a button inside a scroll view): the button is
        // released and will not click.
        if (d.pointerPress && d.pointerPress != d.pointerDrag) {
            Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
        }
    }
    if (d.dragging && d.pointerDrag)
        Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

// Ends a press: up to the pressed object, a click when `mayClick` and the release is on the same click
// handler, the end of a drag.
void Release(Track& t, GameObject* hit, bool mayClick) {
    PointerEventData& d = t.data;
    if (d.pointerPress)
        Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHere = EventSystem::FindHandler<IPointerClickHandler>(hit);
    if (mayClick && d.pointerPress && d.eligibleForClick && d.pointerPress == clickHere)
        Execute<IPointerClickHandler>(clickHere, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging && d.pointerDrag)
        Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    t.held = false;
    t.downOnUI = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
}

// Returns whether the event belongs to the UI.
bool Dispatch(const Input::PointerEvent& ev) {
    using Kind = Input::PointerEvent::Kind;
    Track& t = S().tracks[ev.pointerId];
    PointerEventData& d = t.data;
    d.pointerId = ev.pointerId;
    d.button = ev.button;
    d.delta = t.hasPosition ? ev.position - d.position : Vector2{};
    d.position = ev.position;
    t.hasPosition = true;
    Graphic* g = Canvas::RaycastAll(ev.position);
    GameObject* hit = g ? g->gameObject() : nullptr;
    d.pointerCurrentRaycast = hit;
    const bool touch = ev.pointerId >= 0;

    switch (ev.kind) {
        case Kind::Wheel: {
            PointerEventData w = d;
            w.delta = ev.wheel;
            Execute<IScrollHandler>(EventSystem::FindHandler<IScrollHandler>(hit),
                                    [&](IScrollHandler& h) { h.OnScroll(w); });
            return hit != nullptr;
        }
        case Kind::Down: {
            // Only the primary button presses controls; a right click over UI is still kept from the world.
            if (ev.button != 0) return hit != nullptr || (t.held && t.downOnUI);
            // A second press without a release between (the release was lost with the window's focus): the
            // old press ends without a click rather than leaving this pointer stuck.
            if (t.held) Release(t, nullptr, false);
            UpdateHover(t, hit);
            t.held = true;
            t.downOnUI = hit != nullptr;
            d.pressPosition = ev.position;
            d.delta = {};
            d.eligibleForClick = true;
            d.dragging = false;
            GameObject* press = EventSystem::FindHandler<IPointerDownHandler>(hit);
            if (press)
                Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
            else
                press = EventSystem::FindHandler<IPointerClickHandler>(hit);
            d.pointerPress = press;
            d.pointerDrag = EventSystem::FindHandler<IDragHandler>(hit);
            return t.downOnUI;
        }
        case Kind::Move:
            if (!touch || t.held) UpdateHover(t, hit);
            DragStep(t);
            return t.held ? t.downOnUI : hit != nullptr;
        case Kind::Up: {
            if (ev.button != 0 || !t.held) return hit != nullptr;
            DragStep(t);  // the release point may be further than the last move
            const bool onUI = t.downOnUI;
            Release(t, hit, true);
            if (touch) {
                // A lifted finger is nowhere.
                UpdateHover(t, nullptr);
                d.pointerCurrentRaycast = nullptr;
            }
            return onUI;
        }
    }
    return false;
}

}  // namespace

void EventSystem::EnsureRunning() {
    static EventSystem system;
    static bool added = false;
    if (!added) {
        Engine::AddSystem(&system);
        added = true;
    }
}

namespace {
// Input reports pointer activity and resets to us from below; hooked up when this file is part of the program.
[[maybe_unused]] const bool kHooked = (Input::SetPointerHooks(&EventSystem::EnsureRunning, &EventSystem::Reset), true);
}  // namespace

void EventSystem::Process() {
    State& s = S();
    if (Input::FrameSerial() != s.serial) {
        s.serial = Input::FrameSerial();
        s.processed = 0;
    }
    // By index, and the event copied: a handler may inject more input, which grows the list.
    while (s.processed < Input::PointerEvents().size()) {
        const size_t i = s.processed++;
        const Input::PointerEvent ev = Input::PointerEvents()[i];
        const bool ui = Dispatch(ev);
        if (i < Input::MutablePointerEvents().size()) Input::MutablePointerEvents()[i].overUI = ui;
    }
    FocusNavigator::Process();
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    const auto& tracks = S().tracks;
    auto it = tracks.find(pointerId);
    if (it == tracks.end()) return false;
    return (it->second.held && it->second.downOnUI) || it->second.data.pointerCurrentRaycast;
}

bool EventSystem::IsPointerOverUI() {
    for (const auto& [id, t] : S().tracks)
        if (IsPointerOverUI(id)) return true;
    return false;
}

GameObject* EventSystem::CurrentRaycast(int pointerId) {
    const auto& tracks = S().tracks;
    auto it = tracks.find(pointerId);
    return it == tracks.end() ? nullptr : it->second.data.pointerCurrentRaycast.Get();
}

void EventSystem::Reset() {
    FocusNavigator::Reset();
    State& s = S();
    s.tracks.clear();
    s.serial = Input::FrameSerial();
    s.processed = Input::PointerEvents().size();
}
