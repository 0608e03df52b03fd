#pragma once
// Keyboard and gamepad choice of buttons and sliders, for every Button and Slider on every screen. The arrow
// keys, a gamepad's d-pad or left stick move the focus to the nearest one in that direction; Enter or the
// gamepad's A clicks the focused button (Escape and B are the back key, which the game answers), and along
// a focused slider's axis the arrows move its value a twentieth of its range (past either end they move the
// focus on). A button's hotkey clicks it directly. A frame is drawn around what has the focus, above all UI.
//
// Only buttons that can be reached take the focus: interactable, on the canvas, and not covered at their
// centre by anything that catches pointers, so an open dialog or panel keeps the focus to itself. While
// something reads the movement axis (a character walking), the arrows and the stick belong to the world
// and the focus is put away. A pointer press puts it away too; the next navigation key brings it back.
//
// Runs in the EventSystem's turn, before any component's Update.

#include "core/MathTypes.h"
#include "core/Object.h"

#include <vector>

class Button;
class Component;
class Slider;

class FocusNavigator {
public:
    // Buttons and sliders announce themselves while enabled.
    static void Register(Button* button);
    static void Unregister(Button* button);
    static void Register(Slider* slider);
    static void Unregister(Slider* slider);

    // Handles this input frame's navigation (the EventSystem calls it once an input frame).
    static void Process();

    // The focused button (null when none, or when a slider has the focus).
    static Button* Focused();
    // The focused slider (null when none, or when a button has the focus).
    static Slider* FocusedSlider();
    // Gives the focus to `button` (null takes it away); a button that cannot be reached is refused.
    static bool SetFocus(Button* button);
    static bool SetFocus(Slider* slider);
    // The button the first navigation press shows while no button has the focus (a screen's main action),
    // when it can be reached; null: the first button. A destroyed button is forgotten.
    static void SetPreferred(Button* button);
    // The buttons that can be reached now, in reading order (top to bottom, then left to right).
    static std::vector<Button*> Reachable();
    static bool IsReachable(const Button& button);
    static bool IsReachable(const Slider& slider);
    static constexpr float kSliderStep = 0.05f;  // of the slider's range, one arrow press
    // The frame around the focused button, canvas pixels (empty when nothing is focused).
    static Rect FocusRect();

    static constexpr float kFrameWidth = 6.0f;   // canvas pixels
    static constexpr float kFrameMargin = 6.0f;  // between the button's edge and the frame

    // Forgets the focus (screen changes, tests).
    static void Reset();
};
