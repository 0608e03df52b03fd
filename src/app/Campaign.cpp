/*
 * Drives a whole campaign in one blocking call to Play, which alternates a lobby visit with a run
 * until the count is used up, the last dungeon's record is reached, a run fails or the host stops
 * it. CampaignHands supplies frames, the virtual clock and the button presses, CampaignLobby does
 * the lobby work, and a fresh Autopilot steers each run. PlayRun gathers one run's figures and
 * keeps the last try and first clear of each dungeon, and the last tries decide the next dungeon.
 * Play leaves its totals in members, so Report and Finish are meant to follow it.
 */
#include "app/Campaign.h"

#include "app/Autopilot.h"
#include "app/KitValue.h"
#include "economy/TicketRechargeManager.h"
#include "equipment/EquipmentInventory.h"
#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "equipment/PlayerData.h"
#include "equipment/SaveKeys.h"
#include "platform/core/Clocks.h"
#include "platform/core/GameObject.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Button.h"
#include "run/DungeonList.h"
#include "screens/LobbyScreen.h"
#include "screens/RunHud.h"
#include "screens/RunScreen.h"
#include "lobby/DungeonSelectManager.h"
#include "shell/Mapset.h"
#include "run/StageController.h"

#include <filesystem>
#include <cmath>
#include <fstream>
#include <iostream>

namespace {
constexpr float kBossStage = 600.0f;  // a try that reached the boss is worth repeating at once
// In virtual seconds: 21600, which is 86400 frames of kWaitFrame.
constexpr double kLongestWait = 6 * 3600.0;

double Round2(double v) { return std::round(v * 100.0) / 100.0; }

// A missing button counts as inactive, so callers can pass an unset reference straight in.
bool Active(Button* b) { return b && b->IsInteractable(); }
}  // namespace

Campaign::Campaign(const AppOptions& options) : options_(options) {
    // Both lists are indexed by dungeon number, so they take their length from the dungeon list.
    const size_t n = DungeonList::Dungeons().size();
    clears_.resize(n);
    lastTry_.resize(n);
}

