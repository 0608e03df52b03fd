#pragma once
// The renderer: one SDL renderer drawing a portrait 1080 x 1920 canvas, letterboxed into the window. The
// world is drawn through the main camera (60 canvas pixels a unit, 18 x 32 units in view); UI and overlays
// are drawn after it in canvas pixels by passes registered with AddPass. Headless, nothing is drawn unless a
// screenshot is asked for, in which case frames go to an offscreen surface.

#include "core/Engine.h"
#include "core/Event.h"
#include "core/MathTypes.h"

#include <functional>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

struct RendererOptions {
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    bool headless = false;       // no window; draw to an offscreen surface only when `offscreen`
    bool offscreen = false;      // headless with drawing (screenshots)
    bool vsync = true;
    // Offscreen only: false draws nothing until a screenshot asks for the frame (long headless runs).
    bool drawEveryFrame = true;
    std::string title = "Arrowstorm";
};

class Renderer : public EngineSystem {
public:
    static constexpr int kCanvasWidth = 1080;
    static constexpr int kCanvasHeight = 1920;
    static constexpr float kPixelsPerUnit = 60.0f;

    // Null until Open succeeded.
    static Renderer* Get();

    // Opens the window (or the offscreen target) and registers with the engine. False with a logged reason
    // when no display or renderer can be had.
    bool Open(const RendererOptions& options);
    // After a failed Open of a window: there is no display to put one on (not logged; the program says it
    // to the player).
    bool noDisplay() const { return noDisplay_; }
    void Close();
    ~Renderer() override;

    SDL_Renderer* sdl() const;
    SDL_Window* window() const;
    bool drawing() const;  // false headless without offscreen: passes are not called

    // Extra drawing after the world, in canvas pixels (y down, origin top-left). Lower order draws first:
    // 90 world texts and floating numbers, 100 UI canvas, 150 canvas effect bursts, 300 overlays (ads, developer panel). Returns an id for RemovePass.
    using Pass = std::function<void(SDL_Renderer*)>;
    int AddPass(int order, Pass pass);
    void RemovePass(int id);

    // A window pixel as a canvas pixel (for pointer input); outside the letterbox it is clamped.
    Vector2 WindowToCanvas(float windowX, float windowY) const;
    void SetFullscreen(bool on);
    // The frame just drawn, as PNG. False (logged) when nothing is being drawn or the file cannot be written.
    bool SaveScreenshot(const std::string& path);

    // --- Additions beyond the first interface ---
    bool isFullscreen() const;
    // Window events for the program loop: F11 or Alt+Enter toggles fullscreen; size changes are followed.
    // Returns true when the event was the renderer's and needs nothing more.
    bool ProcessEvent(const SDL_Event& event);
    // Raised at the start of Close, while the SDL renderer still lives: drop textures made with sdl() here.
    Event<>& closing();
    // The colour behind everything (default a deep dusk blue).
    void SetClearColor(Color c);
    // World sprites drawn in the last frame (the frame-cost report).
    int lastSpriteCount() const;

    int Order() const override { return 1000; }
    void Render() override;

private:
    struct Impl;
    Impl* impl_ = nullptr;
    bool noDisplay_ = false;
};
