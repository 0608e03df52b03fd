// Every test program runs with the game's content installed in the engine (pictures, effect sprites,
// physics layer names), as the game does at start-up.

#include "art/GameArt.h"

#include <gtest/gtest.h>

namespace {
class GameContentEnvironment : public ::testing::Environment {
public:
    void SetUp() override { GameArt::Install(); }
};

[[maybe_unused]] ::testing::Environment* const kContent = ::testing::AddGlobalTestEnvironment(new GameContentEnvironment);
}  // namespace
