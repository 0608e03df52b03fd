#pragma once
// A run screen for the run-item tests: everything of RunFixture (save store, game controller, hooks at their
// defaults, seeded random numbers), the run-item list read from data/RunItems.json, and helpers that make the
// rune and item managers either headless or with the run screen's UI on a canvas. Log lines can be captured.

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "run/runitems/ItemImage.h"
#include "run/runitems/ItemSelectManager.h"
#include "run/runitems/ItemSelectPanel.h"
#include "run/runitems/RuneManager.h"
#include "equipment/RunItemData.h"
#include "screens/RunItemsUi.h"
#include "support/RunFixture.h"

#include <spdlog/sinks/ringbuffer_sink.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

// Collects log lines (debug level and up) while alive.
class LogCapture {
public:
    LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)) {
        logdetail::EnsureLogger();
        sink_->set_pattern("%v");
        spdlog::default_logger()->sinks().push_back(sink_);
        oldLevel_ = spdlog::default_logger()->level();
        spdlog::default_logger()->set_level(spdlog::level::debug);
    }
    ~LogCapture() {
        spdlog::default_logger()->set_level(oldLevel_);
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    }
    int Count(std::string_view line) const {
        int n = 0;
        for (std::string l : sink_->last_formatted()) {
            while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
            n += l == line ? 1 : 0;
        }
        return n;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
    spdlog::level::level_enum oldLevel_ = spdlog::level::warn;
};

class RunItemsFixture : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Tweens::KillAll();
        Input::Reset();
        ASSERT_TRUE(RunItemData::Load());
    }
    void TearDown() override {
        Tweens::KillAll();
        Input::Reset();
        RunFixture::TearDown();
    }

    // The rune manager and the item manager on one object, headless: bare cards, icons and toasts. Their
    // first frame (bare cards, the starting-rune walk) runs on the next Step.
    ItemSelectManager* MakeManagers() {
        GameObject* host = GameObject::Create("RunItems");
        runes = host->AddComponent<RuneManager>();
        manager = host->AddComponent<ItemSelectManager>();
        return manager;
    }
    // The same with the run screen's UI on a canvas named "Canvas2".
    ItemSelectManager* MakeManagersWithUi() {
        canvas = GameObject::Create("Canvas2");
        canvas->AddComponent<Canvas>();
        manager = BuildRunItems(&canvas->transform(), &ui);
        runes = RuneManager::instance.Get();
        return manager;
    }

    std::shared_ptr<Item> Stat(int id) const { return manager->GetItem(id, true); }
    std::shared_ptr<Item> Ability(int id) const { return manager->GetItem(id, false); }
    int Icons() const { return static_cast<int>(manager->itemListPanels.size()); }
    ItemImage& Icon(int i) const { return *manager->itemListPanels.at(static_cast<size_t>(i)); }
    ItemSelectPanel& Card(int i) const { return *manager->panels.at(static_cast<size_t>(i)); }

    RuneManager* runes = nullptr;
    ItemSelectManager* manager = nullptr;
    GameObject* canvas = nullptr;
    RunItemsUi ui;
};
