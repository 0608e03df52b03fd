#include "economy/RealClock.h"

#include "platform/device/Device.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr uint64_t kKindMask = 0xC000'0000'0000'0000ull;
constexpr uint64_t kKindLocal = 0x8000'0000'0000'0000ull;
constexpr uint64_t kKindUtc = 0x4000'0000'0000'0000ull;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;

int64_t LowTicks(uint64_t bits) {
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    // UTC ticks before year 1 are stored wrapped (at most a day negative).
    if (ticks > kTicksCeiling - Device::kTicksPerDay) ticks -= kTicksCeiling;
    return ticks;
}
}  // namespace

int64_t RealClock::NowLocal() { return Device::NowTicks(); }

int64_t RealClock::NowUtc() {
    const int64_t local = Device::NowTicks();
    // An override (tests, the developer panel, a campaign's virtual clock) only says the local time, so that
    // is converted; the real clock is never read then, not even when the two happen to agree, or what the
    // game saw would depend on the moment it ran.
    if (Device::HasClockOverride()) return UtcOfLocal(local);
    // Without one the local clock is the UTC clock plus the zone's offset; then the UTC clock is the exact
    // answer (converting the local time back is ambiguous in the repeated autumn hour).
    const int64_t utc = Device::UtcNowTicks();
    if (std::llabs(Device::LocalTicksFromUtc(utc) - local) < Device::kTicksPerSecond) return utc;
    return UtcOfLocal(local);
}

int64_t RealClock::UtcOfLocal(int64_t localTicks) {
    const int64_t local = std::clamp<int64_t>(localTicks, 0, Device::kMaxTicks);
    const uint64_t bits = static_cast<uint64_t>(Device::ToBinary(local));
    if ((bits & kKindMask) == kKindLocal) return LowTicks(bits);
    // Skipped by the clocks: the offset in force just before the change.
    return local - (Device::LocalTicksFromUtc(local) - local);
}

int64_t RealClock::ToStored(int64_t utcTicks) {
    int64_t utc = std::clamp<int64_t>(utcTicks, -Device::kTicksPerDay, Device::kMaxTicks);
    if (utc < 0) utc += kTicksCeiling;
    return static_cast<int64_t>(kKindLocal | static_cast<uint64_t>(utc));
}

int64_t RealClock::UtcFromStored(int64_t stored) {
    const uint64_t bits = static_cast<uint64_t>(stored);
    const uint64_t kind = bits & kKindMask;
    if (kind == kKindLocal || kind == kKindUtc) return LowTicks(bits);
    return UtcOfLocal(Device::FromBinary(stored));
}

int64_t RealClock::SecondsBetween(int64_t fromUtc, int64_t toUtc) {
    return (toUtc - fromUtc) / Device::kTicksPerSecond;
}