// Unsigned arithmetic wraps, which is intended. Each mixing step is reversible, so two runs of one
// campaign never share a seed. Changing a constant changes every seeded campaign.
uint32_t Campaign::RunSeed(uint32_t seed, int number) {
    // splitmix32 of the pair, so neighbouring runs get unrelated streams.
    uint32_t z = seed + 0x9E3779B9u * static_cast<uint32_t>(number + 1);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

// Example: the last try at the newest dungeon ended at 400 s with power 100. At power 104 the
// growth is below 5 percent and the dungeon before it is chosen; at 106 the newest is tried again.
// Had that try lasted 600 s, power would not matter. Dungeon 0 has none before it, so it is always
// repeated.
int Campaign::PickDungeon(int frontier, const std::optional<Attempt>& last, float powerNow) {
    if (!last || frontier == 0) return frontier;
    if (last->survival >= kBossStage) return frontier;
    if (powerNow >= last->power * kPowerGrowth) return frontier;
    return frontier - 1;
}

int Campaign::PickDungeon() const {
    const int count = static_cast<int>(DungeonList::Dungeons().size());
    int frontier = 0;
    while (frontier + 1 < count && DungeonSelectManager::CanOpen(frontier + 1)) ++frontier;
    // The last try is the one at the newest dungeon, not the latest run. Runs in the dungeon
    // before it leave that entry alone, so growth adds up across them until it passes the
    // threshold.
    return PickDungeon(frontier, lastTry_[static_cast<size_t>(frontier)], KitValue::Of(KitValue::Worn()).power);
}

nlohmann::ordered_json Campaign::KitReport() {
    nlohmann::ordered_json kit = nlohmann::ordered_json::array();
    for (const auto& p : KitValue::Worn()) {
        if (!p) {
            // An empty slot stays in the list as null, so the other pieces keep their positions.
            kit.push_back(nullptr);
            continue;
        }
        kit.push_back({{"kind", p->armorType}, {"rank", p->itemRank}, {"tier", p->equipmentTier}, {"level", p->upgradeNumber}});
    }
    return kit;
}

// The entry joins runs_ only at the very end, so a run that returns false on the way does not
// appear in the report.
bool Campaign::PlayRun(CampaignHands& hands, CampaignLobby& lobby, int number, int dungeon) {
    nlohmann::ordered_json entry;
    entry["run"] = number;
    entry["dungeon"] = dungeon;
    if (!lobby.ChooseDungeon(dungeon)) {
        std::cerr << "arrowstorm: campaign run " << number << ": dungeon " << dungeon << " could not be chosen\n";
        return false;
    }
    // Measured before the run starts, so the power stored with this try is what it was played
    // with, not what its rewards allow afterwards.
    const KitValue kit = KitValue::Of(KitValue::Worn());
    entry["power"] = kit.power;
    entry["kit"] = KitReport();

    // Fewer tickets than a run costs: wait on the lobby while they recharge.
    TicketRechargeManager* tickets = TicketRechargeManager::instance.Get();
    double waited = 0;
    // Longer frames make the wait cheap to simulate. Frame length and activity are both put back
    // afterwards, because the lobby's presses and time accounts depend on them.
    if (tickets && tickets->m_TicketAmount < TicketRechargeManager::kRunCost) {
        const double before = hands.Seconds();
        hands.doing = CampaignHands::Doing::Wait;
        hands.frameSeconds = kWaitFrame;
        hands.WaitUntil([tickets] { return tickets->m_TicketAmount >= TicketRechargeManager::kRunCost; }, kLongestWait);
        hands.frameSeconds = kLobbyFrame;
        hands.doing = CampaignHands::Doing::Lobby;
        waited = hands.Seconds() - before;
    }
    // Read after the wait and before the start, so that the difference taken once the stage is up
    // gives the tickets spent.
    entry["tickets"] = tickets ? tickets->m_TicketAmount : 0;
    entry["waitSeconds"] = Round2(waited);

    // Each run its own stream, from the campaign's seed and the run's number.
    if (options_.seed) SetRunSeed(RunSeed(*options_.seed, number));
    if (!lobby.Start()) {
        std::cerr << "arrowstorm: campaign run " << number << ": the lobby did not start the run\n";
        return false;
    }
    hands.doing = CampaignHands::Doing::Run;
    // The autopilot is created only once both the stage and its HUD exist.
    if (!hands.WaitUntil([] { return StageController::instance && RunHud::instance; }, 10.0)) return false;
    entry["ticketsSpent"] = tickets ? entry["tickets"].get<int>() - tickets->m_TicketAmount : 0;
    // At speed 2 each frame advances the run by 1/30 s.
    hands.frameSeconds = (1.0 / 60.0) * options_.speed;

    AppOptions one = options_;
    one.dungeon = dungeon;
    // The file asked for belongs to the campaign's report; the pilot's figures are taken through
    // Report instead.
    one.reportFile.clear();
    Autopilot pilot(one);
    bool timedOut = false;
    for (;;) {
        const double wall0 = Clocks::WallSeconds(), cpu0 = Clocks::ThreadCpuSeconds();
        hands.Frame();
        // AfterFrame stands first so that the pilot also sees the frame on which a stop is
        // noticed.
        if (pilot.AfterFrame((Clocks::WallSeconds() - wall0) * 1000.0, (Clocks::ThreadCpuSeconds() - cpu0) * 1000.0) ||
            hands.Stopped())
            break;
        StageController* stage = StageController::instance.Get();
        if (!stage) break;
        if (stage->timer > kLongestRun && !stage->outcome.ended) {
            timedOut = true;
            break;
        }
    }
    // Taken while still in the run, before any button leads back to the lobby.
    const nlohmann::ordered_json run = pilot.Report();
    entry["result"] = timedOut ? "timeout" : run["result"];
    for (const char* key : {"runEnded", "survivalSeconds", "kills", "level", "revives", "boss"})
        if (run.contains(key)) entry[key] = run[key];

    hands.frameSeconds = kLobbyFrame;
    RunHud* hud = RunHud::instance.Get();
    StageController* stage = StageController::instance.Get();
    // A run that has not ended, such as one that timed out, has no end panel to leave by. The
    // short waits give each panel time to appear before the next press.
    if (hud && stage && !stage->outcome.ended) {
        // Left as a player leaves a run: pause, exit, yes.
        hands.Press(hud->pauseButton.Get());
        hands.Wait(0.3);
        hands.Press(hud->exitButton.Get());
        hands.Wait(0.3);
        hands.PressShown("YesButton");
    } else if (hud) {
        // The extra diamonds' ad when it is offered, then back to the lobby.
        if (Active(hud->plusDiaButton.Get())) {
            hands.Press(hud->plusDiaButton.Get());
            hands.Settle(10.0);
        }
        // Whichever end panel is showing decides the button: the clear panel's if it can be
        // pressed, otherwise the failure panel's.
        hands.Press(Active(hud->clearLobbyButton.Get()) ? hud->clearLobbyButton.Get() : hud->failLobbyButton.Get());
    }
    hands.doing = CampaignHands::Doing::Lobby;
    if (!lobby.Arrive()) return false;

    const CampaignHands::Flow& f = hands.flow();
    entry["goldEarned"] = std::round(f.goldIn);
    entry["goldSpent"] = std::round(f.goldOut);
    entry["diamondsEarned"] = std::round(f.diamondsIn);
    entry["diamondsSpent"] = std::round(f.diamondsOut);
    // Emptied here, after the rewards are counted, so the next lobby visit's spending falls to the
    // next run.
    hands.ClearFlow();
    // The campaign clock at the end of this run, not the run's own length.
    entry["playSeconds"] = Round2(hands.Seconds());

    const float survival = entry.value("survivalSeconds", 0.0f);
    lastTry_[static_cast<size_t>(dungeon)] = Attempt{number, survival, kit.power};
    // Only the first clear is kept; later clears of the same dungeon leave its record and snapshot
    // as they are.
    if (entry["result"] == "clear" && !clears_[static_cast<size_t>(dungeon)]) {
        nlohmann::ordered_json c;
        c["dungeon"] = dungeon;
        c["run"] = number;
        c["playSeconds"] = Round2(hands.Seconds());
        c["runAndWaitSeconds"] = Round2(hands.Seconds(CampaignHands::Doing::Run) + hands.Seconds(CampaignHands::Doing::Wait));
        c["power"] = kit.power;
        clears_[static_cast<size_t>(dungeon)] = c;
        // Copied before the next lobby visit can spend the rewards.
        if (!options_.snapshotDir.empty()) Snapshot(dungeon);
    }
    // Progress on standard error, a line a run (a long campaign takes a while).
    std::cerr << "campaign run " << number << ": dungeon " << dungeon << ", " << entry["result"].get<std::string>()
              << " at " << static_cast<int>(survival) << " s, power " << kit.power << "\n";
    // The entry is moved from here, so anything that reads it must come earlier.
    runs_.push_back(std::move(entry));
    return true;
}

// Dungeon 2 goes to the folder clear-2, replacing a copy already there. A failed copy is only
// reported and the campaign goes on.
void Campaign::Snapshot(int dungeon) const {
    namespace fs = std::filesystem;
    SaveStore& store = SaveStore::Get();
    if (!store.IsOpen()) return;
    store.Checkpoint();  // everything in the database file itself
    const fs::path to = fs::path(options_.snapshotDir) / ("clear-" + std::to_string(dungeon));
    std::error_code e;
    fs::create_directories(to, e);
    fs::copy_file(store.Path(), to / fs::path(store.Path()).filename(), fs::copy_options::overwrite_existing, e);
    if (e) std::cerr << "arrowstorm: the save could not be copied to " << to.string() << ": " << e.message() << "\n";
}

int Campaign::Play(const CampaignHands::Host& host) {
    CampaignHands hands(host);
    hands.frameSeconds = kLobbyFrame;
    CampaignLobby lobby(hands);
    if (!lobby.Arrive()) {
        std::cerr << "arrowstorm: the campaign found no lobby to start from\n";
        return exitCode_ = 1;
    }
    const int last = static_cast<int>(DungeonList::Dungeons().size()) - 1;
    for (int number = 1; number <= options_.campaignRuns; ++number) {
        // The lobby visit's money counts towards the run it prepares.
        lobby.Visit();
        // The dungeon is picked after the visit, since upgrades made there raise the power it is
        // judged by.
        if (!PlayRun(hands, lobby, number, PickDungeon())) {
            // Being asked to stop is not a failure and leaves the exit code at 0.
            if (!hands.Stopped()) exitCode_ = 1;
            break;
        }
        if (hands.Stopped()) break;
        if (SaveKeys::LoadDungeonRecord(last) >= DungeonSelectManager::kClearRecord) {
            finished_ = true;
            break;
        }
    }
    stopped_ = hands.Stopped();
    const CampaignLobby::Tally& t = lobby.tally;
    // Copied into members because the hands and the lobby are local to this call, while Report
    // runs later.
    lobby_ = {{"milestones", t.milestones}, {"silverGifts", t.silverGifts}, {"diamondGifts", t.diamondGifts},
              {"silverBoxes", t.silverBoxes}, {"goldBoxes", t.goldBoxes},     {"wears", t.wears},
              {"fusions", t.fusions},         {"dismantled", t.dismantled},    {"upgrades", t.upgrades},
              {"conversions", t.conversions}, {"missedPresses", hands.missedPresses}};
    {
        // What the save holds at the end, as the lobby shows it.
        int pieces = 0;
        if (const EquipmentInventory* inv = EquipmentInventory::instance) pieces = static_cast<int>(inv->items.size());
        TicketRechargeManager* tickets = TicketRechargeManager::instance.Get();
        end_ = {{"gold", std::round(DataManager::playerData.money)},
                {"diamonds", std::round(DataManager::playerData.diamond)},
                {"tickets", tickets ? tickets->m_TicketAmount : 0},
                {"power", KitValue::Of(KitValue::Worn()).power},
                {"pieces", pieces},
                {"kit", KitReport()}};
    }
    totals_ = {{"playSeconds", Round2(hands.Seconds())},
               {"runSeconds", Round2(hands.Seconds(CampaignHands::Doing::Run))},
               {"lobbySeconds", Round2(hands.Seconds(CampaignHands::Doing::Lobby))},
               {"waitSeconds", Round2(hands.Seconds(CampaignHands::Doing::Wait))}};
    return exitCode_;
}

nlohmann::ordered_json Campaign::Report() const {
    nlohmann::ordered_json r;
    // Null when no seed was given; both branches are wrapped so that they share one type.
    r["seed"] = options_.seed ? nlohmann::ordered_json(*options_.seed) : nlohmann::ordered_json(nullptr);
    r["runsAsked"] = options_.campaignRuns;
    r["runsPlayed"] = runs_.size();
    r["lastDungeonCleared"] = finished_;
    if (stopped_) r["stopped"] = true;  // asked to stop before the end
    r["time"] = totals_;
    nlohmann::ordered_json clears = nlohmann::ordered_json::array();
    // Every dungeon gets a row in order; one not cleared in this campaign has a null run.
    for (size_t d = 0; d < clears_.size(); ++d)
        clears.push_back(clears_[d] ? *clears_[d] : nlohmann::ordered_json{{"dungeon", d}, {"run", nullptr}});
    r["dungeons"] = clears;
    r["lobby"] = lobby_;
    r["end"] = end_;
    r["runs"] = runs_;
    return r;
}

int Campaign::Finish() const {
    const std::string text = Report().dump(1);
    if (options_.reportFile.empty()) {
        std::cout << text << "\n";
        return exitCode_;
    }
    std::ofstream out(options_.reportFile);
    out << text << "\n";
    // A file that failed to open also fails this test, as the stream stays in its error state
    // through the write. The result is then 1 whatever the campaign's own code was.
    if (!out) {
        std::cerr << "arrowstorm: the report could not be written to " << options_.reportFile << "\n";
        return 1;
    }
    return exitCode_;
}
