#include "render/Renderer.h"

#include "core/Log.h"
#include "device/Device.h"
#include "render/Camera.h"
#include "render/EffectPlayer.h"
#include "render/LightningBolt.h"
#include "render/Sprite.h"
#include "render/SpriteBatch.h"
#include "render/Texture.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_image.h>  // PNG screenshots; the web build has none (the browser takes them)
#endif

#include <algorithm>
#include <cassert>
#include <string>
#include <string_view>
#include <vector>

namespace {
// Set at the end of a successful Open and cleared at the end of Close, so at most one renderer is
// open at a time.
Renderer* g_renderer = nullptr;

struct PassEntry {
    int id;
    int order;
    Renderer::Pass pass;
};

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

struct Renderer::Impl {
    RendererOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    // The software renderer draws straight into this memory, so it must outlive sdl.
    SurfaceHandle surface;  // offscreen target
    // True only when Open itself started SDL video, so Close leaves a subsystem that was already
    // running alone.
    bool ownsVideo = false;
    bool fullscreen = false;
    std::vector<PassEntry> passes;
    int nextPassId = 1;
    SpriteBatch batch;
    // Whether the offscreen surface already holds the current frame; Render clears it when it
    // skips drawing, and SaveScreenshot then draws on demand.
    bool drewFrame = false;
    // Performance counter ticks at the last present; 0 means none yet, so the first frame is not
    // delayed.
    Uint64 lastPresent = 0;
    Color clear = Color::Rgb8(22, 19, 34);
    Event<> closing;

    void DrawFrame();
    void Limit();
};

Renderer* Renderer::Get() { return g_renderer; }

Renderer::~Renderer() { Close(); }

bool Renderer::Open(const RendererOptions& options) {
    // Reopening the same object closes it first, which also clears g_renderer, so the check below
    // only refuses a different object.
    Close();
    noDisplay_ = false;
    if (g_renderer) {
        LogError("A second renderer was opened while one is open");
        return false;
    }
    impl_ = new Impl;
    impl_->options = options;
    const bool offscreen = options.offscreen;
    if (options.headless && !offscreen) {
        // Nothing is drawn, but the renderer is there for code that asks (passes are kept, not called).
    } else if (offscreen) {
        // A software renderer on a canvas-sized surface: needs no display and no video subsystem. Smooth
        // scaling, since what it makes is looked at (screenshots).
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        impl_->surface.reset(
            SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888));
        if (impl_->surface) impl_->sdl = SDL_CreateSoftwareRenderer(impl_->surface.get());
        if (!impl_->sdl) {
            LogError("The offscreen renderer could not be made: {}", SDL_GetError());
            // Nothing is registered or published at this point, so dropping the Impl is enough.
            delete impl_;
            impl_ = nullptr;
            return false;
        }
    } else {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            // Read before the hint is set below; read afterwards, our own driver list would pass
            // for the user's choice.
            const bool chosen = SDL_getenv("SDL_VIDEODRIVER") || SDL_GetHint(SDL_HINT_VIDEODRIVER);
#if defined(__linux__) && !defined(__ANDROID__)
            // Without a display SDL falls back to its invisible "offscreen" and "dummy" windows, and the game
            // would run on with nothing on screen. A window takes a real display (headless runs draw on their
            // own surface); a driver the user chose is left alone.
            if (!chosen) {
                // SDL tries the names from left to right: with only DISPLAY set the list is
                // "x11,KMSDRM".
                std::string drivers;
                if (SDL_getenv("DISPLAY")) drivers += "x11,";
                if (SDL_getenv("WAYLAND_DISPLAY")) drivers += "wayland,";
                drivers += "KMSDRM";
                SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
            }
#endif
            const int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
            const char* driver = rc == 0 ? SDL_GetCurrentVideoDriver() : nullptr;
            const bool invisible = driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
            if (rc != 0 || (invisible && !chosen)) {
                LogDebug("No display: {}", rc != 0 ? SDL_GetError() : driver);
                // Only a successful init needs to be balanced by a quit.
                if (rc == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
                noDisplay_ = true;
                delete impl_;
                impl_ = nullptr;
                return false;
            }
            impl_->ownsVideo = true;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        // SDL batches by itself unless a driver is forced, and then only when asked.
        if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         std::max(1, options.windowWidth), std::max(1, options.windowHeight), flags);
        if (!impl_->window) {
            LogError("The window could not be made: {}", SDL_GetError());
            // Close copes with a half-made Impl: it tests window and sdl before destroying them.
            Close();
            return false;
        }
        impl_->fullscreen = options.fullscreen;
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        impl_->sdl = SDL_CreateRenderer(impl_->window, -1, rflags);
        if (!impl_->sdl) {
            LogWarn("No accelerated renderer ({}); drawing in software", SDL_GetError());
            // This fallback asks for no vsync, which leaves the pacing to Limit.
            impl_->sdl = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!impl_->sdl) {
            LogError("No renderer could be made: {}", SDL_GetError());
            Close();
            return false;
        }
        // From here on drawing is in canvas pixels and SDL scales it: a 540 x 960 window gets a
        // scale of 0.5.
        SDL_RenderSetLogicalSize(impl_->sdl, kCanvasWidth, kCanvasHeight);
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(impl_->sdl, &info) == 0) LogInfo("Renderer: {}", info.name);
    }
    if (impl_->sdl) SDL_SetRenderDrawBlendMode(impl_->sdl, SDL_BLENDMODE_BLEND);
    g_renderer = this;
    // Bursts played in canvas space (the inventory's upgrade sparkle) sit above the UI canvas (100) and
    // below floating texts (200).
    AddPass(150, [](SDL_Renderer* r) { EffectPlayer::DrawCanvas(r); });
    Engine::AddSystem(this);
    return true;
}

