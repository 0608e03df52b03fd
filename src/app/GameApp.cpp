#include "app/GameApp.h"

#include "app/Autopilot.h"
#include "app/Campaign.h"
#include "app/ScriptDriver.h"
#include "art/GameArt.h"
#include "app/CheckData.h"
#include "equipment/DataManager.h"
#include "equipment/RunItemData.h"
#include "run/DungeonList.h"
#include "run/monsters/MonsterSeams.h"
#include "platform/ads/DesktopAdProvider.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Assets.h"
#include "platform/core/Clocks.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/store/DeviceSettings.h"
#include "platform/store/FolderLock.h"
#include "platform/store/SaveStore.h"
#include "platform/store/WebStorage.h"
#include "platform/ui/EventSystem.h"
#include "run/player/PlayerController.h"
#include "run/runitems/ItemSelectManager.h"
#include "screens/GameScreens.h"
#include "screens/LobbyScreen.h"
#include "screens/Loader.h"
#include "screens/RunHud.h"
#include "screens/RunScreen.h"
#include "screens/SandboxScreen.h"
#include "screens/ScreenIds.h"
#include "sound/AudioController.h"
#include "shell/GameController.h"
#include "run/RunSeams.h"
#include "run/StageController.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <sstream>
#include <thread>

namespace {
constexpr double kVirtualFrame = 1.0 / 60.0;
// Physics steps a window frame may take at most (three steps: 60 ms of game time, down to 17 frames a second).
constexpr int kWindowFixedStepCap = 3;

std::string SaveFolder(const std::string& chosen) {
    if (!chosen.empty()) return chosen;
    // In the browser: the folder the page keeps in IndexedDB.
    if (WebStorage::Enabled()) return WebStorage::kFolder;
    if (char* pref = SDL_GetPrefPath("Arrowstorm", "arrowstorm")) {
        std::string path = pref;
        SDL_free(pref);
        return path;
    }
    return ".";
}
}  // namespace

GameApp::GameApp(AppOptions options)
    : options_(std::move(options)), startWall_(Clocks::WallSeconds()), startCpu_(Clocks::ProcessCpuSeconds()) {}

GameApp::~GameApp() {
    Shutdown();
    // A campaign's device clock lasts until everything it plays has been saved and closed.
    if (options_.campaignRuns > 0) Device::SetClockOverride(std::nullopt);
}

