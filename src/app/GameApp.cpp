#include "app/GameApp.h"

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"

#include <SDL.h>

#include <chrono>
#include <iostream>

namespace {
constexpr double kVirtualFrame = 1.0 / 60.0;
}

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() { Shutdown(); }

bool GameApp::Init() {
    if (!options_.logLevel.empty()) SetLogLevel(options_.logLevel);
    if (!options_.dataDir.empty()) Assets::SetRoot(options_.dataDir);
    Random::InitState(options_.seed ? *options_.seed
                                    : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (options_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::cerr << "arrowstorm: SDL could not start: " << SDL_GetError() << "\n";
        return false;
    }
    sdlUp_ = true;
    // The empty screen 0 until the game's screens are registered.
    if (!SceneManager::HasScreen(0)) SceneManager::Register(0, "Empty", [](ScreenBuild&) {});
    SceneManager::LoadSceneNow(0);
    return true;
}

int GameApp::Run() {
    if (!Init()) return 1;
    return options_.headless ? RunHeadless() : RunWindowed();
}

int GameApp::RunHeadless() {
    const int frames = options_.frames >= 0 ? options_.frames : 600;
    for (int i = 0; i < frames; ++i) {
        Input::BeginFrame();  // input injected by the autopilot belongs to one frame
        Engine::Frame(kVirtualFrame);
    }
    LogInfo("Headless run of {} frames done", frames);
    return 0;
}

int GameApp::RunWindowed() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::cerr << "arrowstorm: no display could be opened: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Arrowstorm", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::cerr << "arrowstorm: the window could not be made: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    Input::InitGamepads();
    auto last = std::chrono::steady_clock::now();
    bool running = true;
    int frame = 0;
    while (running && (options_.frames < 0 || frame < options_.frames)) {
        SDL_Event e;
        Input::BeginFrame();
        while (SDL_PollEvent(&e)) {
            Input::HandleEvent(e);
            if (e.type == SDL_QUIT) running = false;
        }
        const auto now = std::chrono::steady_clock::now();
        Engine::Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        if (renderer) {
            SDL_SetRenderDrawColor(renderer, 24, 20, 36, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        }
        SDL_Delay(16);
        ++frame;
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return 0;
}

void GameApp::Shutdown() {
    Engine::Shutdown();
    if (sdlUp_) SDL_Quit();
    sdlUp_ = false;
}
