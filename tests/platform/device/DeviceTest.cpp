// Device services: the local tick clock, the stored date form, reachability and opening addresses.
//
// Time zones are given as POSIX TZ rules ("KST-9", "EST5EDT,M3.2.0,M11.1.0"), which need no zone database on
// the machine.

#include "platform/device/Device.h"
#include "support/ZoneScope.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Checks the device layer's clock, the 64-bit stored form of local times, the reachability switch,
// the address filter and the quit flag. Local time depends on the TZ variable, so the clock and
// date tests set it through a scope object before asking for a conversion. Clock override, clock
// shift, reachability and the quit flag are process-wide, and the tests put them back before they
// end. Ticks are counted from the start of year 1, and a stored value holds UTC ticks in its low
// bits with the kind of time in the top two.
constexpr int64_t kHour = 3600 * Device::kTicksPerSecond;
constexpr int64_t kMinute = 60 * Device::kTicksPerSecond;
// 2001-01-01 00:00 UTC: 365 days a year for 2000 years plus 485 leap days, in ticks.
constexpr int64_t k2001 = 631'139'040'000'000'000;
// Of the 2000 years, 500 divide by four; minus 20 centuries plus 5 that divide by 400 gives the
// 485 leap days.
static_assert(k2001 == (2000LL * 365 + 485) * Device::kTicksPerDay);
// Local midnight, 2024-03-10 and 2024-11-03 (the US clock changes), as ticks.
constexpr int64_t k20240310 = 638'456'256'000'000'000;
// This is 238 days after the date above, 238 * 864'000'000'000 ticks. The difference between two
// local midnights ignores the hour that the clocks shift in between.
constexpr int64_t k20241103 = 638'661'888'000'000'000;


}  // namespace

TEST(DeviceClockTest, LocalTicksAreUtcTicksPlusTheZoneOffset) {
    struct Case {
        // POSIX rules count hours west of Greenwich, so "KST-9" lies nine hours ahead of UTC and
        // "EST5" five behind.
        const char* tz;
        int64_t utc;
        int64_t local;
    } cases[] = {
        {"UTC0", k2001, k2001},
        {"KST-9", k2001, k2001 + 9 * kHour},
        {"EST5EDT,M3.2.0,M11.1.0", k2001, k2001 - 5 * kHour},                                      // winter
        {"EST5EDT,M3.2.0,M11.1.0", k2001 + 181 * Device::kTicksPerDay, k2001 + 181 * Device::kTicksPerDay - 4 * kHour},  // 2001-07-01
        {"KST-9", 0, 9 * kHour},                                                                   // year 1
    };
    for (const Case& c : cases) {
        ZoneScope zone(c.tz);
        EXPECT_EQ(Device::LocalTicksFromUtc(c.utc), c.local) << c.tz;
    }
}

TEST(DeviceClockTest, NowFollowsTheSystemClockUnlessOverridden) {
    ZoneScope zone("KST-9");
    // std::time drops the fraction of a second and the two clocks are read one after the other, so
    // the check allows two seconds.
    int64_t fromTime = static_cast<int64_t>(std::time(nullptr)) * Device::kTicksPerSecond + Device::kUnixEpochTicks;
    EXPECT_NEAR(static_cast<double>(Device::UtcNowTicks() - fromTime), 0.0, 2.0 * Device::kTicksPerSecond);
    EXPECT_NEAR(static_cast<double>(Device::NowTicks() - (Device::UtcNowTicks() + 9 * kHour)), 0.0,
                1.0 * Device::kTicksPerSecond);

    // The override is a local time and comes back as given, without the nine hours of the zone.
    Device::SetClockOverride(k2001 + 123);
    EXPECT_EQ(Device::NowTicks(), k2001 + 123);
    Device::SetClockOverride(std::nullopt);
    EXPECT_GT(Device::NowTicks(), k2001 + 20 * 365 * Device::kTicksPerDay);
}