int GameApp::Init() {
    if (!options_.logLevel.empty()) SetLogLevel(options_.logLevel);
    if (!options_.dataDir.empty()) Assets::SetRoot(options_.dataDir);
    GameArt::Install();
    Random::InitState(options_.seed ? *options_.seed
                                    : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    SetRunSeed(options_.seed);
    if (options_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::cerr << "arrowstorm: SDL could not start: " << SDL_GetError() << "\n";
        return 1;
    }
    sdlUp_ = true;

    if (options_.checkData) return RunDataCheck(std::cout) == 0 ? -1 : 2;
    std::ostringstream check;
    if (RunDataCheck(check) != 0) {
        std::cerr << "arrowstorm: the game data is broken and the game cannot start:\n" << check.str();
        return 2;
    }

    const std::string saves = SaveFolder(options_.saveDir);
    if (folderLock_.Acquire(saves) == FolderLock::Result::Busy) {
        std::cerr << "arrowstorm: 저장 폴더(" << saves
                  << ")를 이미 실행 중인 다른 게임이 쓰고 있어 시작하지 않습니다. 그 게임을 끝내거나 --save-dir 로 다른 "
                     "폴더를 고르세요\n";
        // Started from a desktop launcher, a second window would otherwise just not appear.
        if (!options_.headless)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Arrowstorm",
                                     "게임이 이미 실행 중입니다. 실행 중인 창을 이용해 주세요.", nullptr);
        return 1;
    }
    if (!SaveStore::Get().Open(saves))
        std::cerr << "arrowstorm: progress cannot be saved in " << saves << "; playing without saving\n";
    else if (SaveStore::Get().KeptInMemory())
        std::cerr << "arrowstorm: 브라우저 저장 공간을 쓸 수 없어 이번 게임의 진행 상황은 탭을 닫으면 사라집니다\n";
    else if (SaveStore::Get().IsReadOnly())
        std::cerr << "arrowstorm: 저장 폴더(" << saves << ")에 쓸 수 없어 이번 게임의 진행 상황은 저장되지 않습니다\n";
    settingsOpen_ = DeviceSettings::Get().Open(saves);

    RendererOptions ro;
    ro.fullscreen = options_.fullscreen;
    ro.headless = options_.headless;
    // A script may ask for screenshots at any step.
    ro.offscreen = options_.headless && (!options_.screenshotFile.empty() || !options_.scriptFile.empty());
    ro.drawEveryFrame = false;  // headless: only the last frame is drawn, for the screenshot
    renderer_ = std::make_unique<Renderer>();
    if (!renderer_->Open(ro)) {
        if (!options_.headless) {
            if (renderer_->noDisplay())
                std::cerr << "arrowstorm: 디스플레이(화면)를 찾지 못해 창을 열 수 없습니다. 창 없이 실행하려면 --headless 를 "
                             "붙이세요 (예: arrowstorm --headless --autopilot)\n";
            else
                std::cerr << "arrowstorm: 창을 열 수 없습니다 (" << SDL_GetError() << ")\n";
            return 1;
        }
        renderer_.reset();  // headless without drawing needs none
    }
    if (!options_.headless) {
        Input::InitGamepads();
        // The wall clock: a slow frame lets game time fall behind rather than buy the next frame more steps.
        Time::SetFixedStepCap(kWindowFixedStepCap);
    }
    AudioSystem::Settings as;
    as.silent = options_.headless;
    audio_ = std::make_unique<AudioSystem>(as);
    ads_ = std::make_shared<DesktopAdProvider>();

    if (!Loader::Boot(ads_)) {
        std::cerr << "arrowstorm: the catalogue could not be read\n";
        return 2;
    }
    // The dungeons are the data's: --dungeon goes as far as data/dungeons.json does.
    if (const int count = static_cast<int>(DungeonList::Dungeons().size()); options_.dungeon >= count) {
        std::cerr << "arrowstorm: --dungeon " << options_.dungeon << ": 던전은 0에서 " << count - 1 << "까지 있습니다 ("
                  << DungeonList::kFileName << ")\n";
        return 2;
    }
    // So are the ability runes: --rune names one that data/RunItems.json holds.
    for (const int id : options_.runes)
        if (!RunItemData::Find(true, id)) {
            std::cerr << "arrowstorm: --rune " << id << ": 능력 룬 id " << id << "이(가) " << RunItemData::fileName
                      << "에 없습니다\n";
            return 2;
        }
    if (options_.kitRank >= 0) Loader::EquipKit(options_.kitRank, 10);
    StageController::startClock = options_.fromSeconds;
    PlayerController::godMode = options_.god;
    if (options_.testItems >= 0) Loader::GrantTestItems(options_.testItems);
    if (GameController* game = Loader::Game()) game->developer = options_.developer;
    ItemSelectManager::startingAbilityRunes = options_.runes;
    RegisterGameScreens();
    if (options_.autopilot) autopilot_ = std::make_unique<Autopilot>(options_);
    const int first = FirstScreen();
    // Straight into a run: its sounds are made now, so that its first frame does not make them.
    if (AudioController* sound = AudioController::instance.Get(); sound && first == kScreenRun) sound->PrepareForRun();
    SceneManager::LoadSceneNow(first);
    return 0;
}

int GameApp::FirstScreen() const {
    if (options_.screen == "sandbox" || options_.screen == "sandbox-crowd") {
        SetSandboxStartsOnCrowd(options_.screen == "sandbox-crowd" || options_.crowd >= 0);
        if (options_.crowd >= 0) SetSandboxCrowdSize(options_.crowd);
        return kScreenSandbox;
    }
    if (options_.screen == "shop" || options_.screen == "settings" || options_.screen == "box" ||
        options_.screen == "rewards" || options_.screen == "inventory" || options_.screen == "craft") {
        SetLobbyOpensOn(options_.screen);
        return kScreenLobby;
    }
    if (options_.dungeon >= 0 || options_.autopilot) {
        if (GameController* game = Loader::Game()) game->mapset.CopyMapset(DungeonList::Dungeon(std::max(0, options_.dungeon)));
        return kScreenRun;
    }
    return kScreenLobby;
}

