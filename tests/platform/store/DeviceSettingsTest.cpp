// The device's stored settings: typed values that persist only through an explicit Save, and a damaged file
// that is moved aside instead of stopping the game.

#include "platform/store/DeviceSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

namespace fs = std::filesystem;

namespace {

// Exercises the settings store by writing values, saving, and calling Open again on the same
// folder, which replaces what is in memory with what the file holds. Reopening thus stands in for
// a restart. The store is a single shared object, so the fixture opens it on a new temporary
// folder for each test to start without earlier values. Floats are compared by their bits, since
// NaN never equals itself and -0.0 equals 0.0.
uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

class DeviceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(settings.Open(dir.path())); }
    TempDir dir{"arrowstorm-settings"};
    DeviceSettings& settings = DeviceSettings::Get();
};

}  // namespace

TEST_F(DeviceSettingsTest, SavedValuesReadBackExactlyAfterReopening) {
    const float floats[] = {-80.0f, 0.1f, -0.0f, std::numeric_limits<float>::quiet_NaN(),
                            -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min()};
    for (size_t i = 0; i < std::size(floats); ++i) settings.SetFloat("f" + std::to_string(i), floats[i]);
    settings.SetInt("bgm_volume_toggle", 0);
    settings.SetInt("min", std::numeric_limits<int32_t>::min());
    settings.SetString("name", "궁수 \"A\"\n");
    ASSERT_TRUE(settings.Save());
    ASSERT_TRUE(settings.Open(dir.path()));

    // The default 5.0 is not among the saved values, so a lost key cannot pass for a stored one.
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(Bits(settings.GetFloat("f" + std::to_string(i), 5.0f)), Bits(floats[i])) << i;
    // The default differs from the saved 0, which shows that a stored zero is not mistaken for an
    // absent key.
    EXPECT_EQ(settings.GetInt("bgm_volume_toggle", 1), 0);
    EXPECT_EQ(settings.GetInt("min", 1), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(settings.GetString("name"), "궁수 \"A\"\n");
}

TEST_F(DeviceSettingsTest, DefaultsForAbsentKeysOtherKindsAndOtherCase) {
    settings.SetFloat("bgm_volume", -10.0f);
    EXPECT_EQ(settings.GetFloat("sfx_volume", 1.0f), 1.0f);
    EXPECT_EQ(settings.GetInt("bgm_volume", 1), 1);  // a float is not read as an int
    EXPECT_EQ(settings.GetString("bgm_volume", "x"), "x");
    EXPECT_FALSE(settings.HasKey("BGM_VOLUME"));
    EXPECT_EQ(settings.GetFloat("bgm_volume", 1.0f), -10.0f);
}

TEST_F(DeviceSettingsTest, OnlySaveMakesChangesLast) {
    settings.SetInt("sfx_volume_toggle", 0);
    settings.SetInt("kept", 1);
    ASSERT_TRUE(settings.Save());
    // The three kinds of change, overwriting, deleting and adding, are left unsaved and must all
    // vanish on reopening.
    settings.SetInt("sfx_volume_toggle", 1);
    settings.DeleteKey("kept");
    settings.SetFloat("unsaved", 2.0f);
    ASSERT_TRUE(settings.Open(dir.path()));  // as if the app had been killed here
    EXPECT_EQ(settings.GetInt("sfx_volume_toggle", 7), 0);
    EXPECT_TRUE(settings.HasKey("kept"));
    EXPECT_FALSE(settings.HasKey("unsaved"));

    // The same deletion followed by Save does last.
    settings.DeleteKey("kept");
    ASSERT_TRUE(settings.Save());
    ASSERT_TRUE(settings.Open(dir.path()));
    EXPECT_FALSE(settings.HasKey("kept"));
}

TEST_F(DeviceSettingsTest, DamagedFileIsMovedAsideAndDefaultsUsed) {
    { std::ofstream(settings.Path()) << "{\"format\": 1, \"values\": {\"bgm_vol"; }
    // The text breaks off inside a key and cannot be parsed, yet Open still succeeds, with no
    // values.
    ASSERT_TRUE(settings.Open(dir.path()));
    EXPECT_FALSE(settings.HasKey("bgm_volume"));
    int moved = 0;
    // Counts names that begin with this prefix; rfind with position 0 matches only at the start.
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("device_settings.json.corrupt-", 0) == 0) ++moved;
    EXPECT_EQ(moved, 1);

    // The store stays usable after the damage: a new file is written at the usual path and read
    // back.
    settings.SetFloat("bgm_volume", -3.0f);
    ASSERT_TRUE(settings.Save());
    ASSERT_TRUE(settings.Open(dir.path()));
    EXPECT_EQ(settings.GetFloat("bgm_volume", 0.0f), -3.0f);
}

TEST_F(DeviceSettingsTest, OddEntriesAreDroppedAndTheRestKept) {
    {
        // The text is valid JSON, so only single entries are at fault, and the file as a whole is
        // accepted.
        std::ofstream(settings.Path()) << R"({"format": 1, "values": {
            "bgm_volume": {"float": -6.5}, "big": {"int": 99999999999}, "odd": {"colour": 1},
            "sfx_volume_toggle": {"int": 0}, "both": {"int": 1, "text": "x"}}})";
    }
    ASSERT_TRUE(settings.Open(dir.path()));
    EXPECT_EQ(settings.GetFloat("bgm_volume", 0.0f), -6.5f);
    EXPECT_EQ(settings.GetInt("sfx_volume_toggle", 1), 0);
    // The number exceeds the 32-bit maximum of 2147483647, the next entry has an unknown kind, and
    // the last names two kinds at once. Each is dropped rather than clamped or guessed.
    EXPECT_FALSE(settings.HasKey("big"));
    EXPECT_FALSE(settings.HasKey("odd"));
    EXPECT_FALSE(settings.HasKey("both"));
}

// Stands outside the fixture, whose SetUp insists that Open succeeds.
TEST(DeviceSettingsFolderTest, UnusableFolderKeepsValuesInMemoryAndSaveFails) {
    TempDir dir{"arrowstorm-settings"};
    std::ofstream(dir.path() + "/plain-file").close();
    DeviceSettings& settings = DeviceSettings::Get();
    // A plain file sits where a parent folder is needed, so the folder cannot be created. Open
    // reports that, but setting and reading values still work for the session.
    EXPECT_FALSE(settings.Open(dir.path() + "/plain-file/prefs"));
    settings.SetInt("bgm_volume_toggle", 0);
    EXPECT_EQ(settings.GetInt("bgm_volume_toggle", 1), 0);
    EXPECT_FALSE(settings.Save());
}
