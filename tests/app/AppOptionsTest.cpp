// The command line: the ability runes a run starts with.

#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// `args` is a copy, so the program name can go in front as argv[0]. The pointers are taken after
// that insert, because it may move the strings, and they stay valid only while `args` lives.
std::optional<int> Parse(std::vector<std::string> args, AppOptions& out) {
    args.insert(args.begin(), "arrowstorm");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ParseAppOptions(static_cast<int>(argv.size()), argv.data(), out);
}
}  // namespace

TEST(AppOptionsTest, RuneIsRepeatableAndEachMentionIsACopy) {
    AppOptions o;
    EXPECT_FALSE(Parse({"--headless", "--rune", "8", "--rune", "8", "--rune", "24"}, o).has_value());
    EXPECT_EQ(o.runes, (std::vector<int>{8, 8, 24}));
    AppOptions none;
    EXPECT_FALSE(Parse({"--headless"}, none).has_value());
    EXPECT_TRUE(none.runes.empty());
}

// A rune is a positive id; whether the data holds it is asked once the data is read (StartUp).
TEST(AppOptionsTest, ARuneThatIsNoPositiveIdIsRefused) {
    for (const char* bad : {"0", "-3", "fire"}) {
        AppOptions o;
        testing::internal::CaptureStderr();
        const auto code = Parse({"--rune", bad}, o);
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(code.has_value()) << bad;
        EXPECT_NE(*code, 0) << bad;
    }
}

// Every option is checked for what it can mean: NaN passed the range checks (a run that never ended), an
// empty seed, an unknown screen or log level started anyway. A bad option is one line with its reason and
// exit status 2; help and version still exit 0.
TEST(AppOptionsTest, EveryBadOptionIsOneLineAndStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;  // part of the line; empty for a good command line
    };
    const Case cases[] = {
        {{"--speed", "nan"}, "'nan' is not a number from 0.1 to 10"},
        {{"--speed", "1e-30"}, "'1e-30' is not a number from 0.1 to 10"},
        {{"--speed", "1e30"}, "'1e30' is not a number"},
        {{"--speed", "inf"}, "'inf' is not a number"},
        {{"--from", "nan"}, "'nan' is not a number from 0 to 3600"},
        {{"--from", "-1"}, "'-1' is not a number from 0 to 3600"},
        {{"--seed", ""}, "'' is not a seed"},
        {{"--seed", "-1"}, "'-1' is not a seed"},
        {{"--seed", "4294967296"}, "is not a seed"},
        {{"--seed", "7x"}, "'7x' is not a seed"},
        {{"--screen", "nosuch"}, "--screen: nosuch not in"},
        {{"--log-level", "loud"}, "--log-level: loud not in"},
        {{"--frames", "-1"}, "--frames"},
        {{"--dungeon", "-1"}, "--dungeon"},
        {{"--rune", "0"}, "'0' is not an ability rune id (a whole number from 1)"},  // past the last dungeon is refused once the data is read (StartUp)
        {{"--report", ""}, "--report: an empty name"},
        {{"--screenshot", ""}, "--screenshot: an empty name"},
        {{"--data-dir", "/nonexistent-arrowstorm-data"}, "--data-dir"},
        {{"--save-dir", "/dev/null"}, "'/dev/null' is not a folder"},
        {{"--autopilot", "--script", "s.txt"}, "excludes"},
        {{"--nosuch"}, "--nosuch"},
        {{"--speed", "2", "--from", "600", "--seed", "4294967295", "--screen", "shop", "--log-level", "warn"}, ""},
        {{"--help"}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "--headless");
        AppOptions o;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const auto code = Parse(args, o);
        const std::string err = testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        const std::string what = c.args.empty() ? "" : c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : "");
        if (std::string(c.reason).empty()) {
            EXPECT_TRUE(!code || *code == 0) << what;
            EXPECT_EQ(err, "") << what;
            continue;
        }
        ASSERT_TRUE(code.has_value()) << what << " was accepted";
        EXPECT_EQ(*code, 2) << what;
        EXPECT_NE(err.find(c.reason), std::string::npos) << what << " -> " << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << what << ": one line -> " << err;
    }
}