int GameApp::Run() {
    // Set before Init, so that whatever reads the date while starting already sees the campaign's
    // clock.
    if (options_.campaignRuns > 0) Device::SetClockOverride(Campaign::kStartLocalTicks);
    const int init = Init();
    if (init == -1) return 0;  // --check-data passed
    if (init != 0) return init;
    if (!options_.scriptFile.empty()) return RunScript();
    if (options_.campaignRuns > 0) return RunCampaign();
    return options_.headless ? RunHeadless() : RunWindowed();
}

void GameApp::ProgramFrame(double seconds) {
    if (Input::BackPressed() && GameController::instance) GameController::instance->ABBPanel();
    Engine::Frame(seconds);
    if (options_.headless && options_.frameDelayMs > 0)
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(options_.frameDelayMs));
}

int GameApp::RunScript() {
    ScriptDriver driver;
    if (!driver.Load(options_.scriptFile, std::cerr)) return 3;
    ScriptDriver::Host host;
    host.frameSeconds = kVirtualFrame * options_.speed;
    host.frame = [this](const std::function<void()>& feed) {
        Input::BeginFrame();
        // The feed goes between BeginFrame and the program's frame, so the input it gives belongs
        // to this frame.
        if (feed) feed();
        ProgramFrame(kVirtualFrame * options_.speed);
    };
    // The normal quit (Shutdown: screens torn down, settings and saves written, the store closed), then the
    // normal start on the same options, in this process.
    host.restart = [this] {
        Shutdown();
        return Init() == 0;
    };
    host.screenshot = [this](const std::string& file) { return renderer_ && renderer_->SaveScreenshot(file); };
    host.quitRequested = [] { return Device::QuitRequested(); };
    const int code = driver.Run(host, std::cerr);
    const bool shot = !options_.screenshotFile.empty();
    // A missing screenshot changes the exit code only when the script itself passed.
    if (code == 0 && shot && renderer_ && !renderer_->SaveScreenshot(options_.screenshotFile)) return 1;
    return code;
}

int GameApp::RunCampaign() {
    Campaign campaign(options_);
    double elapsed = 0;  // virtual seconds; the device clock moves with them
    CampaignHands::Host host;
    host.frame = [this, &elapsed](double seconds) {
        Input::BeginFrame();
        ProgramFrame(seconds);
        elapsed += seconds;
        // The clock is worked out from the total each time, so the cut to whole ticks does not add
        // up over many frames. After 90 frames of 1/60 s it stands about 1.5 s past the start.
        Device::SetClockOverride(Campaign::kStartLocalTicks +
                                 static_cast<int64_t>(elapsed * static_cast<double>(Device::kTicksPerSecond)));
    };
    host.adShowing = [this] { return ads_ && ads_->IsShowing(); };
    // A signal (SDL turns SIGINT and SIGTERM into a quit event) ends the campaign with what it played.
    host.quitRequested = [] {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) Device::Quit();
        return Device::QuitRequested();
    };
    const auto t0 = std::chrono::steady_clock::now();
    const int played = campaign.Play(host);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (renderer_ && !options_.screenshotFile.empty() && !renderer_->SaveScreenshot(options_.screenshotFile)) return 1;
    const int written = campaign.Finish();
    std::cerr << "arrowstorm: campaign of " << campaign.Report()["runsPlayed"].get<int>() << " runs in "
              << static_cast<int>(wall + 0.5) << " s of wall time\n";
    // A failure of the play itself outranks one from writing the results.
    return played != 0 ? played : written;
}

int GameApp::RunHeadless() {
    // Without --frames a plain headless start stops after ten seconds; the autopilot plays its run to the end.
    const int frames = options_.frames >= 0 ? options_.frames : (autopilot_ ? -1 : 600);
    for (int i = 0; frames < 0 || i < frames; ++i) {
        Input::BeginFrame();
        const double wall0 = Clocks::WallSeconds(), cpu0 = Clocks::ThreadCpuSeconds();
        // --speed stretches each virtual frame: fewer, longer frames for the same game time.
        ProgramFrame(kVirtualFrame * options_.speed);
        const double cpuMs = (Clocks::ThreadCpuSeconds() - cpu0) * 1000.0;
        const double wallMs = (Clocks::WallSeconds() - wall0) * 1000.0;
        if (i == 0) NoteFirstFrame();
        if (autopilot_ && autopilot_->AfterFrame(wallMs, cpuMs)) break;
        if (Device::QuitRequested()) break;
    }
    if (renderer_ && !options_.screenshotFile.empty() && !renderer_->SaveScreenshot(options_.screenshotFile)) return 1;
    if (autopilot_) return autopilot_->Finish();
    return 0;
}

