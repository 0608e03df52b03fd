#pragma once
// The program around the game: opens the engine services, registers the screens, runs the frame loop on the
// real clock (window) or a virtual one (headless), and closes everything in reverse order.

#include "app/AppOptions.h"

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Returns the process exit code.
    int Run();

private:
    bool Init();
    int RunHeadless();
    int RunWindowed();
    void Shutdown();

    AppOptions options_;
    bool sdlUp_ = false;
};
