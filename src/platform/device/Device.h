#pragma once
// Device services: the local clock, network reachability, opening a web page, quitting, keeping the screen
// awake and the frame-rate target. All static; main thread, except that Quit/QuitRequested may be used from
// anywhere (a signal handler included).
//
// Clock values are "ticks": 100-nanosecond units since 0001-01-01 00:00. A local tick value is the UTC tick
// value plus the local UTC offset in force at that instant.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Device {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // 1970-01-01 00:00 in ticks.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    // 9999-12-31 23:59:59.9999999, the last valid tick value.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    // The local clock in ticks (or the override, when one is set), plus the shift.
    static int64_t NowTicks();
    // The UTC clock in ticks, plus the shift; ignores the override.
    static int64_t UtcNowTicks();
    // The local time of a UTC instant, by the time-zone rules of this device (TZ).
    static int64_t LocalTicksFromUtc(int64_t utcTicks);
    // Fakes the local clock for tests and the developer panel; nullopt returns to the real clock.
    static void SetClockOverride(std::optional<int64_t> localTicks);
    static bool HasClockOverride();
    // Moves the device's clock by `ticks` (negative: back), as a player setting the phone's clock would: it
    // shifts NowTicks and UtcNowTicks (and an override) alike, adds up, and lasts until the process ends. The
    // total is held within ±kMaxTicks, so no number of moves overflows the clock.
    static void ShiftClock(int64_t ticks);
    static int64_t ClockShift();

    // The signed 64-bit date form stored as decimal text (e.g. the ticket recharge start).
    // Encoding of a local time L (0 <= L <= kMaxTicks):
    //   - normally: bits 63..62 = 10 ("local"), bits 61..0 = the UTC ticks of L; UTC ticks below 0 (year 1
    //     east of Greenwich) are stored plus 2^62. The value is therefore negative. Any UTC offset o with
    //     offset(L - o) == o is used, so the hour repeated when clocks go back reads back as the same L.
    //   - when L does not exist locally (the hour skipped when clocks go forward): bits 63..62 = 11 and
    //     bits 61..0 = L itself, so the value still reads back exactly.
    // ToBinary(L) then FromBinary gives L again for every valid L. Passing ticks outside [0, kMaxTicks] is a
    // programming error (asserts; clamped in release builds).
    static int64_t ToBinary(int64_t localTicks);
    // Reads the form above back to local ticks. Also accepts kind 00 (no zone: taken as local) and 01 (UTC:
    // converted to local). Values read from a damaged save give some tick value within [0, kMaxTicks].
    static int64_t FromBinary(int64_t data);

    // Internet reachability. On desktop a setting: false when ARROWSTORM_OFFLINE=1, unless SetReachable
    // overrode it.
    static bool IsReachable();
    static void SetReachable(bool reachable);
    // Drops the SetReachable override; ARROWSTORM_OFFLINE decides again.
    static void ResetReachable();

    // Opens an http or https address in the browser; other schemes are logged and refused. Without an SDL
    // window system (not initialised, or the "dummy"/"offscreen" drivers of tests and headless runs) the
    // address is only logged, so a test never starts a browser.
    static void OpenURL(std::string_view url);
    // The last address OpenURL accepted (empty if none), so tests can check what would have opened.
    static std::string LastOpenedURL();

    // Asks the frame loop to end after the current frame.
    static void Quit();
    static bool QuitRequested();
    static void ClearQuit();

    // Keeps the screen from dimming or locking. Remembered, and applied at once when SDL video is up;
    // call ApplyKeepAwake after SDL video starts to apply a value set earlier.
    static void SetKeepAwake(bool keepAwake);
    static bool KeepAwake();
    static void ApplyKeepAwake();

    // Frames per second the frame loop aims for (default 60). 0 or less means no cap (vsync decides).
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();
};
