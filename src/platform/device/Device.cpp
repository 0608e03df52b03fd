/*
 * Gives the program its clock, reachability, web links, quit request, keep-awake setting and
 * target frame rate as process-wide state. Single values are atomics, and the last address, a
 * string, has a mutex. Clock readings start from the system's UTC time, take on the shift and then
 * the zone's offset; an override replaces the local reading only. ToBinary and FromBinary pack a
 * local time into 64 bits and back by way of the UTC instant. SDL is used only once its video part
 * is up.
 */
#include "device/Device.h"

#include "core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cassert>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

namespace {

// The top two bits of a packed time tell its kind and the low 62 hold the ticks. kTicksCeiling is
// 2 to the power 62, one more than those bits can hold, and serves to wrap negative ticks.
constexpr uint64_t kKindMask = 0xC000'0000'0000'0000ull;
constexpr uint64_t kKindLocal = 0x8000'0000'0000'0000ull;
constexpr uint64_t kKindLocalRaw = 0xC000'0000'0000'0000ull;
constexpr uint64_t kKindUtc = 0x4000'0000'0000'0000ull;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;

std::atomic<bool> gQuit{false};
std::atomic<bool> gHasOverride{false};
std::atomic<int64_t> gOverride{0};
std::atomic<int64_t> gShift{0};
std::atomic<int> gReachable{-1};  // -1: follow ARROWSTORM_OFFLINE
std::atomic<bool> gKeepAwake{false};
std::atomic<int> gTargetFrameRate{60};
std::mutex gUrlMutex;
std::string gLastUrl;

// Plain division rounds towards zero, which would put an instant before 1970 in the following
// second. For -7 and 2 it gives -3 with a remainder, the signs differ, and the result becomes -4.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// UTC offset in ticks in force at a UTC instant (0 when the C library cannot tell).
int64_t OffsetAtUtc(int64_t utcTicks) {
    std::time_t seconds = static_cast<std::time_t>(FloorDiv(utcTicks - Device::kUnixEpochTicks, Device::kTicksPerSecond));
    std::tm tm{};
    if (!localtime_r(&seconds, &tm)) return 0;
    return static_cast<int64_t>(tm.tm_gmtoff) * Device::kTicksPerSecond;
}

int64_t ClampTicks(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, Device::kMaxTicks); }

bool VideoUp() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr;
}