TEST(DeviceClockTest, AShiftMovesBothClocksAndTheOverrideUntilShiftedBack) {
    ZoneScope zone("KST-9");
    const int64_t before = Device::UtcNowTicks();
    Device::ShiftClock(3 * kHour);
    Device::ShiftClock(-kHour);  // shifts add up
    // Three hours forward and one back leave two. The same shift is added to the override further
    // down, which therefore reads k2001 + 2 hours.
    EXPECT_NEAR(static_cast<double>(Device::UtcNowTicks() - before - 2 * kHour), 0.0, 2.0 * Device::kTicksPerSecond);
    EXPECT_NEAR(static_cast<double>(Device::NowTicks() - (Device::UtcNowTicks() + 9 * kHour)), 0.0,
                1.0 * Device::kTicksPerSecond);
    Device::SetClockOverride(k2001);
    EXPECT_EQ(Device::NowTicks(), k2001 + 2 * kHour);
    Device::SetClockOverride(std::nullopt);
    // The shift outlives the test, so it is undone here by its own negative; otherwise later tests
    // would read a moved clock.
    Device::ShiftClock(-Device::ClockShift());
    EXPECT_EQ(Device::ClockShift(), 0);
}

// Shifts without end (a script's thousand clock moves) overflowed the tick count; the total now stops at the
// clock's own range either way.
TEST(DeviceClockTest, ShiftsAddUpNoFurtherThanTheClocksRange) {
    for (int i = 0; i < 4; ++i) Device::ShiftClock(Device::kMaxTicks);
    EXPECT_EQ(Device::ClockShift(), Device::kMaxTicks);
    EXPECT_GT(Device::UtcNowTicks(), Device::kMaxTicks);  // past year 9999, but a number
    for (int i = 0; i < 9; ++i) Device::ShiftClock(-Device::kMaxTicks);
    EXPECT_EQ(Device::ClockShift(), -Device::kMaxTicks);
    Device::ShiftClock(-Device::ClockShift());
    EXPECT_EQ(Device::ClockShift(), 0);
}

// Taking off INT64_MAX and then 1 subtracts 2^63 without needing a literal that does not fit, and
// that leaves the ticks in place with the top bit set.
TEST(DeviceDateFormTest, MatchesTheKnownLocalDateForm) {
    // Local kind is the top bit over the UTC ticks, so 2001-01-01 00:00 UTC reads -8592232996854775808 in
    // every zone, and the text is negative.
    constexpr int64_t expected = k2001 - INT64_MAX - 1;
    {
        ZoneScope zone("UTC0");
        EXPECT_EQ(Device::ToBinary(k2001), expected);
    }
    {
        ZoneScope zone("KST-9");
        EXPECT_EQ(Device::ToBinary(k2001 + 9 * kHour), expected);
        EXPECT_EQ(Device::FromBinary(expected), k2001 + 9 * kHour);
    }
    EXPECT_EQ(std::to_string(expected), "-8592232996854775808");
}

TEST(DeviceDateFormTest, EveryLocalTimeReadsBackExactly) {
    // The zones cover no offset, one ahead, summer time in the north, summer time across the new
    // year in the south, and an odd offset of 13:45 behind UTC.
    const char* zones[] = {"UTC0", "KST-9", "EST5EDT,M3.2.0,M11.1.0", "NZST-12NZDT,M9.5.0,M4.1.0/3", "XXX+13:45"};
    for (const char* tz : zones) {
        ZoneScope zone(tz);
        // The ends are the hard part: local 0 in a zone nine hours ahead is UTC minus nine hours,
        // and the last local tick in a zone behind UTC lies past the last valid UTC tick. Both
        // must still read back unchanged.
        std::vector<int64_t> ticks = {0, 1, 30 * kMinute, Device::kMaxTicks, Device::kMaxTicks - 1, k2001,
                                      Device::NowTicks(),
                                      k20240310 + 2 * kHour + 30 * kMinute,  // skipped when US clocks go forward
                                      k20241103 + 1 * kHour + 30 * kMinute}; // repeated when they go back
        // A sweep over the whole range, with odd steps so minutes and seconds vary too.
        for (int64_t t = 7; t < Device::kMaxTicks; t += Device::kMaxTicks / 1009) ticks.push_back(t);
        // Steps of just over seven minutes give about 206 times across the day, several of them
        // inside the hour that is skipped.
        for (int64_t t = k20240310; t < k20240310 + Device::kTicksPerDay; t += 7 * kMinute + 13) ticks.push_back(t);
        for (int64_t t = k20241103; t < k20241103 + Device::kTicksPerDay; t += 7 * kMinute + 13) ticks.push_back(t);

        for (int64_t local : ticks) {
            int64_t data = Device::ToBinary(local);
            ASSERT_LT(data, 0) << tz << " " << local;  // marked local: top bit set
            ASSERT_EQ(Device::FromBinary(data), local) << tz << " " << local;
        }
    }
}

