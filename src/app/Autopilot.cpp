#include "app/Autopilot.h"

#include "app/AutopilotFight.h"

#include "run/monsters/AroundSpawner.h"
#include "run/monsters/Monster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Joystick.h"
#include "run/player/ExpStone.h"
#include "run/player/PlayerController.h"
#include "run/runitems/AbilityLedger.h"
#include "run/runitems/AbilityRune.h"
#include "equipment/Item.h"
#include "run/runitems/ItemSelectManager.h"
#include "run/runitems/ItemImage.h"
#include "run/runitems/ItemSelectPanel.h"
#include "equipment/RunItemData.h"
#include "run/runitems/TradingManager.h"
#include "run/runitems/TradingSpot.h"
#include "run/ReviveController.h"
#include "run/RunSeams.h"
#include "run/StageController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>

namespace {
constexpr float kDangerRadius = 6.0f;   // monsters nearer than this push the character away
constexpr float kStoneRadius = 7.0f;    // stones nearer than this pull it
constexpr int kFramesAfterEnd = 240;    // let the end list reveal itself before stopping (real time)
constexpr float kSpotRadius = 12.0f;    // trading spots nearer than this pull it (when the crowd is thin)
constexpr int kTraderThinkFrames = 30;  // frames it looks at an offer before it answers

// Takes the samples by value so that sorting leaves the caller's order alone, then picks the
// nearest position: with 5 samples, p = 0.5 gives 0.5 * 4 + 0.5 = 2.5, so index 2, the middle one.
// The empty case has to leave first, because size() - 1 would wrap around.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}
}  // namespace

Autopilot::Autopilot(const AppOptions& options) : options_(options) {}

// The override is static state of Joystick and would outlast this object if it weren't cleared.
Autopilot::~Autopilot() { Joystick::SetOverride(std::nullopt); }

// Adds up weighted pushes and pulls around the character and limits the sum to a length of 1.
// Without a player there is no steering.
Vector2 Autopilot::Steer() {
    PlayerController* player = PlayerController::instance.Get();
    if (!player) return {};
    const Vector2 me = player->transform().position();
    Vector2 push;
    int near = 0;
    for (Collider2D* c : Physics2D::OverlapCircleAll(me, kDangerRadius, LayerMask::GetMask("Monster"))) {
        const Vector2 away = me - c->transform().position();
        // The floor keeps a monster standing on the character from causing a division by zero.
        const float d2 = std::max(away.sqrMagnitude(), 0.05f);
        // Dividing by the squared distance leaves a push of length 1 / distance: 0.5 from 2 units
        // away, 2 from half a unit.
        push += away / d2;  // nearer monsters push much harder
        ++near;
    }
    Vector2 pull;
    // Distances are compared squared. Starting at the radius means a collider that only overlaps
    // the circle's edge, with its position outside, is never picked.
    float best = kStoneRadius * kStoneRadius;
    for (Collider2D* c : Physics2D::OverlapCircleAll(me, kStoneRadius)) {
        // This query has no layer mask, so anything without the component has to be skipped here.
        if (!c->gameObject()->GetComponent<ExpStone>()) continue;
        const Vector2 to = c->transform().position() - me;
        if (to.sqrMagnitude() < best) {
            best = to.sqrMagnitude();
            pull = to.normalized();
        }
    }
    // A trading spot in sight is worth a detour while the crowd is thin.
    Vector2 toSpot;
    if (near <= 12) {
        float bestSpot = kSpotRadius * kSpotRadius;
        for (Collider2D* c : Physics2D::OverlapCircleAll(me, kSpotRadius)) {
            if (!c->gameObject()->GetComponent<TradingSpot>()) continue;
            const Vector2 to = c->transform().position() - me;
            if (to.sqrMagnitude() < bestSpot) {
                bestSpot = to.sqrMagnitude();
                // Three times the length of a stone's pull, so a spot wins over a stone when
                // nothing else acts.
                toSpot = to.normalized() * 3.0f;
            }
        }
    }
    // Shots it sees coming come first, then the crowd, the boss and the arena; boxes and heals when the way
    // is clear.
    float threat = 0;
    const Vector2 dodge = AutopilotFight::DodgeShots(me, &threat);
    const Vector2 fight = AutopilotFight::BossAndArena(me);
    bool urgent = false;
    // Above a threat of 0.3 pickups aren't looked for at all, and urgent stays false.
    Vector2 items = threat > 0.3f ? Vector2() : AutopilotFight::Pickups(me, &urgent);
    if (near > 6 && !urgent) items = Vector2();
    // One monster 2 units away counts 0.5 * 4 = 2 and so outweighs a stone in the same direction,
    // which counts 1. With more than six monsters near, the stone drops to 0.2.
    Vector2 dir = push * 4.0f + dodge * 3.0f + fight * 2.0f + pull * (near > 6 ? 0.2f : 1.0f) +
                  items * (urgent ? 2.5f : 1.2f) + (threat > 0.3f ? Vector2() : toSpot);
    // Forces that cancel each other out also end up here, not only empty surroundings.
    if (dir.sqrMagnitude() < 1e-4f) {
        // Nothing around: circle slowly so the spawner's rings have somewhere to come from.
        dir = Vector2::FromAngle(static_cast<float>(Time::time()) * 20.0f);
        dir *= 0.5f;
    }
    // Shorter results keep their length, so weak forces give a partial tilt of the stick.
    return dir.magnitude() > 1.0f ? dir.normalized() : dir;
}

