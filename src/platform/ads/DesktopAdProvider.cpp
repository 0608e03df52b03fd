/*
 * Imitates loading and showing ads against a clock that moves only in Tick. Load records when a
 * unit becomes due and Show records when the ad ends; Tick compares both with the new time and
 * turns what is due into queued notes. Callbacks run only at the end of Tick, from a queue taken
 * aside first, so Load, Show, Dismiss and Initialize never call into game code themselves.
 */
#include "ads/DesktopAdProvider.h"

#include "core/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

DesktopAdProvider::DesktopAdProvider() {
    // Only the exact value "1" makes loads fail from the start; SetFailLoads can still change that
    // later.
    const char* fail = std::getenv("ARROWSTORM_ADS_FAIL");
    failLoads_ = fail && std::strcmp(fail, "1") == 0;
}

void DesktopAdProvider::Initialize() { Queue(Note::Initialized, {}); }

void DesktopAdProvider::Load(std::string unitId, AdFormat format) {
    // A repeated Load reuses the unit's entry and restarts its delay, so two quick loads of one
    // unit give a single report.
    Unit& unit = units_[unitId];
    unit.format = format;
    unit.loaded = false;
    unit.loading = true;
    unit.delay = loadDelay_;
    // The outcome is fixed when the load starts, so SetFailLoads does not touch loads already
    // under way. An empty id fails in either mode.
    unit.willFail = failLoads_ || unitId.empty();
    unit.order = nextOrder_++;
    unit.readyAt.reset();
    if (now_) unit.readyAt = *now_ + loadDelay_;
}

bool DesktopAdProvider::IsLoaded(std::string_view unitId) const {
    auto it = units_.find(unitId);
    return it != units_.end() && it->second.loaded;
}

bool DesktopAdProvider::Show(std::string_view unitId) {
    auto it = units_.find(unitId);
    // The end time is counted from now_, so nothing can be shown before the first tick.
    if (showing_ || it == units_.end() || !it->second.loaded || !now_) return false;
    it->second.loaded = false;
    showing_ = Showing{it->first, it->second.format, *now_ + showSeconds_};
    LogInfo("Ad stand-in: showing {} ad \"{}\" for {} s",
            it->second.format == AdFormat::Rewarded ? "rewarded" : "interstitial", it->first, showSeconds_);
    return true;
}

bool DesktopAdProvider::IsShowing() const { return showing_.has_value(); }

double DesktopAdProvider::ShowRemaining() const {
    if (!showing_ || !now_) return 0.0;
    return std::max(0.0, showing_->endsAt - *now_);
}

std::string DesktopAdProvider::ShowingUnit() const { return showing_ ? showing_->unitId : std::string(); }

void DesktopAdProvider::Dismiss() {
    if (!showing_) return;
    // Queued before the reset because the id is read from showing_. No EarnedReward is queued, and
    // the game hears of the closing in the next Tick.
    Queue(Note::Closed, showing_->unitId);
    showing_.reset();
}

void DesktopAdProvider::Tick(double realNowSeconds) {
    // A time that goes backwards is held: after 10.0, a tick at 9.5 counts as 10.0.
    double t = now_ ? std::max(*now_, realNowSeconds) : realNowSeconds;
    now_ = t;

    std::vector<std::pair<const std::string, Unit>*> due;
    for (auto& entry : units_) {
        Unit& unit = entry.second;
        if (!unit.loading) continue;
        if (!unit.readyAt) unit.readyAt = t + unit.delay;
        if (t >= *unit.readyAt) due.push_back(&entry);
    }
    // The map walks units by id, so they are put in order of time first, then of start: "b" loaded
    // just before "a" in the same frame also reports first.
    std::sort(due.begin(), due.end(), [](const auto* a, const auto* b) {
        return a->second.readyAt != b->second.readyAt ? *a->second.readyAt < *b->second.readyAt
                                                      : a->second.order < b->second.order;
    });
    for (auto* entry : due) {
        const std::string& unitId = entry->first;
        Unit& unit = entry->second;
        unit.loading = false;
        if (unit.willFail) {
            Queue(Note::LoadFailed, unitId,
                  unitId.empty() ? "no ad unit id set" : "no ad to show (the desktop stand-in is set to fail loads)");
        } else {
            unit.loaded = true;
            Queue(Note::Loaded, unitId);
        }
    }

    // showing_ is emptied before any callback runs, so a handler for the reward or the closing
    // already sees IsShowing() false and may show the next ad.
    if (showing_ && t >= showing_->endsAt) {
        Showing done = std::move(*showing_);
        showing_.reset();
        if (done.format == AdFormat::Rewarded) Queue(Note::EarnedReward, done.unitId);
        Queue(Note::Closed, done.unitId);
    }

    // Only what is due now: a callback that loads or shows again queues for a later tick, so a handler can
    // never make this loop run forever.
    std::deque<Pending> notes;
    notes.swap(queue_);
    for (const Pending& p : notes) Deliver(p);
}

void DesktopAdProvider::Queue(Note note, const std::string& unitId, std::string message) {
    queue_.push_back({note, unitId, std::move(message)});
}

void DesktopAdProvider::Deliver(const Pending& p) {
    // Copies: a handler may replace the callbacks while it runs.
    switch (p.note) {
        case Note::Initialized:
            if (auto fn = callbacks_.initialized) fn();
            break;
        case Note::Loaded:
            if (auto fn = callbacks_.loaded) fn(p.unitId);
            break;
        case Note::LoadFailed:
            LogInfo("Ad stand-in: load failed for \"{}\" ({})", p.unitId, p.message);
            if (auto fn = callbacks_.loadFailed) fn(p.unitId, p.message);
            break;
        case Note::EarnedReward:
            if (auto fn = callbacks_.earnedReward) fn(p.unitId);
            break;
        case Note::Closed:
            if (auto fn = callbacks_.closed) fn(p.unitId);
            break;
    }
}