TEST(DeviceDateFormTest, NonexistentLocalTimeIsKeptAsItIs) {
    ZoneScope zone("EST5EDT,M3.2.0,M11.1.0");
    int64_t skipped = k20240310 + 2 * kHour + 30 * kMinute;
    int64_t data = Device::ToBinary(skipped);
    // The cast to unsigned keeps the shift from dragging the sign along, leaving just the top two
    // bits. 3 means both are set, while an ordinary local time such as 04:00 below gives 2.
    EXPECT_EQ(static_cast<uint64_t>(data) >> 62, 3u);
    EXPECT_EQ(Device::FromBinary(data), skipped);

    int64_t normal = k20240310 + 4 * kHour;  // 04:00 EDT = 08:00 UTC
    EXPECT_EQ(Device::ToBinary(normal), (k20240310 + 8 * kHour) - INT64_MAX - 1);
}

TEST(DeviceDateFormTest, DamagedValuesReadAsValidTicks) {
    ZoneScope zone("KST-9");
    // The values cover the lowest and highest numbers, all bits set, none set, and the second bit
    // alone. Only the range of the result is fixed, not its exact value.
    for (int64_t data : {INT64_MIN, INT64_MAX, int64_t{-1}, int64_t{0}, int64_t{0x4000000000000000}}) {
        int64_t local = Device::FromBinary(data);
        EXPECT_GE(local, 0) << data;
        EXPECT_LE(local, Device::kMaxTicks) << data;
    }
    // UTC kind and no-zone kind, which other writers produce.
    EXPECT_EQ(Device::FromBinary(int64_t{0x4000000000000000} | k2001), k2001 + 9 * kHour);
    // With both top bits clear the ticks carry no zone and come back as they are, whereas the UTC
    // kind above gains nine hours.
    EXPECT_EQ(Device::FromBinary(k2001), k2001);
}

TEST(DeviceServicesTest, ReachabilityFollowsTheOfflineSettingUntilOverridden) {
    // Drops an override that an earlier test may have left, so that the variable decides.
    Device::ResetReachable();
    unsetenv("ARROWSTORM_OFFLINE");
    EXPECT_TRUE(Device::IsReachable());
    setenv("ARROWSTORM_OFFLINE", "1", 1);
    EXPECT_FALSE(Device::IsReachable());
    // The override wins over the variable, which still says offline; further down it wins the
    // other way round, with the variable gone.
    Device::SetReachable(true);
    EXPECT_TRUE(Device::IsReachable());
    unsetenv("ARROWSTORM_OFFLINE");
    Device::SetReachable(false);
    EXPECT_FALSE(Device::IsReachable());
    Device::ResetReachable();
    EXPECT_TRUE(Device::IsReachable());
}

TEST(DeviceServicesTest, OnlyWebAddressesAreOpened) {
    Device::OpenURL("https://play.example.com/store/apps/details?id=game");
    EXPECT_EQ(Device::LastOpenedURL(), "https://play.example.com/store/apps/details?id=game");
    // The scheme is matched without regard to case, and the address is kept exactly as written.
    Device::OpenURL("HTTP://example.com/");
    EXPECT_EQ(Device::LastOpenedURL(), "HTTP://example.com/");

    // A refused address leaves the last opened one in place, which is what the loop checks. The
    // list covers other schemes, a missing host, a space, a line break, a missing scheme and an
    // empty text.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "https://",
                            "https://example.com/a b", "https://example.com/\n--flag", "example.com", ""}) {
        Device::OpenURL(bad);
        EXPECT_EQ(Device::LastOpenedURL(), "HTTP://example.com/") << bad;
    }
}

TEST(DeviceServicesTest, DefaultsTheFrameLoopReads) {
    EXPECT_EQ(Device::TargetFrameRate(), 60);
    EXPECT_FALSE(Device::QuitRequested());
    Device::Quit();
    EXPECT_TRUE(Device::QuitRequested());
    // The quit request stays set until cleared, so it is taken back here to keep it out of later
    // tests.
    Device::ClearQuit();
    EXPECT_FALSE(Device::QuitRequested());
}
