/*
 * Turns SDL events and simulated input into one per-frame picture of keys, pointers and menu
 * navigation, which callers then poll. HandleEvent and the Simulate calls write the same shared
 * State, mostly through the same file-local helpers. That state has two lifetimes: flags and lists
 * that BeginFrame empties, and levels such as held keys, pointer positions and the stick, which
 * stay until an event or Reset changes them. BeginFrame therefore has to run before a frame's
 * events are handled, or it wipes them unread. Nothing here locks, so all calls belong on one
 * thread.
 */
#include "input/Input.h"

#include "core/Log.h"
#include "render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {
// What the UI layer asked to hear (see SetPointerHooks); harmless no-ops until it does.
struct Hooks {
    // Both pointers start as empty functions and SetPointerHooks swaps null for one, so callers
    // invoke them without a check.
    void (*activity)() = [] {};
    void (*reset)() = [] {};
};
// A function-local static is built on first use, so hooks can be installed whatever order the
// program's globals start in.
Hooks& PointerHooks() {
    static Hooks hooks;
    return hooks;
}


struct State {
    // A level: true from key down to key up, across frames. The next two arrays are edges that
    // last one frame, and a quick tap can set both of them while this one already reads false
    // again.
    std::array<bool, SDL_NUM_SCANCODES> held{};
    std::array<bool, SDL_NUM_SCANCODES> down{};
    std::array<bool, SDL_NUM_SCANCODES> up{};
    bool back = false;
    int serial = 0;
    std::vector<Input::PointerEvent> events;
    // Keyed by pointer id, -1 being the mouse. Entries outlive the finger, so a lifted touch still
    // has a last position and reads as not held.
    std::map<int, bool> pointerHeld;
    std::map<int, Vector2> pointerPos;
    std::map<SDL_FingerID, int> fingers;  // SDL finger -> our pointer id
    std::vector<SDL_GameController*> pads;
    std::vector<Input::Nav> nav;
    // The serial of the frame in which MoveAxis was last read. Starting at -10 keeps MoveAxisInUse
    // false at serial 0, since 0 - (-10) is well over 1.
    int moveAxisSerial = -10;
    Vector2 stick;          // the left stick from its events, SDL's y down
    bool stickOut = false;  // pushed past the navigation threshold and not yet back
};

State& S() {
    static State s;
    return s;
}

// Mouse events. While the SDL renderer has a logical size, SDL has already turned the event's window pixels
// into logical (canvas) pixels; converting again would double them.
Vector2 MouseToCanvas(float x, float y) {
    // With no renderer there is nothing to convert by, so positions pass through unchanged.
    Renderer* r = Renderer::Get();
    if (!r) return {x, y};
    int lw = 0, lh = 0;
    if (r->sdl()) SDL_RenderGetLogicalSize(r->sdl(), &lw, &lh);
    if (lw > 0 && lh > 0) return {x, y};
    return r->WindowToCanvas(x, y);
}

// Finger positions come normalised to the window (SDL does not map them to the logical size).
// A finger's place is already a fraction of the canvas: SDL's renderer, which draws the canvas at its logical
// size, rewrites every finger event to the logical viewport (letterbox bars clamped to its edges) before it
// reaches us. Mapping it through the window again would move every touch away from the centre by the
// letterbox's share (a phone's tall screen: a press on a button landed 130 canvas pixels below it).
Vector2 FingerToCanvas(float nx, float ny) {
    // Works in fractions of the canvas: on 1080 x 1920, (0.5, 0.25) becomes (540, 480). The clamp
    // keeps the result on the canvas even if a fraction strays outside 0..1.
    return {std::clamp(nx, 0.0f, 1.0f) * Renderer::kCanvasWidth, std::clamp(ny, 0.0f, 1.0f) * Renderer::kCanvasHeight};
}

// Maps SDL's finger id to a small pointer id. Only a finger going down may allocate one; a motion
// or lift of an unknown finger gets -2, as -1 already means the mouse.
int FingerPointer(SDL_FingerID finger, bool allocate) {
    State& s = S();
    if (auto it = s.fingers.find(finger); it != s.fingers.end()) return it->second;
    if (!allocate) return -2;
    // Takes the lowest id not in use: with fingers 0 and 1 down, lifting 0 and touching again
    // gives 0, not 2.
    int id = 0;
    while (std::any_of(s.fingers.begin(), s.fingers.end(), [&](const auto& f) { return f.second == id; })) ++id;
    s.fingers[finger] = id;
    return id;
}

