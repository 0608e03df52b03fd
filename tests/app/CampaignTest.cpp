// The campaign through the program itself: headless, from a fresh save folder, the lobby between runs played
// through its buttons; then a normal start on the same folder.

#include "app/AppOptions.h"
#include "app/Campaign.h"
#include "app/GameApp.h"
#include "economy/TicketRechargeManager.h"
#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "equipment/PlayerData.h"
#include "equipment/SaveKeys.h"
#include "equipment/EquipmentInventory.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Text.h"
#include "screens/LobbyScreen.h"
#include "sound/AudioController.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>

namespace {
nlohmann::json PlayCampaign(const std::string& saveDir, uint32_t seed, int runs, double frameDelayMs = 0) {
    AppOptions o;
    o.frameDelayMs = frameDelayMs;
    o.headless = true;
    o.campaignRuns = runs;
    // Every run's clock starts at 420 s, so the newbie kit meets a strong crowd at once and a run lasts about
    // a minute and a half instead of eight: the campaign's paths are the same, the suite is quicker.
    o.fromSeconds = 420;
    o.seed = seed;
    o.saveDir = saveDir;
    o.reportFile = saveDir + "/campaign.json";
    {
        GameApp app(o);
        EXPECT_EQ(app.Run(), 0);
    }
    std::ifstream in(o.reportFile);
    return nlohmann::json::parse(in, nullptr, false);
}

nlohmann::json KitOf(const EquipmentInventory& inv) {
    nlohmann::json kit = nlohmann::json::array();
    for (const auto& p : inv.equipments)
        kit.push_back(p ? nlohmann::json{{"kind", p->armorType}, {"rank", p->itemRank}, {"tier", p->equipmentTier},
                                         {"level", p->upgradeNumber}}
                        : nlohmann::json(nullptr));
    return kit;
}
}  // namespace

TEST(CampaignTest, AShortCampaignSpendsTicketsWearsWhatItEarnsAndANormalStartFindsAllOfIt) {
    const TempDir folder("arrowstorm-campaign");
    const nlohmann::json report = PlayCampaign(folder.path(), 11, 3);
    ASSERT_FALSE(report.is_discarded());
    ASSERT_EQ(report["runsPlayed"], 3);
    const nlohmann::json& runs = report["runs"];
    for (const auto& run : runs) {
        EXPECT_EQ(run["ticketsSpent"], 5) << "every run is paid with five tickets";
        EXPECT_NE(run["result"], "unfinished");
        EXPECT_GT(run["survivalSeconds"].get<float>(), 0.0f);
    }
    // A new player starts with the three pieces of the newbie kit at level 0; by the third run the lobby has
    // worn more (the gifts' boxes) and upgraded with what the runs paid.
    const nlohmann::json& first = runs[0]["kit"];
    const nlohmann::json& last = runs[2]["kit"];
    int firstPieces = 0, lastPieces = 0, levels = 0;
    for (const auto& p : first) firstPieces += p.is_null() ? 0 : 1;
    for (const auto& p : last) {
        if (p.is_null()) continue;
        ++lastPieces;
        levels += p["level"].get<int>();
    }
    EXPECT_GE(firstPieces, 3);
    EXPECT_GT(lastPieces + levels, firstPieces) << last.dump();
    EXPECT_GT(report["lobby"]["upgrades"].get<int>(), 0);
    EXPECT_GT(report["lobby"]["silverGifts"].get<int>(), 0);
    EXPECT_GT(runs[2]["power"].get<float>(), runs[0]["power"].get<float>());
    EXPECT_GT(runs[1]["goldSpent"].get<double>() + runs[2]["goldSpent"].get<double>(), 0.0);

    // A normal start on the same folder opens the lobby with all of it.
    AppOptions o;
    o.headless = true;
    o.frames = 150;
    o.saveDir = folder.path();
    GameApp app(o);
    ASSERT_EQ(app.Run(), 0);
    ASSERT_TRUE(LobbyScreen::instance);
    const nlohmann::json& end = report["end"];
    EXPECT_NEAR(DataManager::playerData.money, end["gold"].get<float>(), 0.5f);
    EXPECT_NEAR(DataManager::playerData.diamond, end["diamonds"].get<float>(), 0.5f);
    ASSERT_NE(EquipmentInventory::instance, nullptr);
    EXPECT_EQ(KitOf(*EquipmentInventory::instance), end["kit"]);
    EXPECT_EQ(static_cast<int>(EquipmentInventory::instance->items.size()), end["pieces"].get<int>());
    ASSERT_TRUE(LobbyScreen::instance->powerText);
    EXPECT_NE(LobbyScreen::instance->powerText->text.find(std::to_string(end["power"].get<int>())), std::string::npos)
        << LobbyScreen::instance->powerText->text;
    // The tickets the campaign left (the recharge goes on by the real clock, so at least as many).
    ASSERT_TRUE(TicketRechargeManager::instance);
    EXPECT_GE(TicketRechargeManager::instance->m_TicketAmount, end["tickets"].get<int>());
    // The survival record of the dungeon played, and no second newbie kit.
    int record = 0;
    for (const auto& run : runs) {
        if (run["dungeon"] != 0 || !run["runEnded"].get<bool>()) continue;  // a run left early records nothing
        const float t = run["survivalSeconds"].get<float>();
        record = std::max(record, run["result"] == "clear" ? 600 : (t > 600.0f ? 599 : static_cast<int>(t)));
    }
    EXPECT_EQ(SaveKeys::LoadDungeonRecord(0), record);
    EXPECT_TRUE(SaveStore::Get().KeyExists(SaveKeys::FirstLogin));
}

