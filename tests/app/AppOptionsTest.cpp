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

TEST(AppOptionsTest, ARuneOutsideOneToTwentyFourIsRefused) {
    // 0 and 25 sit just past the two ends of the range; "fire" is no number at all.
    for (const char* bad : {"0", "25", "fire"}) {
        AppOptions o;
        testing::internal::CaptureStderr();
        const auto code = Parse({"--rune", bad}, o);
        // Ends the capture before the ASSERT can leave the test.
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(code.has_value()) << bad;
        EXPECT_NE(*code, 0) << bad;
    }
}