// The common path of real and simulated button and move events. The activity hook runs first,
// before the event is in the list or the position is updated.
void Pointer(Input::PointerEvent::Kind kind, int id, int button, Vector2 pos) {
    State& s = S();
    PointerHooks().activity();
    Input::PointerEvent e;
    e.kind = kind;
    e.pointerId = id;
    e.button = button;
    e.position = pos;
    s.events.push_back(e);
    s.pointerPos[id] = pos;
    // "Held" follows the primary button only: a right click must not release a left drag.
    if (button == 0 && kind == Input::PointerEvent::Kind::Down) s.pointerHeld[id] = true;
    if (button == 0 && kind == Input::PointerEvent::Kind::Up) s.pointerHeld[id] = false;
}

// Arrow keys navigate on every press and key repeat; Enter submits once a press.
void NavKey(int sc, bool repeat) {
    State& s = S();
    switch (sc) {
        case SDL_SCANCODE_UP: s.nav.push_back(Input::Nav::Up); break;
        case SDL_SCANCODE_DOWN: s.nav.push_back(Input::Nav::Down); break;
        case SDL_SCANCODE_LEFT: s.nav.push_back(Input::Nav::Left); break;
        case SDL_SCANCODE_RIGHT: s.nav.push_back(Input::Nav::Right); break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            if (!repeat) s.nav.push_back(Input::Nav::Submit);
            break;
        default: break;
    }
}

// The left stick as a navigation device: one step when pushed past 0.6, the next only after it came back
// under 0.35.
void StickNav() {
    // The gap between the two thresholds stops a stick trembling near one value from stepping
    // repeatedly: 0.7 steps once, 0.5 changes nothing, 0.3 re-arms it, and only then can another
    // push past 0.6 step. Swinging from one direction to another without passing near the centre
    // gives no second step.
    State& s = S();
    const float m = s.stick.magnitude();
    if (s.stickOut) {
        if (m < 0.35f) s.stickOut = false;
        return;
    }
    if (m <= 0.6f) return;
    s.stickOut = true;
    // The larger axis decides and a tie goes sideways: (0.7, 0.7) is Right. Positive y is Down
    // because the stick is kept in SDL's orientation.
    if (std::fabs(s.stick.x) >= std::fabs(s.stick.y))
        s.nav.push_back(s.stick.x > 0 ? Input::Nav::Right : Input::Nav::Left);
    else
        s.nav.push_back(s.stick.y > 0 ? Input::Nav::Down : Input::Nav::Up);
}

void Key(int sc, bool isDown, bool repeat) {
    // Rejects scancode 0 (unknown) and anything past the arrays, so the indexing below stays in
    // range.
    if (sc <= 0 || sc >= SDL_NUM_SCANCODES) return;
    State& s = S();
    const size_t i = static_cast<size_t>(sc);
    // Must come before held is updated, because a key already held counts as a repeat here. A
    // second down without an up therefore moves the navigation again for an arrow, but does not
    // submit again for Enter.
    if (isDown) NavKey(sc, repeat || s.held[i]);
    if (isDown) {
        if (!repeat && !s.held[i]) {
            s.down[i] = true;
            if (sc == SDL_SCANCODE_AC_BACK || sc == SDL_SCANCODE_ESCAPE) s.back = true;
        }
        s.held[i] = true;
    } else {
        // Only a key that was held reports a release, so a stray key-up leaves no trace.
        if (s.held[i]) s.up[i] = true;
        s.held[i] = false;
    }
}

// SDL numbers the middle button 2 and the right one 3, while pointer events use 1 for right and 2
// for middle. Everything else becomes 0.
int MouseButton(Uint8 b) { return b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : 0; }

float Axis(SDL_GameController* pad, SDL_GameControllerAxis a) {
    // SDL's axis runs from -32768 to 32767, so the lowest value divides to slightly below -1 and
    // the clamp brings it back.
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

// Clears the edges and lists only. Held keys, pointer state and the stick carry over, or a key
// kept down would seem released in each new frame.
void Input::BeginFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.back = false;
    s.events.clear();
    s.nav.clear();
    ++s.serial;
}

