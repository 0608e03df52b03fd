#pragma once
// The program around the game: opens the engine services (save store, device settings, renderer, sound),
// checks the data, boots the long-lived game objects, registers the screens, runs the frame loop on the
// real clock (window) or a virtual one (headless, optionally playing a script), and closes everything in
// reverse order.

#include "app/AppOptions.h"
#include "platform/store/FolderLock.h"

#include <chrono>
#include <memory>
#include <optional>

class AudioSystem;
class Autopilot;
class DesktopAdProvider;
class Renderer;

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Returns the process exit code.
    int Run();

    // Milliseconds from this object's making (the program's start) to the end of the first frame, on the
    // wall clock and on the process's CPU clock; nothing before the first frame has run.
    struct StartUp {
        double wallMs = 0;
        double cpuMs = 0;
    };
    std::optional<StartUp> startUp() const { return startUp_; }

private:
    // 0 to go on; otherwise the exit code to stop with.
    int Init();
    int FirstScreen() const;
    int RunHeadless();
    int RunWindowed();
    // One frame of the windowed loop (events, then the program's frame); false when the loop is over.
    bool WindowedFrame();
    // After the windowed loop: the screenshot asked for, the autopilot's report; the exit code.
    int EndWindowed();
    // Headless with --script: the ScriptDriver plays the file, one virtual frame at a time.
    int RunScript();
    // Headless with --campaign: the Campaign plays the whole game on the virtual clock.
    int RunCampaign();
    // What the program does each frame around the engine's frame: the back key, then Engine::Frame.
    void ProgramFrame(double seconds);
    void OnFocusLost();
    // After the program's first frame: the start-up's cost on both clocks, for the log and the run report.
    void NoteFirstFrame();
    void Shutdown();

    AppOptions options_;
    double startWall_ = 0;  // when the program started (this object was made), on the wall clock
    double startCpu_ = 0;   // and on the process's CPU clock
    std::optional<StartUp> startUp_;
    bool sdlUp_ = false;
    bool settingsOpen_ = false;
    FolderLock folderLock_;  // the save folder, this game's alone while it runs
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioSystem> audio_;
    std::shared_ptr<DesktopAdProvider> ads_;
    std::unique_ptr<Autopilot> autopilot_;
    struct WindowedLoop {
        std::chrono::steady_clock::time_point last;
        int frame = 0;
        bool done = false;  // the autopilot finished its run
    } windowed_;
};
