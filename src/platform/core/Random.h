#pragma once
// The game's one random generator (xoshiro128**). Our own, because std distributions differ between standard
// libraries and a replay must give the same run on every platform. Seed it once with InitState.

#include <cstdint>

class Random {
public:
    // Restart the sequence; the same seed gives the same numbers on every platform.
    static void InitState(uint32_t seed);
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive], both ends reachable.
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1], both ends reachable.
    static float value();
    // Raw 32 random bits.
    static uint32_t NextUInt();

    // A hash of two numbers into [0, 1): repeatable "random" detail for visuals (shake jitter, particles,
    // drawn art) that must not draw from the game's sequence.
    static float Hash01(uint32_t a, uint32_t b) {
        uint32_t h = a * 0x9E3779B1u ^ (b * 0x85EBCA77u + 0x165667B1u);
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        h ^= h >> 12;
        h *= 0x297A2D39u;
        h ^= h >> 15;
        return static_cast<float>(h >> 8) / 16777216.0f;
    }

    // The generator state, to save and restore a sequence (used by tests and replays).
    struct State {
        uint32_t s[4];
    };
    static State GetState();
    static void SetState(const State& state);
};
