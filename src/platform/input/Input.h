#pragma once
// Keyboard, mouse, touch and gamepads, fed by the program loop:
//
//     Input::BeginFrame();
//     while (SDL_PollEvent(&e)) Input::HandleEvent(e);
//     Engine::Frame(dt);
//
// "This frame" below means since the last BeginFrame. Pointer positions are canvas pixels (1080 x 1920, y
// down): window pixels go through Renderer::WindowToCanvas while a renderer is open, and are taken as canvas
// pixels as they are otherwise (headless runs and tests). Touches get pointer ids 0, 1, ... in the order they
// went down (an id is reused once its finger is lifted); the mouse is pointer -1. Mouse events SDL makes up
// from touches (and touches made up from the mouse) are ignored, so one finger never counts twice.
//
// Tests, the autopilot and replays inject input through the Simulate calls, which take the same path as
// real events.

#include "core/MathTypes.h"

#include <vector>

union SDL_Event;

class Input {
public:
    struct PointerEvent {
        enum class Kind { Down, Move, Up, Wheel };
        Kind kind = Kind::Move;
        int pointerId = -1;
        int button = 0;       // 0 left / touch, 1 right, 2 middle
        Vector2 position;     // canvas pixels
        Vector2 wheel;        // Wheel only: steps, y positive away from the user
        // Set by the EventSystem when it dispatched the event: a Down that landed on UI, or a Move/Up of a
        // pointer held since such a Down. The world (the joystick) ignores these.
        bool overUI = false;
    };

    // Starts a new input frame: clears the keys pressed and released, the back key and the pointer events.
    static void BeginFrame();
    static void HandleEvent(const SDL_Event& e);
    // Opens the gamepad subsystem and the pads already connected (later ones open as they are plugged in).
    static void InitGamepads();

    // Keys by SDL scancode (SDL_SCANCODE_*).
    static bool GetKey(int scancode);
    static bool GetKeyDown(int scancode);
    static bool GetKeyUp(int scancode);
    // The back key went down this frame: Android back (SDL_SCANCODE_AC_BACK), Escape, or a gamepad's Back.
    static bool BackPressed();

    // Movement wanted by the keyboard (WASD, arrows) or else the first gamepad's left stick or d-pad: world
    // directions (y up), length at most 1, zero when nothing is pushed. The stick has a radial dead zone.
    static Vector2 MoveAxis();
    // Whether something read MoveAxis in this or the last input frame: the world (a character walking)
    // then owns the arrows and the stick, and the UI's focus leaves them alone.
    static bool MoveAxisInUse();

    // UI navigation pressed this frame, in order: the arrow keys (their key repeat too), a gamepad's d-pad,
    // its left stick pushed past half way (once, until it comes back); Submit from Enter, keypad Enter or a
    // gamepad's A. A gamepad's B is the back key.
    enum class Nav { Up, Down, Left, Right, Submit };
    static const std::vector<Nav>& NavPresses();
    static void SimulateNav(Nav nav);
    // The scancode of a digit key of the main row, 0 to 9.
    static int DigitKey(int digit);
    static constexpr float stickDeadZone = 0.2f;
    // A stick position (each axis -1..1, y up) with the dead zone applied and rescaled to 0..1 beyond it.
    static Vector2 ApplyDeadZone(Vector2 stick, float deadZone = stickDeadZone);

    // Pointer events of this frame, in the order they happened.
    static const std::vector<PointerEvent>& PointerEvents();
    // Grows with every BeginFrame, so a reader can tell a new frame's events from ones it has seen.
    static int FrameSerial();
    static bool PointerHeld(int pointerId);
    // The last position of a pointer (the mouse's even when no button is held).
    static Vector2 PointerPosition(int pointerId);

    // Injected input, in canvas pixels.
    static void SimulatePointerDown(Vector2 canvasPosition, int pointerId = -1, int button = 0);
    static void SimulatePointerMove(Vector2 canvasPosition, int pointerId = -1);
    static void SimulatePointerUp(Vector2 canvasPosition, int pointerId = -1, int button = 0);
    static void SimulateWheel(Vector2 canvasPosition, float steps);
    static void SimulateKey(int scancode, bool down);
    static void SimulateBack();

    // Everything released and forgotten, no events sent (between tests).
    static void Reset();

    // The UI layer sits above input: it hands over what to call when a pointer event arrives (it makes sure
    // its dispatcher runs) and when input is reset (it forgets its pointers).
    static void SetPointerHooks(void (*onActivity)(), void (*onReset)());

private:
    friend class EventSystem;
    static std::vector<PointerEvent>& MutablePointerEvents();
};