void Renderer::Close() {
    if (!impl_) return;
    // Listeners run first, while sdl() and Get() still work, because textures cannot outlive the
    // SDL renderer that made them.
    impl_->closing.Invoke();
    Sprite::ReleaseAllTextures();
    Engine::RemoveSystem(this);
    // The renderer goes before the window or surface it draws into.
    if (impl_->sdl) SDL_DestroyRenderer(impl_->sdl);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    impl_->surface.reset();
    if (impl_->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    delete impl_;
    impl_ = nullptr;
    if (g_renderer == this) g_renderer = nullptr;
}

SDL_Renderer* Renderer::sdl() const { return impl_ ? impl_->sdl : nullptr; }
SDL_Window* Renderer::window() const { return impl_ ? impl_->window : nullptr; }
bool Renderer::drawing() const { return impl_ && impl_->sdl; }
bool Renderer::isFullscreen() const { return impl_ && impl_->fullscreen; }
void Renderer::SetClearColor(Color c) {
    if (impl_) impl_->clear = c;
}
int Renderer::lastSpriteCount() const { return impl_ ? impl_->batch.drawn() : 0; }

Event<>& Renderer::closing() {
    assert(impl_ && "closing() asked of a renderer that is not open");
    return impl_->closing;
}

// The stable sort keeps passes of equal order in the order they were added. Ids count up from 1
// for each Open, and Close drops the passes, so an id must not be kept across a reopen.
int Renderer::AddPass(int order, Pass pass) {
    assert(impl_ && "AddPass on a renderer that is not open");
    const int id = impl_->nextPassId++;
    impl_->passes.push_back({id, order, std::move(pass)});
    std::stable_sort(impl_->passes.begin(), impl_->passes.end(),
                     [](const PassEntry& a, const PassEntry& b) { return a.order < b.order; });
    return id;
}

void Renderer::RemovePass(int id) {
    if (!impl_) return;
    std::erase_if(impl_->passes, [id](const PassEntry& p) { return p.id == id; });
}

// A window goes through SDL's logical scaling, with fractions of the window pixel dropped.
// Headless scales by the option sizes: x = 270 in a 540 wide window gives 270 * 1080 / 540 = 540.
// Offscreen input is taken as canvas pixels already. The clamp includes the far edge, so x can be
// exactly 1080.
Vector2 Renderer::WindowToCanvas(float windowX, float windowY) const {
    float x = windowX, y = windowY;
    if (impl_ && impl_->window && impl_->sdl) {
        SDL_RenderWindowToLogical(impl_->sdl, static_cast<int>(windowX), static_cast<int>(windowY), &x, &y);
    } else if (impl_ && !impl_->surface) {
        // Headless: the window the options describe, scaled to the canvas.
        x = windowX * kCanvasWidth / std::max(1, impl_->options.windowWidth);
        y = windowY * kCanvasHeight / std::max(1, impl_->options.windowHeight);
    }
    return {std::clamp(x, 0.0f, static_cast<float>(kCanvasWidth)), std::clamp(y, 0.0f, static_cast<float>(kCanvasHeight))};
}

void Renderer::SetFullscreen(bool on) {
    if (!impl_ || !impl_->window) return;
    // The flag follows only a successful switch, so the next toggle starts from the real state.
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        impl_->fullscreen = on;
    else
        LogWarn("Fullscreen could not be {}: {}", on ? "entered" : "left", SDL_GetError());
}

bool Renderer::ProcessEvent(const SDL_Event& e) {
    if (!impl_ || !impl_->window) return false;
    // Key repeats are ignored, or holding F11 would flip the mode back and forth.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        if (e.key.keysym.sym == SDLK_F11 || (alt && e.key.keysym.sym == SDLK_RETURN)) {
            SetFullscreen(!impl_->fullscreen);
            return true;
        }
    }
    return false;
}

