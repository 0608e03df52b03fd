#pragma once
// The root of a tree of UI on the 1080 x 1920 canvas. Every enabled canvas is drawn in renderer pass 100
// (after the world), lowest sortingOrder first, equal orders in the order they were enabled; within a canvas
// parents draw under their children and earlier siblings under later ones. Pointers go the other way: the
// top-most raycast target of the top-most canvas gets them (EventSystem).
//
// The canvas object is always the whole canvas, whatever its RectTransform says; a Canvas below another one
// is a root of its own (drawn by its sortingOrder, not as part of its parent's tree). Layout groups run in
// the frame loop's LateFrame phase, before drawing; call UpdateLayouts to see their result sooner.
// Game code finds a screen's canvas by object name ("Canvas2").

#include "core/Component.h"
#include "core/MathTypes.h"

#include <cstdint>
#include <vector>

struct SDL_Renderer;
class Graphic;

class Canvas : public Component {
public:
    int sortingOrder = 0;

    void Awake() override;  // adds a RectTransform when the object has none
    void OnEnable() override;
    void OnDisable() override;

    // Enabled canvases, bottom-most first.
    static std::vector<Canvas*> All();
    // Runs the layout groups of every canvas (fit to content, then place children).
    static void UpdateLayouts();
    // Draws every canvas with `renderer`, in canvas pixels.
    static void DrawAll(SDL_Renderer* renderer);
    void Draw(SDL_Renderer* renderer);

    // The top-most raycast target under a canvas point over all canvases (null when the point is on no UI).
    static Graphic* RaycastAll(Vector2 canvasPoint);
    Graphic* Raycast(Vector2 canvasPoint) const;

private:
    uint64_t enableSerial_ = 0;
};
