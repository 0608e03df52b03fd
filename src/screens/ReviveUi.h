#pragma once
// The revive offer's UI on the run screen: a dimmed full-screen panel with the question, the countdown, the
// diamond button with its price, the ad button, the free button with the free revives left, and a give-up
// button; wired to a ReviveController on an always-active object above the panel.
//
// Build it under the run screen's canvas after the HUD, so it draws above the run. The alert dialog must draw
// above it ("소지한 다이아가 부족합니다" is shown while the offer is open): a dialog on its own canvas with a
// higher sorting order does.

class ReviveController;
class Transform;

// Builds the offer under `canvasRoot` (the run screen's canvas object's transform) with its panel hidden.
// Returns the controller (owned by its object, which lives as long as the screen).
ReviveController* BuildReviveUi(Transform* canvasRoot);