// Draws without presenting, which is left to the caller. Without a main camera only the background
// and the passes appear.
void Renderer::Impl::DrawFrame() {
    SDL_SetRenderDrawColor(sdl, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
    SDL_RenderClear(sdl);
    if (Camera* cam = Camera::main()) {
        const Vector2 centre = cam->ViewCenter();
        batch.Collect(cam->ViewRect());
        batch.Sort();
        batch.Draw(sdl, centre);
        EffectPlayer::DrawWorld(sdl, centre);
        LightningBolt::DrawAll(sdl, centre);
    }
    // Copy: a pass may add or remove passes.
    const auto list = passes;
    // Running over the copy means a pass removed during the frame is still called this once, and
    // one added waits for the next frame.
    for (const auto& p : list) {
        // A pass may leave another blend mode behind, so each starts from the same one.
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        p.pass(sdl);
    }
    drewFrame = true;
}

void Renderer::Impl::Limit() {
#ifdef __EMSCRIPTEN__
    return;  // the browser's frame callback paces the frames; a wait here would only block the page
#endif
    const int target = Device::TargetFrameRate();
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 now = SDL_GetPerformanceCounter();
    if (target > 0 && lastPresent != 0) {
        const double minFrame = 1.0 / target;
        const double elapsed = static_cast<double>(now - lastPresent) / static_cast<double>(freq);
        // Vsync usually holds us already; this only catches displays faster than the target or no vsync.
        if (elapsed < minFrame - 0.001) {
            SDL_Delay(static_cast<Uint32>((minFrame - elapsed) * 1000.0));
            now = SDL_GetPerformanceCounter();
        }
    }
    lastPresent = now;
}

void Renderer::Render() {
    if (!impl_ || !impl_->sdl) return;
    if (impl_->surface && !impl_->options.drawEveryFrame) {
        impl_->drewFrame = false;  // drawn when a screenshot is taken
        return;
    }
    impl_->DrawFrame();
    // Offscreen frames are neither presented nor paced.
    if (impl_->window) {
        SDL_RenderPresent(impl_->sdl);
        impl_->Limit();
    }
}

namespace {
// Writes `surface` as PNG. The file's close is checked too: a write that fails only when the last buffer is
// flushed (a full disk, /dev/full) is a failure, not a screenshot.
bool WritePng(SDL_Surface* surface, const std::string& path) {
#ifdef __EMSCRIPTEN__
    (void)surface;
    LogWarn("No screenshot to {}: the web build writes no PNG (the browser takes screenshots)", path);
    return false;
#else
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    if (!out) {
        LogWarn("The screenshot could not be written to {}: {}", path, SDL_GetError());
        return false;
    }
    const bool encoded = IMG_SavePNG_RW(surface, out, 0) == 0;
    const std::string encodeError = encoded ? std::string() : std::string(IMG_GetError());
    const bool closed = SDL_RWclose(out) == 0;
    if (!encoded || !closed) {
        LogWarn("The screenshot could not be written to {}: {}", path, encoded ? SDL_GetError() : encodeError);
        return false;
    }
    return true;
#endif
}
}  // namespace

bool Renderer::SaveScreenshot(const std::string& path) {
    if (!drawing()) {
        LogWarn("No screenshot: nothing is being drawn (headless without offscreen drawing)");
        return false;
    }
    if (impl_->surface) {
        if (!impl_->drewFrame) impl_->DrawFrame();
        return WritePng(impl_->surface.get(), path);
    }
    // A window's back buffer is undefined after a present: draw the frame again and read it before the next.
    impl_->DrawFrame();
    SDL_Rect vp;
    SDL_RenderGetViewport(impl_->sdl, &vp);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(impl_->sdl, &sx, &sy);
    const int w = std::max(1, static_cast<int>(vp.w * sx + 0.5f)), h = std::max(1, static_cast<int>(vp.h * sy + 0.5f));
    SurfaceHandle shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot || SDL_RenderReadPixels(impl_->sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
        LogWarn("The screen could not be read: {}", SDL_GetError());
        return false;
    }
    return WritePng(shot.get(), path);
}
