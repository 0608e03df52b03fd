/*
 * Turns POSIX CPU clock readings into seconds, falling back to the steady clock in the web build
 * or when a reading fails.
 */
#include "core/Clocks.h"

#include <chrono>

#include <time.h>

namespace {
double Read([[maybe_unused]] clockid_t clock) {
#if defined(__EMSCRIPTEN__)
    return Clocks::WallSeconds();
#else
    timespec t{};
    if (clock_gettime(clock, &t) != 0) return Clocks::WallSeconds();
    // 2 s and 500000000 ns give 2.5.
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
}
}  // namespace

double Clocks::ThreadCpuSeconds() { return Read(CLOCK_THREAD_CPUTIME_ID); }

double Clocks::ProcessCpuSeconds() { return Read(CLOCK_PROCESS_CPUTIME_ID); }

double Clocks::WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