void Autopilot::Observe() {
    StageController* stage = StageController::instance.Get();
    if (!stage) return;
    survival_ = stage->timer;
    // Once set it stays set, so a later loss can still be reported as having reached the boss.
    reachedBoss_ = reachedBoss_ || stage->isBoss;
    // After the end the run's own count stands: a too-low dungeon empties the spawner's counter.
    if (stage->aroundSpawner && !ended_) {
        kills_ = stage->aroundSpawner->killCount;
        peakMonsters_ = std::max(peakMonsters_, stage->aroundSpawner->mobNum);
    }
    if (PlayerController* p = PlayerController::instance.Get()) level_ = p->level;
    // Entered once, on the first frame that shows the outcome; ended_ then protects the copied
    // results. Setting framesSinceEnd_ to 0 arms the countdown in AfterFrame.
    if (stage->outcome.ended && !ended_) {
        ended_ = true;
        runEnded_ = true;
        won_ = stage->outcome.isWin;
        gold_ = stage->outcome.goldPaid;
        diamonds_ = stage->outcome.diamondsPaid;
        kills_ = stage->outcome.kills;
        items_ = nlohmann::ordered_json::array();
        // The inventory hook may be unset, in which case an empty list takes its place.
        for (const auto& item : RunSeams::Get().invenItems ? RunSeams::Get().invenItems()
                                                         : std::vector<std::shared_ptr<Item>>{})
            if (item) items_.push_back({{"id", item->id}, {"name", item->item_Name}, {"num", item->num}});
        framesSinceEnd_ = 0;
    }
}

namespace {
// How much the autopilot wants a card: rank first, then runes that act now, then damage and survival.
int CardScore(const Item& item) {
    // Indexed by status item id, 0 to 11. The whole bonus is at most 50 + 9 = 59, less than the
    // 100 that one rank is worth, so taste never beats rank.
    static const int statTaste[12] = {9, 5, 7, 3, 2, 6, 6, 4, 8, 7, 9, 1};
    int score = item.itemRank * 100;
    if (item.isStatus) score += 50 + (item.id >= 0 && item.id < 12 ? statTaste[item.id] : 0);
    return score;
}
}  // namespace

void Autopilot::TakeCard() {
    ItemSelectManager* manager = ItemSelectManager::instance.Get();
    if (!manager || !manager->uiInfo.toggle) return;
    int best = 0;
    int bestScore = -1;
    // Only panels 0 and 2 are weighed. The comparison is strict, so the first wins a tie, and 0
    // remains the choice when neither holds an item.
    for (int card : {0, 2}) {
        if (card >= static_cast<int>(manager->panels.size()) || !manager->panels[card]) continue;
        const auto& item = manager->panels[card]->item;
        if (item && CardScore(*item) > bestScore) {
            bestScore = CardScore(*item);
            best = card;
        }
    }
    const auto& chosen = manager->panels[best] ? manager->panels[best]->item : nullptr;
    // Counts picks by name: a missing name starts from 0, so taking the same card twice gives 2.
    if (chosen) runes_[chosen->item_Name] = runes_.value(chosen->item_Name, 0) + 1;
    ++cardsTaken_;
    manager->SelectItem(best, false);
}