bool WindowSystemUp() {
    if (!VideoUp()) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    // These two SDL drivers run without a desktop, so there is nothing to open a browser on.
    return std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

bool IsWebAddress(std::string_view url) {
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    std::string_view rest;
    if (startsWithNoCase("https://"))
        rest = url.substr(8);
    else if (startsWithNoCase("http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty()) return false;
    // Spaces and control characters have no place in an address; they would only reach the shell helper
    // that opens it.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

// A refused address as it may be logged: at most 200 characters, control characters shown as '?'.
std::string Printable(std::string_view text) {
    std::string out(text.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    if (text.size() > 200) out += "...";
    return out;
}

}  // namespace

int64_t Device::UtcNowTicks() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    auto since = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return since.count() + kUnixEpochTicks + gShift.load(std::memory_order_relaxed);
}

int64_t Device::LocalTicksFromUtc(int64_t utcTicks) { return utcTicks + OffsetAtUtc(utcTicks); }

// The override is already local time, so no offset is added, but the shift still counts.
// UtcNowTicks does not look at the override.
int64_t Device::NowTicks() {
    if (gHasOverride.load(std::memory_order_acquire))
        return gOverride.load(std::memory_order_relaxed) + gShift.load(std::memory_order_relaxed);
    return LocalTicksFromUtc(UtcNowTicks());
}

bool Device::HasClockOverride() { return gHasOverride.load(std::memory_order_acquire); }

void Device::ShiftClock(int64_t ticks) {
    // The total stays within a valid tick range either way, so adding it to the clock cannot overflow.
    const int64_t step = std::clamp<int64_t>(ticks, -kMaxTicks, kMaxTicks);
    int64_t total = gShift.load(std::memory_order_relaxed);
    // A failed exchange reloads `total`, so the sum is worked out again from the newest value and
    // no other thread's shift is lost. A plain atomic add could not hold the total to the range.
    while (!gShift.compare_exchange_weak(total, std::clamp<int64_t>(total + step, -kMaxTicks, kMaxTicks),
                                         std::memory_order_relaxed)) {
    }
}

int64_t Device::ClockShift() { return gShift.load(std::memory_order_relaxed); }

void Device::SetClockOverride(std::optional<int64_t> localTicks) {
    if (localTicks) {
        // The value goes in before the flag. The release here pairs with the acquire in NowTicks,
        // so a thread that sees the flag also sees the value.
        gOverride.store(*localTicks, std::memory_order_relaxed);
        gHasOverride.store(true, std::memory_order_release);
    } else {
        gHasOverride.store(false, std::memory_order_release);
    }
}

int64_t Device::ToBinary(int64_t localTicks) {
    assert(localTicks >= 0 && localTicks <= kMaxTicks && "Device::ToBinary: ticks outside 0001-01-01..9999-12-31");
    int64_t local = ClampTicks(localTicks);
    // The offset guessed from L itself is right except near a change of offset; the second guess covers that.
    int64_t guess = OffsetAtUtc(local);
    // An offset counts only if it is in force at the instant it leads to. Say +1 h turns to +2 h
    // at 01:00 UTC: for local 01:30 the guess is +2, but the first try gives +1 and 00:30 UTC,
    // which agrees. Local 02:30 was skipped: +1 leads to 01:30 UTC, where +2 holds, and +2 leads
    // to 00:30 UTC, where +1 holds, so both fail.
    for (int64_t offset : {OffsetAtUtc(local - guess), guess}) {
        int64_t utc = local - offset;
        if (OffsetAtUtc(utc) != offset) continue;
        // Local tick 0 at an offset of +1 h is one hour below zero in UTC; adding the ceiling
        // makes it fit the 62 bits, and FromBinary takes it off again.
        if (utc < 0) utc += kTicksCeiling;
        return static_cast<int64_t>(kKindLocal | static_cast<uint64_t>(utc));
    }
    // A local time the clocks skipped: no UTC instant shows it, so keep it as it is.
    return static_cast<int64_t>(kKindLocalRaw | static_cast<uint64_t>(local));
}

// Turns packed data into local ticks, held to the valid range whatever the bits say. Both
// UTC-based kinds use the offset of the zone in force when read, so a value packed in another zone
// shows the same instant in this one's time.
int64_t Device::FromBinary(int64_t data) {
    uint64_t bits = static_cast<uint64_t>(data);
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    switch (bits & kKindMask) {
        case kKindLocal:
            // Undo the wrap of UTC ticks before year 1 (they can be at most a day negative).
            if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
            return ClampTicks(ticks + OffsetAtUtc(ticks));
        case kKindUtc: return ClampTicks(ticks + OffsetAtUtc(ticks));
        // Ticks of these kinds are already a plain clock reading and get no offset.
        case kKindLocalRaw:
        default: return ClampTicks(ticks);
    }
}

// A forced answer wins; otherwise only the exact value "1" in the environment means offline. The
// network itself is not asked.
bool Device::IsReachable() {
    int forced = gReachable.load(std::memory_order_relaxed);
    if (forced >= 0) return forced == 1;
    const char* offline = std::getenv("ARROWSTORM_OFFLINE");
    return !(offline && std::strcmp(offline, "1") == 0);
}

void Device::SetReachable(bool reachable) { gReachable.store(reachable ? 1 : 0, std::memory_order_relaxed); }

void Device::ResetReachable() { gReachable.store(-1, std::memory_order_relaxed); }

void Device::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        LogWarn("OpenURL refused \"{}\": only http and https addresses are opened", Printable(url));
        return;
    }
    std::string address(url);
    {
        // Recorded before the window check, so LastOpenedURL also reports an address that was not
        // opened for lack of a window system. A refused address leaves the earlier one in place.
        std::lock_guard lock(gUrlMutex);
        gLastUrl = address;
    }
    if (!WindowSystemUp()) {
        LogInfo("OpenURL {} (no window system; not opened)", address);
        return;
    }
    if (SDL_OpenURL(address.c_str()) != 0) LogWarn("OpenURL Failed ({})", SDL_GetError());
}

std::string Device::LastOpenedURL() {
    std::lock_guard lock(gUrlMutex);
    return gLastUrl;
}

// Only raises a flag; the program ends when whoever polls QuitRequested acts on it.
void Device::Quit() { gQuit.store(true, std::memory_order_relaxed); }
bool Device::QuitRequested() { return gQuit.load(std::memory_order_relaxed); }
void Device::ClearQuit() { gQuit.store(false, std::memory_order_relaxed); }

void Device::SetKeepAwake(bool keepAwake) {
    gKeepAwake.store(keepAwake, std::memory_order_relaxed);
    ApplyKeepAwake();
}

bool Device::KeepAwake() { return gKeepAwake.load(std::memory_order_relaxed); }

// Does nothing until SDL video is up. The wish stays in gKeepAwake, so a call after video has
// started puts it into effect.
void Device::ApplyKeepAwake() {
    if (!VideoUp()) return;
    if (KeepAwake())
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void Device::SetTargetFrameRate(int framesPerSecond) {
    gTargetFrameRate.store(framesPerSecond, std::memory_order_relaxed);
}

int Device::TargetFrameRate() { return gTargetFrameRate.load(std::memory_order_relaxed); }
