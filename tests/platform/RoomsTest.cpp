// The engine's rooms: every file of src/platform lives in a room, each room says what it is for and which
// rooms it stands on, includes only reach downwards (no cycle), and no file names a picture of the game.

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
// The tests read the source tree through this path while they run, so the sources must still lie
// there at run time and not only at build time.
const fs::path kPlatform = fs::path(ARROWSTORM_SOURCE_DIR) / "src" / "platform";

// A file that cannot be opened gives an empty string and no error, so a room without a README
// shows up as a failed text check.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// room -> the rooms its README says it may include.
std::map<std::string, std::set<std::string>> Rooms() {
    std::map<std::string, std::set<std::string>> rooms;
    for (const auto& e : fs::directory_iterator(kPlatform)) {
        if (!e.is_directory()) continue;
        const std::string room = e.path().filename().string();
        // The entry is made before the README is read, so a room that names no dependencies is
        // still in the map with an empty set. The later calls of rooms.at() rely on that.
        std::set<std::string>& deps = rooms[room];
        const std::string readme = Read(e.path() / "README.md");
        std::smatch m;
        // The list ends at the first character that is not a lowercase letter, a comma or a space,
        // such as a full stop or the line's end. Only the first match in the README counts.
        if (!std::regex_search(readme, m, std::regex("Depends on: ([a-z, ]+)"))) continue;
        std::stringstream list(m[1].str());
        std::string dep;
        while (std::getline(list, dep, ',')) {
            // Only leading spaces are cut, so a name must be followed directly by its comma or the
            // end of the list. A piece made of spaces alone becomes empty and is skipped.
            dep.erase(0, dep.find_first_not_of(' '));
            if (!dep.empty() && dep != "nothing") deps.insert(dep);
        }
    }
    return rooms;
}
}  // namespace

TEST(RoomsTest, EveryRoomSaysWhatItIsForAndWhatItStandsOn) {
    const auto rooms = Rooms();
    EXPECT_GE(rooms.size(), 8u);
    for (const auto& [room, deps] : rooms) {
        const std::string readme = Read(kPlatform / room / "README.md");
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // starts-with check.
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
    const std::regex include("#include \"([^\"]+)\"");
    for (const auto& e : fs::recursive_directory_iterator(kPlatform)) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), kPlatform);
        // A path of a single part lies directly in src/platform and belongs to no room, so it has
        // no rule to keep.
        if (rel.begin() == rel.end() || std::next(rel.begin()) == rel.end()) continue;
        const std::string room = rel.begin()->string();
        const std::string text = Read(e.path());
        // The iterator points into text and include, so both must be named objects that outlive
        // the loop.
        for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
            const std::string target = (*it)[1].str();
            const size_t slash = target.find('/');
            ASSERT_NE(slash, std::string::npos) << rel << " includes \"" << target << "\" without its room";
            const std::string to = target.substr(0, slash);
            // Only rooms listed directly count: if a stands on b and b on c, a must still list c
            // before it may include from it.
            EXPECT_TRUE(to == room || rooms.at(room).count(to))
                << rel << " includes " << target << ", but " << room << " does not stand on " << to;
            EXPECT_TRUE(fs::exists(kPlatform / target)) << rel << " includes " << target << ", which is not in the engine";
        }
    }
}

TEST(RoomsTest, TheRoomsStandOnEachOtherWithoutACycle) {
    const auto rooms = Rooms();
    std::map<std::string, int> state;  // 1 visiting, 2 done
    std::function<bool(const std::string&)> acyclic = [&](const std::string& r) {
        if (state[r] == 2) return true;
        // A room met again while it is still being visited lies on the current path, so the path
        // has closed into a cycle. A room left in this state also fails each later room that leads
        // to it.
        if (state[r] == 1) return false;
        state[r] = 1;
        for (const std::string& d : rooms.at(r))
            if (rooms.count(d) && !acyclic(d)) return false;
        state[r] = 2;
        return true;
    };
    for (const auto& [room, deps] : rooms) EXPECT_TRUE(acyclic(room)) << "a cycle through " << room;
}

TEST(RoomsTest, TheEngineNamesNoPictureOfTheGame) {
    for (const auto& e : fs::recursive_directory_iterator(kPlatform)) {
        if (!e.is_regular_file()) continue;
        const std::string text = Read(e.path());
        // The opening quote is part of the search, so only text that begins a quoted string with
        // this folder is caught.
        EXPECT_EQ(text.find("\"Images/"), std::string::npos) << e.path().filename() << " names a picture path";
    }
}