namespace {
// What a rune is worth to the autopilot when it trades: rank first (a Rare is worth more than two Commons),
// ability runes a little over stat runes.
double TradeValue(const Item& item) {
    static const double rankValue[] = {1.0, 2.5, 4.0, 7.0};
    // The clamp keeps an unexpected rank inside the four-entry table.
    const double v = rankValue[std::clamp(item.itemRank, 0, 3)];
    return item.isStatus ? v : v * 1.2;
}
}  // namespace

void Autopilot::Trade() {
    ItemSelectManager* items = ItemSelectManager::instance.Get();
    TradingManager* trader = items ? items->trading.trader.Get() : nullptr;
    if (!trader || !trader->IsOpen()) {
        // Starting over while no trader is open gives every newly opened one the full thinking
        // time.
        traderFrames_ = 0;
        return;
    }
    // The first 29 frames only count; the decision falls on the 30th.
    if (++traderFrames_ < kTraderThinkFrames) return;
    traderFrames_ = 0;
    // The price is `needNum` Common runes chosen at random among those held (never the offer itself).
    double priceTotal = 0;
    int held = 0;
    const std::string offered = trader->offer ? trader->offer->GetNameString() : std::string();
    for (const auto& icon : items->itemListPanels) {
        if (!icon || !icon->item || icon->item->GetRank() != ItemRank::Common) continue;
        if (icon->item->GetNameString() == offered) continue;
        priceTotal += TradeValue(*icon->item) * icon->item->num;
        held += icon->item->num;
    }
    // Compares the offer with the expected price, needNum times the average value held. Three stat
    // Commons and one ability Common total 4.2, or 1.05 each, so a price of 2 costs 2.1 and a rank
    // 1 stat rune worth 2.5 is accepted. max(1, held) avoids dividing by zero when nothing is
    // held.
    const bool better = trader->offer && held >= trader->needNum &&
                        TradeValue(*trader->offer) > trader->needNum * (priceTotal / std::max(1, held));
    if (better) {
        trader->TradingOn();
        // The frame count is already back at 0, so the next offer gets its own thinking time.
        if (trader->IsOpen()) return;  // think again about the next exchange
    }
    if (trader->IsOpen()) trader->OffPanel();
}

void Autopilot::Decide() {
    Joystick::SetOverride(Steer());
    TakeCard();
    Trade();
    // The revive offer: a free revive when one is saved, else the rewarded ad (the stand-in always has one).
    ReviveController* revive = ReviveController::instance.Get();
    const bool open = revive && revive->IsOpen();
    // The flag allows one answer per opening, since the panel may still be open on later frames.
    // It is cleared below once the panel is closed.
    if (open && !answeredRevive_) {
        answeredRevive_ = true;
        ++revivesTaken_;
        if (SaveStore::Get().LoadInt("FreeRevive", 0) > 0)
            revive->FreeRevive();
        else
            revive->AdsRevive();
    }
    if (!open) answeredRevive_ = false;
}

bool Autopilot::AfterFrame(double wallMs, double cpuMs) {
    ++frames_;
    if (Time::timeScale() > 0.0f && !ended_) {
        frameNumbers_.push_back(frames_);
        frameWallMs_.push_back(wallMs);
        frameCpuMs_.push_back(cpuMs);
    }
    Observe();
    Decide();
    if (framesSinceEnd_ >= 0 && ++framesSinceEnd_ >= kFramesAfterEnd) return true;
    return false;
}

namespace {
double Round1(double v) { return std::round(v * 10.0) / 10.0; }
double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }
}  // namespace

