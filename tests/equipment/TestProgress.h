#pragma once
// Shared set-up for the progress tests: a save store in a fresh temp folder, the shipped catalogue and
// run-item data, a seeded random generator, and nothing of the lobby alive. Also a log capture, for the
// failure lines the game must write.

#include "equipment/DataManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/SaveStore.h"
#include "equipment/RunItemData.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include <stdlib.h>

#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <string>

// Collects log lines while alive.
class LogLines {
public:
    LogLines() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512)) {
        logdetail::EnsureLogger();
        sink_->set_pattern("%v");
        spdlog::default_logger()->sinks().push_back(sink_);
        oldLevel_ = spdlog::default_logger()->level();
        spdlog::default_logger()->set_level(spdlog::level::debug);
    }
    ~LogLines() {
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
        spdlog::default_logger()->set_level(oldLevel_);
    }
    bool Contains(const std::string& text) const {
        for (const auto& line : sink_->last_formatted())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
    spdlog::level::level_enum oldLevel_ = spdlog::level::info;
};

class ProgressFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
        ASSERT_TRUE(SaveStore::Get().Open(folder_.path()));
        DataManager::Clear();
        ASSERT_TRUE(RunItemData::Load());
        ASSERT_TRUE(DataManager::Initialize());
        Random::InitState(20240611);
    }
    void TearDown() override {
        SaveStore::Get().Close();
        DataManager::Clear();
    }

    // Reopens the store on the same folder, as a new launch would.
    void Relaunch() {
        SaveStore::Get().Close();
        ASSERT_TRUE(SaveStore::Get().Open(folder_.path()));
    }
    const std::string& folder() const { return folder_.path(); }

private:
    TempDir folder_;
};
