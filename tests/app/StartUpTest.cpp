// Starting the program on what it cannot work with: data it rejects, a save folder it cannot write, options
// that make no sense. Each ends (or goes on) with one clear message.

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "platform/core/Assets.h"
#include "platform/store/FolderLock.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ShippedRunItems.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void CopyShippedData(const std::string& to) {
    for (const auto& f : std::filesystem::directory_iterator(ARROWSTORM_SOURCE_DATA_DIR))
        std::filesystem::copy(f.path(), to + "/" + f.path().filename().string());
}

struct Started {
    int code = 0;
    std::string said;  // what it wrote on standard error
};

// Plays five headless frames with `o` on a fresh save folder and hands back the exit status and the message.
Started StartHeadless(AppOptions o) {
    TempDir saves("arrowstorm-saves");
    o.headless = true;
    o.frames = 5;
    o.saveDir = saves.path();
    testing::internal::CaptureStderr();
    Started out;
    {
        GameApp app(o);
        out.code = app.Run();
    }
    out.said = testing::internal::GetCapturedStderr();
    return out;
}

TEST(StartUp, DataTheCheckRejectsStopsTheGameWithFileAndEntry) {
    TempDir data("arrowstorm-data");
    CopyShippedData(data.path());
    auto doc = nlohmann::ordered_json::parse(std::ifstream(data.path() + "/dungeons.json"));
    doc["dungeons"][2]["maxMoney"] = 4e9;
    std::ofstream(data.path() + "/dungeons.json", std::ios::trunc) << doc.dump(2);

    AppOptions o;
    o.dataDir = data.path();
    const auto [code, err] = StartHeadless(o);
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("dungeons.json, dungeons[2]"), std::string::npos) << err;
    EXPECT_NE(err.find("\"maxMoney\" 값 4000000000"), std::string::npos) << err;
    Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
}

// The dungeons are the data's: --dungeon reaches a sixth dungeon that the data adds, and one past the last
// is refused with the range the data gives.
TEST(StartUp, DungeonTakesTheDungeonsTheDataHas) {
    TempDir data("arrowstorm-data");
    CopyShippedData(data.path());
    auto doc = nlohmann::ordered_json::parse(std::ifstream(data.path() + "/dungeons.json"));
    // One past the shipped dungeons, however many the data ships.
    const int added = static_cast<int>(doc["dungeons"].size());
    auto sixth = doc["dungeons"][0];
    sixth["stageId"] = added;
    sixth["stageText"] = "여섯째 던전";
    doc["dungeons"].push_back(sixth);
    std::ofstream(data.path() + "/dungeons.json", std::ios::trunc) << doc.dump(2);
    struct Case {
        int dungeon;
        int code;
        std::string said;
    };
    const std::string past = std::to_string(added + 1);
    for (const Case& c : {Case{added, 0, ""},
                          Case{added + 1, 2, "--dungeon " + past + ": 던전은 0에서 " + std::to_string(added) + "까지 있습니다"}}) {
        AppOptions o;
        o.dungeon = c.dungeon;
        o.dataDir = data.path();
        const auto [code, err] = StartHeadless(o);
        EXPECT_EQ(code, c.code) << c.dungeon << ": " << err;
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
    }
    Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
}

// So are the ability runes: --rune takes the largest id that data/RunItems.json holds, and refuses one
// past it with the file that lacks it.
TEST(StartUp, RuneTakesTheRunesTheDataHas) {
    const int largest = ShippedRunItems::Read().LargestAbilityId();
    const std::string past = std::to_string(largest + 1);
    struct Case {
        int rune;
        int code;
        std::string said;
    };
    for (const Case& c : {Case{largest, 0, ""},
                          Case{largest + 1, 2, "--rune " + past + ": 능력 룬 id " + past + "이(가) RunItems.json에 없습니다"}}) {
        AppOptions o;
        o.runes = {c.rune};
        o.dataDir = ARROWSTORM_SOURCE_DATA_DIR;
        const auto [code, err] = StartHeadless(o);
        EXPECT_EQ(code, c.code) << c.rune << ": " << err;
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
    }
}

// Started with no display, the game used to fall back to SDL's invisible "offscreen" window and run on
// forever with nothing on screen. It says that no display was found, suggests --headless and stops.
TEST(StartUp, NoDisplayIsSaidAndTheGameStops) {
    TempDir saves("arrowstorm-saves");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");  // the test runner picks the dummy driver; a player's start picks none
    AppOptions o;
    o.frames = 30;  // were a window opened, it would end after these
    o.saveDir = saves.path();
    testing::internal::CaptureStderr();
    int code = 0;
    {
        GameApp app(o);
        code = app.Run();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(code, 0);
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    EXPECT_NE(err.find("디스플레이"), std::string::npos) << err;
}

// Equipment tiers run 0 (Trash) to 4 (Legend); "--kit 5" was accepted and gave a run without equipment.
TEST(StartUp, KitTakesOnlyTiersTheCatalogueHas) {
    const auto parse = [](std::vector<std::string> args, AppOptions& o) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const auto code = ParseAppOptions(static_cast<int>(argv.size()), argv.data(), o);
        testing::internal::GetCapturedStdout();
        return std::make_pair(code, testing::internal::GetCapturedStderr());
    };
    AppOptions o;
    EXPECT_FALSE(parse({"arrowstorm", "--kit", "4"}, o).first);
    EXPECT_EQ(o.kitRank, 4);
    const auto [code, err] = parse({"arrowstorm", "--kit", "5"}, o);
    ASSERT_TRUE(code);
    EXPECT_NE(*code, 0);
    EXPECT_NE(err.find("--kit"), std::string::npos) << err;
}

}  // namespace

// Two games on one save folder read each other's saves at moments that depend on how fast each runs: two
// campaigns of the same seed played side by side on the default folder gave different reports. A second
// game on a folder in use says so and stops; once the first has ended the folder is free again.
TEST(StartUp, ASecondGameOnASaveFolderInUseSaysSoAndStops) {
    TempDir saves("arrowstorm-saves");
    AppOptions o;
    o.headless = true;
    o.frames = 1;
    o.saveDir = saves.path();
    const auto start = [&] {
        GameApp app(o);
        return app.Run();
    };
    {
        FolderLock first;
        ASSERT_EQ(first.Acquire(saves.path()), FolderLock::Result::Held);
        testing::internal::CaptureStderr();
        const int code = start();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1);
        EXPECT_NE(err.find("이미 실행 중인 다른 게임이 쓰고 있어"), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(saves.path() + "/arrowstorm.db")) << "the second game opened the save";
    }
    EXPECT_EQ(start(), 0);
    FolderLock after;
    EXPECT_EQ(after.Acquire(saves.path()), FolderLock::Result::Held) << "the game kept the folder after it ended";
}