nlohmann::ordered_json Autopilot::AbilitiesReport() {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [id, t] : AbilityLedger::Runes()) {
        if (t.maxCopies <= 0) continue;
        nlohmann::ordered_json a;
        const auto item = RunItemData::Find(true, id);
        a["name"] = item ? item->item_Name : std::string();
        a["copies"] = t.copies;
        a["maxCopies"] = t.maxCopies;
        a["activations"] = t.activations;
        // A rune whose skills deal damage reports it, also while they have dealt none.
        if (const AbilityRune* rune = AbilityRune::Find(id); rune && rune->SourceName()) {
            const auto& tally = AbilityLedger::Source(rune->Source());
            a["damage"] = Round1(tally.damage);
            a["hits"] = tally.hits;
            a["kills"] = tally.kills;
        }
        if (t.healed > 0) a["healed"] = Round1(t.healed);
        for (const auto& [name, value] : t.extra) a[name] = Round1(value);
        out[std::to_string(id)] = a;
    }
    return out;
}

nlohmann::ordered_json Autopilot::DamageReport() {
    double total = 0;
    for (const auto& [rune, t] : AbilityLedger::Sources()) total += t.damage;
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [rune, t] : AbilityLedger::Sources()) {
        if (rune != 0 && t.hits == 0) continue;
        out[AbilityLedger::SourceName(DamageSource{rune})] = {{"damage", Round1(t.damage)},
                                                             {"hits", t.hits},
                                                             {"kills", t.kills},
                                                             {"share", total > 0 ? Round1(100.0 * t.damage / total) : 0.0}};
    }
    return out;
}

nlohmann::ordered_json Autopilot::Report() const {
    nlohmann::ordered_json r;
    r["seed"] = options_.seed ? nlohmann::ordered_json(*options_.seed) : nlohmann::ordered_json(nullptr);
    r["dungeon"] = std::max(0, options_.dungeon);
    r["result"] = !ended_ ? "unfinished" : (won_ ? "clear" : (reachedBoss_ ? "boss" : "fail"));
    r["runEnded"] = runEnded_;
    r["survivalSeconds"] = std::round(survival_ * 100.0f) / 100.0f;
    r["kills"] = kills_;
    r["level"] = static_cast<int>(level_);
    r["runes"] = runes_;
    r["cardsTaken"] = cardsTaken_;
    r["revives"] = revivesTaken_;
    r["gold"] = gold_;
    r["diamonds"] = diamonds_;
    r["items"] = items_;
    AutopilotFight::Report(r);
    r["abilities"] = AbilitiesReport();
    r["damageBySource"] = DamageReport();
    r["trades"] = AbilityLedger::Trades();
    r["traderVisits"] = AbilityLedger::TraderVisits();
    r["peakMonsters"] = peakMonsters_;
    r["frames"] = frames_;
    // The frame costs on both clocks: the wall clock is what a player waits, the thread's CPU clock what the
    // frame's work cost however busy the machine was. The worst frame of each with its number.
    const auto figures = [this](const std::vector<double>& ms) {
        const auto worst = std::max_element(ms.begin(), ms.end());
        return nlohmann::ordered_json{
            {"median", Round3(Percentile(ms, 0.5))},
            {"p99", Round3(Percentile(ms, 0.99))},
            {"max", worst == ms.end() ? 0.0 : Round3(*worst)},
            {"maxFrame", worst == ms.end() ? 0 : frameNumbers_[static_cast<size_t>(worst - ms.begin())]}};
    };
    r["frameMs"] = {{"wall", figures(frameWallMs_)}, {"cpu", figures(frameCpuMs_)}};
    if (startUpMs_) r["startUpMs"] = {{"wall", Round3(startUpMs_->first)}, {"cpu", Round3(startUpMs_->second)}};
    return r;
}

void Autopilot::SetStartUp(double wallMs, double cpuMs) { startUpMs_ = std::make_pair(wallMs, cpuMs); }

int Autopilot::Finish() {
    const std::string text = Report().dump(2);
    if (options_.reportFile.empty()) {
        std::cout << text << "\n";
        return 0;
    }
    std::ofstream out(options_.reportFile);
    out << text << "\n";
    // A file that didn't open makes the write fail too, so one test after writing covers both
    // cases.
    if (!out) {
        std::cerr << "arrowstorm: the report could not be written to " << options_.reportFile << "\n";
        return 1;
    }
    return 0;
}
