// The benchmarks run with the game's content installed in the engine, as the game does at start-up.

#include "art/GameArt.h"

namespace {
[[maybe_unused]] const bool kContent = (GameArt::Install(), true);
}  // namespace