int GameApp::RunWindowed() {
    windowed_ = {std::chrono::steady_clock::now(), 0, false};
#ifdef __EMSCRIPTEN__
    // In the browser the page's frame callback calls each frame; this call returns at once, and the program
    // (this object included, see main.cpp) lives on between frames.
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto* app = static_cast<GameApp*>(self);
            if (app->WindowedFrame()) return;
            emscripten_cancel_main_loop();
            app->EndWindowed();
            app->Shutdown();  // everything saved, as a desktop quit
        },
        this, 0, 0);
    return 0;
#else
    while (WindowedFrame()) {
    }
    return EndWindowed();
#endif
}

bool GameApp::WindowedFrame() {
    if (windowed_.done || Device::QuitRequested() || (options_.frames >= 0 && windowed_.frame >= options_.frames))
        return false;
    Input::BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) Device::Quit();
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) OnFocusLost();
        // A browser tab hidden (the phone's app switch) is the web's going to the background.
        if (e.type == SDL_APP_WILLENTERBACKGROUND || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_HIDDEN)) {
            OnFocusLost();
            SaveStore::Get().Checkpoint();
        }
        if (renderer_ && renderer_->ProcessEvent(e)) continue;
        Input::HandleEvent(e);
    }
    const auto now = std::chrono::steady_clock::now();
    const double wall0 = Clocks::WallSeconds(), cpu0 = Clocks::ThreadCpuSeconds();
    ProgramFrame(std::chrono::duration<double>(now - windowed_.last).count());
    windowed_.last = now;
    if (windowed_.frame == 0) NoteFirstFrame();
    if (autopilot_) {
        const double cpuMs = (Clocks::ThreadCpuSeconds() - cpu0) * 1000.0;
        const double wallMs = (Clocks::WallSeconds() - wall0) * 1000.0;
        if (autopilot_->AfterFrame(wallMs, cpuMs)) windowed_.done = true;
    }
    ++windowed_.frame;
    return true;
}

int GameApp::EndWindowed() {
    if (renderer_ && !options_.screenshotFile.empty() && !renderer_->SaveScreenshot(options_.screenshotFile)) return 1;
    if (autopilot_) return autopilot_->Finish();
    return 0;
}

void GameApp::NoteFirstFrame() {
    const double wallMs = (Clocks::WallSeconds() - startWall_) * 1000.0;
    const double cpuMs = (Clocks::ProcessCpuSeconds() - startCpu_) * 1000.0;
    startUp_ = StartUp{wallMs, cpuMs};
    if (autopilot_) autopilot_->SetStartUp(wallMs, cpuMs);
    LogInfo("start-up to the end of the first frame: {:.1f} ms of wall time, {:.1f} ms of CPU", wallMs, cpuMs);
}

void GameApp::OnFocusLost() {
    // A run pauses when the player looks away, through the pause button so its panel shows.
    if (RunHud::instance && StageController::instance && !StageController::instance->isPause)
        RunHud::instance->PauseButton();
}

void GameApp::Shutdown() {
    Engine::Shutdown();
    StageController::startClock = 0;
    PlayerController::godMode = false;
    Loader::Shutdown();
    // Class-wide game state back to a fresh start, so a second game in the same process (tests) plays as
    // the first would.
    RunSeams::Reset();
    MonsterSeams::Reset();
    SetRunSeed(std::nullopt);
    ObjectPool::Clear();
    DataManager::Clear();
    EventSystem::Reset();
    Input::Reset();
    Device::ClearQuit();
    ItemSelectManager::startingAbilityRunes.clear();
    autopilot_.reset();
    ads_.reset();
    audio_.reset();
    if (renderer_) renderer_->Close();
    renderer_.reset();
    // A read-only save folder was said once at the start; the settings file there cannot be written either.
    if (settingsOpen_ && !SaveStore::Get().IsReadOnly()) DeviceSettings::Get().Save();
    settingsOpen_ = false;
    SaveStore::Get().Close();
    folderLock_.Release();
    if (sdlUp_) SDL_Quit();
    sdlUp_ = false;
}
