// The game's floors: every folder of src/ beside the engine is a floor with a README that says what it is
// for and which floors it stands on; the game's includes reach only the floor itself, the floors it names
// and the engine; the floors stand on each other without a circle. A planted upward include shows that the
// check would catch one.

#include "support/FolderReadmes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
const fs::path kSrc = fs::path(ARROWSTORM_SOURCE_DIR) / "src";
const std::string kEngine = "platform";

using Floors = FolderDepends;  // floor -> the floors its README names

Floors ReadFloors() { return ReadDependsOn(kSrc, kEngine); }

struct Include {
    std::string file;    // relative to src/
    std::string target;  // as written
};

std::vector<Include> GameIncludes() {
    std::vector<Include> out;
    const std::regex include("#include \"([^\"]+)\"");
    for (const auto& e : fs::recursive_directory_iterator(kSrc)) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), kSrc);
        const std::string ext = rel.extension().string();
        if (*rel.begin() == kEngine || (ext != ".h" && ext != ".cpp")) continue;
        const std::string text = ReadText(e.path());
        for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it)
            out.push_back({rel.generic_string(), (*it)[1].str()});
    }
    return out;
}

// Every include that leaves its floor for one the floor does not stand on, or that names no file: one line
// each.
std::vector<std::string> Problems(const Floors& floors, const std::vector<Include>& includes) {
    std::vector<std::string> problems;
    for (const Include& inc : includes) {
        const std::string from = inc.file.substr(0, inc.file.find('/'));
        const size_t slash = inc.target.find('/');
        if (slash == std::string::npos) {
            // Beside the including file: its own floor.
            if (!fs::exists(kSrc / fs::path(inc.file).parent_path() / inc.target))
                problems.push_back(inc.file + " includes " + inc.target + ", which is not beside it");
            continue;
        }
        const std::string to = inc.target.substr(0, slash);
        if (!fs::exists(kSrc / inc.target)) {
            problems.push_back(inc.file + " includes " + inc.target + ", which is not in src/");
            continue;
        }
        const auto f = floors.find(from);
        if (to != from && (f == floors.end() || !f->second.count(to)))
            problems.push_back(inc.file + " includes " + inc.target + ", but " + from + " does not stand on " + to);
    }
    return problems;
}

}  // namespace

TEST(FloorsTest, EveryFloorSaysWhatItIsForAndWhatItStandsOn) {
    const Floors floors = ReadFloors();
    EXPECT_GE(floors.size(), 8u);
    for (const auto& [floor, deps] : floors) {
        const std::string readme = ReadText(kSrc / floor / "README.md");
        EXPECT_EQ(readme.rfind("# " + floor + " — ", 0), 0u) << floor << "/README.md must open with what the floor is for";
        EXPECT_NE(readme.find("Depends on: "), std::string::npos) << floor;
        for (const std::string& d : deps)
            EXPECT_TRUE(d == kEngine || floors.count(d)) << floor << " names an unknown floor " << d;
    }
    int loose = 0;
    for (const auto& e : fs::directory_iterator(kSrc)) loose += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(loose, 0) << "files belong in a floor";
}

TEST(FloorsTest, IncludesReachOnlyTheFloorItselfOrTheFloorsBelowIt) {
    const auto problems = Problems(ReadFloors(), GameIncludes());
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

TEST(FloorsTest, TheFloorsStandOnEachOtherWithoutACircle) {
    EXPECT_EQ(DependsOnCircle(ReadFloors()), "");
}

TEST(FloorsTest, AnIncludeRunningUpIsCaughtAndTheCircleItWouldNeedToo) {
    // The progress data reaching for the program: the include is refused, and naming the program among the
    // floors it stands on would close a circle.
    Floors floors = ReadFloors();
    std::vector<Include> planted = GameIncludes();
    planted.push_back({"equipment/DataManager.cpp", "app/GameApp.h"});
    const auto problems = Problems(floors, planted);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "equipment/DataManager.cpp includes app/GameApp.h, but equipment does not stand on app");

    floors["equipment"].insert("app");
    EXPECT_NE(DependsOnCircle(floors), "");
}
