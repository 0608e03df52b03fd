// The engine's rooms: every file of src/platform lives in a room, each room says what it is for and which
// rooms it stands on, includes only reach downwards (no cycle), and no file names a picture of the game.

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

namespace fs = std::filesystem;

namespace {
// The root comes from a compile-time definition, so the tests find the sources whatever directory
// they are started from.
const fs::path kPlatform = fs::path(ARROWSTORM_SOURCE_DIR) / "src" / "platform";

// room -> the rooms its README says it may include.
FolderDepends Rooms() { return ReadDependsOn(kPlatform, ""); }
}  // namespace

TEST(RoomsTest, EveryRoomSaysWhatItIsForAndWhatItStandsOn) {
    const auto rooms = Rooms();
    // Without a minimum count, an empty result would let the loop below pass without checking
    // anything.
    EXPECT_GE(rooms.size(), 8u);
    for (const auto& [room, deps] : rooms) {
        const std::string readme = ReadText(kPlatform / room / "README.md");
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(readme.rfind("# " + room + " — ", 0), 0u) << room << "/README.md must open with what the room is for";
        EXPECT_NE(readme.find("Depends on: "), std::string::npos) << room;
        for (const std::string& d : deps) EXPECT_TRUE(rooms.count(d)) << room << " names an unknown room " << d;
    }
    int loose = 0;
    for (const auto& e : fs::directory_iterator(kPlatform)) loose += e.is_regular_file() ? 1 : 0;
    EXPECT_LE(loose, 3) << "files belong in a room";
}

TEST(RoomsTest, IncludesReachOnlyTheRoomItselfOrTheRoomsBelowIt) {
    const auto rooms = Rooms();
    // Only quoted includes match; system headers in angle brackets are left out.
    const std::regex include("#include \"([^\"]+)\"");
    for (const auto& e : fs::recursive_directory_iterator(kPlatform)) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), kPlatform);
        // A path with a single component lies directly in the platform folder and has no room to
        // check against.
        if (rel.begin() == rel.end() || std::next(rel.begin()) == rel.end()) continue;
        const std::string room = rel.begin()->string();
        const std::string text = ReadText(e.path());
        // The iterator refers into text, so the string has to be a named local that outlives the
        // loop.
        for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
            const std::string target = (*it)[1].str();
            const size_t slash = target.find('/');
            // A failed ASSERT leaves the test here, so the split below always has a slash:
            // "core/GameObject.h" yields the room "core".
            ASSERT_NE(slash, std::string::npos) << rel << " includes \"" << target << "\" without its room";
            const std::string to = target.substr(0, slash);
            // A room may include itself without listing itself. For another target, at() throws if
            // the including folder has no entry in the map.
            EXPECT_TRUE(to == room || rooms.at(room).count(to))
                << rel << " includes " << target << ", but " << room << " does not stand on " << to;
            EXPECT_TRUE(fs::exists(kPlatform / target)) << rel << " includes " << target << ", which is not in the engine";
        }
    }
}

// The include check alone would accept two rooms that list each other, so the declared graph is
// checked separately; an empty string means no cycle was found.
TEST(RoomsTest, TheRoomsStandOnEachOtherWithoutACycle) {
    const std::string circle = DependsOnCircle(Rooms());
    EXPECT_EQ(circle, "") << "a cycle through " << circle;
}

TEST(RoomsTest, TheEngineNamesNoPictureOfTheGame) {
    for (const auto& e : fs::recursive_directory_iterator(kPlatform)) {
        if (!e.is_regular_file()) continue;
        const std::string text = ReadText(e.path());
        // The opening quote is part of the search, so this catches literals that begin with
        // Images/, in any file type including the READMEs.
        EXPECT_EQ(text.find("\"Images/"), std::string::npos) << e.path().filename() << " names a picture path";
    }
}