void Input::HandleEvent(const SDL_Event& e) {
    State& s = S();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Key(e.key.keysym.scancode, e.type == SDL_KEYDOWN, e.key.repeat != 0);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            Pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, -1,
                    MouseButton(e.button.button),
                    MouseToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Pointer(PointerEvent::Kind::Move, -1, 0,
                    MouseToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        // Queued directly rather than through Pointer: a wheel turn changes neither the pointer's
        // position nor its held state.
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            PointerEvent w;
            w.kind = PointerEvent::Kind::Wheel;
            w.pointerId = -1;
            // Uses the mouse's last known position, or zero if it has not been seen yet.
            w.position = s.pointerPos.count(-1) ? s.pointerPos[-1] : Vector2{};
            // SDL marks reversed ("natural") scrolling as flipped; multiplying by -1 gives the
            // same sign for the same wheel movement on each system.
            const float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            w.wheel = {e.wheel.preciseX * dir, e.wheel.preciseY * dir};
            PointerHooks().activity();
            s.events.push_back(w);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const int id = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;  // motion of a finger that went down before we listened
            const Vector2 pos = FingerToCanvas(e.tfinger.x, e.tfinger.y);
            const auto kind = e.type == SDL_FINGERDOWN   ? PointerEvent::Kind::Down
                              : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                       : PointerEvent::Kind::Move;
            Pointer(kind, id, 0, pos);
            // Freed only after the Up is queued, so the event still carries the finger's id and
            // the next touch can take it.
            if (kind == PointerEvent::Kind::Up) s.fingers.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                // SDL returns the same pointer for a pad that is already open, and a pad can
                // arrive both here and through InitGamepads. The search keeps it in the list once.
                if (std::find(s.pads.begin(), s.pads.end(), pad) == s.pads.end()) s.pads.push_back(pad);
                LogInfo("Gamepad connected: {}", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(s.pads, [&](SDL_GameController* pad) {
                // For a removal, "which" is the joystick instance id, whereas for an addition it
                // is a device index, so the pad has to be found by comparing ids.
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != e.cdevice.which) return false;
                SDL_GameControllerClose(pad);
                return true;
            });
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_BACK:
                case SDL_CONTROLLER_BUTTON_B: s.back = true; break;
                case SDL_CONTROLLER_BUTTON_A: s.nav.push_back(Nav::Submit); break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: s.nav.push_back(Nav::Up); break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: s.nav.push_back(Nav::Down); break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: s.nav.push_back(Nav::Left); break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: s.nav.push_back(Nav::Right); break;
                default: break;
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Each event carries one axis. The other keeps its last value, so StickNav sees the
            // whole stick position.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
                (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? s.stick.x : s.stick.y) = v;
                StickNav();
            }
            break;
        // Key marks a release only for keys that were held, so GetKeyUp reports just those.
        // Pointers and the stick are left as they are.
        case SDL_WINDOWEVENT:
            // Keys released while another window had focus never send their key-up: drop them all so nothing
            // stays stuck down.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                for (int sc = 1; sc < SDL_NUM_SCANCODES; ++sc) Key(sc, false, false);
            break;
        default:
            break;
    }
}

// If the subsystem cannot start, the pad list stays empty and the keyboard and pointers work as
// before.
void Input::InitGamepads() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        LogDebug("Gamepads unavailable ({})", SDL_GetError());
        return;
    }
    State& s = S();
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            if (SDL_GameController* pad = SDL_GameControllerOpen(i))
                if (std::find(s.pads.begin(), s.pads.end(), pad) == s.pads.end()) s.pads.push_back(pad);
}

// Out-of-range codes read as not pressed, so the 0 that DigitKey returns for a bad digit can be
// passed straight in.
bool Input::GetKey(int sc) { return sc > 0 && sc < SDL_NUM_SCANCODES && S().held[static_cast<size_t>(sc)]; }
bool Input::GetKeyDown(int sc) { return sc > 0 && sc < SDL_NUM_SCANCODES && S().down[static_cast<size_t>(sc)]; }
bool Input::GetKeyUp(int sc) { return sc > 0 && sc < SDL_NUM_SCANCODES && S().up[static_cast<size_t>(sc)]; }
bool Input::BackPressed() { return S().back; }

Vector2 Input::ApplyDeadZone(Vector2 stick, float deadZone) {
    const float m = stick.magnitude();
    // The second test guards the division by m when the dead zone is 0 and the stick is centred.
    if (m <= deadZone || m <= 0.0f) return {};
    // Rescaling makes movement start from 0 at the edge of the zone instead of jumping: with a
    // zone of 0.2, a length of 0.6 gives 0.4 / 0.8 = 0.5 and 1.0 gives 1. Corner positions longer
    // than 1 are held to 1, and the direction is kept.
    const float scaled = std::min(1.0f, (m - deadZone) / (1.0f - deadZone));
    return stick * (scaled / m);
}

// A read at serial 5 counts during frames 5 and 6 and lapses at 7. The extra frame covers a caller
// that asks before this frame's MoveAxis read has happened.
bool Input::MoveAxisInUse() { return S().serial - S().moveAxisSerial <= 1; }

const std::vector<Input::Nav>& Input::NavPresses() { return S().nav; }

void Input::SimulateNav(Nav nav) { S().nav.push_back(nav); }

int Input::DigitKey(int digit) {
    if (digit < 0 || digit > 9) return 0;
    // SDL orders the main row 1 to 9 and then 0, so 0 needs its own case: digit 5 is
    // SDL_SCANCODE_1 + 4.
    return digit == 0 ? SDL_SCANCODE_0 : SDL_SCANCODE_1 + (digit - 1);
}