TEST(CampaignTest, TheSameSeedPlaysTheSameCampaign) {
    const TempDir a("arrowstorm-campaign");
    const TempDir b("arrowstorm-campaign");
    const nlohmann::json first = PlayCampaign(a.path(), 5, 2);
    const nlohmann::json second = PlayCampaign(b.path(), 5, 2);
    ASSERT_FALSE(first.is_discarded());
    ASSERT_EQ(first["runsPlayed"], 2);
    EXPECT_EQ(first, second);
}

// As on a loaded machine: every frame takes far longer on the wall clock (the save store's checkpoints and
// anything else that goes by it fall elsewhere among the frames) and the sounds are made far more slowly (a
// slice a frame, the lobby's visits and runs start long before the queue is through); the campaign is the
// same.
TEST(CampaignTest, TheSameCampaignWhateverTheMachinesSpeed) {
    const TempDir a("arrowstorm-campaign");
    const TempDir b("arrowstorm-campaign");
    const nlohmann::json quick = PlayCampaign(a.path(), 5, 2);
    AudioController::sliceSeconds = 0;
    const nlohmann::json slow = PlayCampaign(b.path(), 5, 2, 0.25);
    AudioController::sliceSeconds = 0.001;
    ASSERT_FALSE(quick.is_discarded());
    ASSERT_EQ(quick["runsPlayed"], 2);
    EXPECT_EQ(quick, slow);
}

TEST(CampaignTest, TheNewestDungeonIsTriedAgainOnlyWhenTheLastTryWasCloseOrTheKitHasGrown) {
    // A failure pays gold only; with gold to spare and nothing to spend it on (the scrolls run out first), trying
    // the same dungeon with the same kit again and again would stall the campaign: the dungeon before it, whose
    // clear pays scrolls, pieces and diamonds, is farmed until the kit has grown.
    using A = Campaign::Attempt;
    struct Case {
        const char* what;
        int frontier;
        std::optional<A> last;
        float powerNow;
        int want;
    };
    const Case cases[] = {
        {"never tried", 2, std::nullopt, 1000, 2},
        {"the first dungeon has nothing before it", 0, A{4, 450, 90}, 90, 0},
        {"reached the boss", 3, A{9, 640, 5000}, 5000, 3},
        {"failed late with the same kit", 3, A{9, 520, 5000}, 5000, 2},
        {"failed early with the same kit", 3, A{9, 90, 5000}, 5100, 2},
        {"failed, and the kit has grown by a twentieth", 3, A{9, 520, 5000}, 5250, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(Campaign::PickDungeon(c.frontier, c.last, c.powerNow), c.want) << c.what;
}
