#pragma once
// Real time for the waits that go on while the game is closed: the ticket recharge and the free gifts.
// Elapsed time is measured between UTC instants, so a change of the clocks for daylight saving neither
// grants nor takes an hour; the values stay stored in the local forms the save layout uses.
//
// All static, main thread. Built on Device's local clock, so its override and shift (tests, scripts) apply.

#include <cstdint>

class RealClock {
public:
    // The UTC instant now, in ticks (100 ns since 0001-01-01).
    static int64_t NowUtc();
    // The local clock now (Device::NowTicks).
    static int64_t NowLocal();
    // The UTC instant of a local time by this device's zone. A local time the clocks show twice (the hour
    // repeated in autumn) reads as one of its two instants; one they skip reads as if the change had not come.
    static int64_t UtcOfLocal(int64_t localTicks);
    // The stored date form of a UTC instant (Device::ToBinary's "local" kind, holding the instant itself, so
    // it is exact in the repeated hour too), and back.
    static int64_t ToStored(int64_t utcTicks);
    static int64_t UtcFromStored(int64_t stored);
    // Whole seconds from `fromUtc` to `toUtc`, fraction dropped (negative when the clock went back).
    static int64_t SecondsBetween(int64_t fromUtc, int64_t toUtc);
};
