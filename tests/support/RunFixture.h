#pragma once
// Test fixture for the run screen: a fresh engine, a save store in a temporary folder, a game controller
// for the payouts, the run's hooks back at their defaults (with floating texts and level-up choices
// recorded), a seeded random generator, and helpers that make the run's objects the way the run screen
// does. Frames are 1/64 s so that game time adds up exactly.

#include "equipment/DataManager.h"
#include "run/monsters/Monster.h"
#include "run/monsters/MonsterSeams.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/store/SaveStore.h"
#include "run/player/PlayerController.h"
#include "shell/GameController.h"
#include "run/RunSeams.h"
#include "run/RunTuning.h"
#include "run/StageController.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class RunFixture : public EngineFixture {
protected:
    static constexpr double kRunFrame = 1.0 / 64.0;

    struct Shown {
        std::string text;
        int kind;
    };

    void SetUp() override {
        EngineFixture::SetUp();
        ObjectPool::Clear();
        saveDir_ = std::make_unique<TempDir>("arrowstorm-run");
        ASSERT_TRUE(SaveStore::Get().Open(saveDir_->path()));
        RunSeams::Reset();
        MonsterSeams::Reset();
        RunTuning::Override(RunTuning{});
        DataManager::Clear();
        DataManager::playerData.GetAllStat();  // health 50, move speed 4, attack speed 1
        Random::InitState(1234);
        game_ = std::make_unique<GameController>();
        auto& seams = RunSeams::Get();
        seams.floatingText = [this](const std::string& text, Vector2, int kind) { shown.push_back({text, kind}); };
        seams.showLevelUpChoice = [this] { ++levelUpChoices; };
    }

    void TearDown() override {
        Engine::Shutdown();
        ObjectPool::Clear();
        game_.reset();
        RunSeams::Reset();
        MonsterSeams::Reset();
        SaveStore::Get().Close();
        saveDir_.reset();
        EngineFixture::TearDown();
    }

    // A dungeon with numbers that are easy to check by hand.
    static Mapset TestMap() {
        Mapset m;
        m.stageId = 0;
        m.minScore = 100;
        m.maxScore = 1100;
        m.maxDam = 40;
        m.maxMoney = 1000;
        m.isRightDPS = true;
        return m;
    }

    // The run controller; its Start (the run start) runs on the next frame.
    StageController* MakeStage(const Mapset& map = TestMap(), float levelUpTime = 60) {
        game_->mapset = map;
        GameObject* go = GameObject::Create("StageController");
        auto* stage = go->AddComponent<StageController>();
        stage->levelUpTime = levelUpTime;
        return stage;
    }

    // The character, tagged "Player", created at `at` (its Awake runs at once).
    PlayerController* MakePlayer(Vector2 at = {}) {
        GameObject* go = GameObject::Create("Player");
        go->tag = "Player";
        go->transform().SetPosition(at);
        return go->AddComponent<PlayerController>();
    }

    // A monster tagged "Monster" on the "Monster" layer with a kinematic body and a circle of 0.4, `health`,
    // not moving, not removed for distance.
    Monster* MakeMonster(Vector2 at, float health = 1000) {
        GameObject* go = GameObject::Create("Monster");
        go->tag = "Monster";
        go->layer = LayerMask::NameToLayer("Monster");
        go->transform().SetPosition(at);
        go->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        go->AddComponent<CircleCollider2D>(0.4f);
        auto* m = go->AddComponent<Monster>();
        m->nonDisabled = true;
        m->SetHealth(health);
        return m;
    }

    void Run(double seconds) { StepSeconds(seconds, kRunFrame); }

    int CountShown(const std::string& text) const {
        int n = 0;
        for (const auto& s : shown) n += s.text == text ? 1 : 0;
        return n;
    }

    // The save store's folder (to reopen it as the next start would).
    const std::string& saveFolder() const { return saveDir_->path(); }

    std::vector<Shown> shown;
    int levelUpChoices = 0;
    std::unique_ptr<GameController> game_;

private:
    std::unique_ptr<TempDir> saveDir_;
};