Vector2 Input::MoveAxis() {
    // Recorded even if the result turns out zero: reading the axis is what claims the arrows and
    // stick.
    S().moveAxisSerial = S().serial;
    auto key = [](int a, int b) { return GetKey(a) || GetKey(b); };
    Vector2 v{(key(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) ? 1.0f : 0.0f) - (key(SDL_SCANCODE_A, SDL_SCANCODE_LEFT) ? 1.0f : 0.0f),
              (key(SDL_SCANCODE_W, SDL_SCANCODE_UP) ? 1.0f : 0.0f) - (key(SDL_SCANCODE_S, SDL_SCANCODE_DOWN) ? 1.0f : 0.0f)};
    // Two keys give (1, 1), shortened to about (0.71, 0.71) so diagonals are no faster. Opposite
    // keys cancel to zero, which lets a gamepad answer instead.
    if (v.sqrMagnitude() > 0.0f) return v.sqrMagnitude() > 1.0f ? v.normalized() : v;
    // Polls the pads directly instead of using the event-fed stick. The first pad with anything
    // pushed wins, its stick before its d-pad.
    for (SDL_GameController* pad : S().pads) {
        // SDL's stick y grows downwards; the world's grows upwards.
        const Vector2 stick =
            ApplyDeadZone({Axis(pad, SDL_CONTROLLER_AXIS_LEFTX), -Axis(pad, SDL_CONTROLLER_AXIS_LEFTY)});
        if (stick.sqrMagnitude() > 0.0f) return stick;
        auto btn = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) ? 1.0f : 0.0f; };
        Vector2 d{btn(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - btn(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                  btn(SDL_CONTROLLER_BUTTON_DPAD_UP) - btn(SDL_CONTROLLER_BUTTON_DPAD_DOWN)};
        if (d.sqrMagnitude() > 0.0f) return d.normalized();
    }
    return {};
}

// This is the live list: new events can reallocate it and BeginFrame empties it, so don't keep
// references to its elements.
const std::vector<Input::PointerEvent>& Input::PointerEvents() { return S().events; }
std::vector<Input::PointerEvent>& Input::MutablePointerEvents() { return S().events; }
int Input::FrameSerial() { return S().serial; }

bool Input::PointerHeld(int id) {
    // Looks up with find because operator[] would add an entry for each id asked about.
    const auto& m = S().pointerHeld;
    auto it = m.find(id);
    return it != m.end() && it->second;
}

Vector2 Input::PointerPosition(int id) {
    const auto& m = S().pointerPos;
    auto it = m.find(id);
    return it != m.end() ? it->second : Vector2{};
}

void Input::SimulatePointerDown(Vector2 p, int id, int button) { Pointer(PointerEvent::Kind::Down, id, button, p); }
void Input::SimulatePointerMove(Vector2 p, int id) { Pointer(PointerEvent::Kind::Move, id, 0, p); }
void Input::SimulatePointerUp(Vector2 p, int id, int button) { Pointer(PointerEvent::Kind::Up, id, button, p); }

void Input::SimulateWheel(Vector2 p, float steps) {
    PointerEvent w;
    w.kind = PointerEvent::Kind::Wheel;
    w.position = p;
    w.wheel = {0.0f, steps};
    PointerHooks().activity();
    S().events.push_back(w);
}

// Passes no repeat flag, but a second down while the key is held is still treated as one.
void Input::SimulateKey(int scancode, bool down) { Key(scancode, down, false); }

void Input::SimulateBack() {
    // Press and release fall in the same frame; the back flag stays set until the next BeginFrame.
    Key(SDL_SCANCODE_AC_BACK, true, false);
    Key(SDL_SCANCODE_AC_BACK, false, false);
}

void Input::SetPointerHooks(void (*onActivity)(), void (*onReset)()) {
    PointerHooks() = {onActivity ? onActivity : [] {}, onReset ? onReset : [] {}};
}

// Open gamepads and the installed hooks are kept.
void Input::Reset() {
    State& s = S();
    s.held.fill(false);
    s.down.fill(false);
    s.up.fill(false);
    s.back = false;
    s.events.clear();
    s.pointerHeld.clear();
    s.pointerPos.clear();
    s.fingers.clear();
    s.nav.clear();
    s.stick = {};
    s.stickOut = false;
    s.moveAxisSerial = -10;
    // The serial moves on rather than restarting, so a reader comparing serials does not mistake
    // the emptied list for one it has seen.
    ++s.serial;
    // Comes last, so the hook finds the input state already empty.
    PointerHooks().reset();
}
