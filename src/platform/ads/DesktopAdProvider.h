#pragma once
// The desktop stand-in for the ad service. Nothing is fetched: a load completes after a short delay, and a
// shown ad "plays" for a few seconds (the renderer draws a full-screen placeholder while IsShowing()), then a
// rewarded ad reports its reward and both kinds report closing. Loads can be made to fail, to exercise the
// game's no-ad paths: SetFailLoads(true) or the environment variable ARROWSTORM_ADS_FAIL=1.
//
// Timing follows the real time passed to Tick; a Load or Show between two ticks counts from the last tick
// (or, before the first tick, from the first one).

#include "ads/AdProvider.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

class DesktopAdProvider : public AdProvider {
public:
    DesktopAdProvider();

    void Initialize() override;
    void Load(std::string unitId, AdFormat format = AdFormat::Rewarded) override;
    bool IsLoaded(std::string_view unitId) const override;
    bool Show(std::string_view unitId) override;
    bool IsShowing() const override;
    void Tick(double realNowSeconds) override;

    // Seconds of real time left on the ad now showing (0 when none), for the placeholder's countdown.
    double ShowRemaining() const;
    // The unit id of the ad now showing (empty when none).
    std::string ShowingUnit() const;
    // Ends the showing ad at once without its reward, as when the player closes it early.
    void Dismiss();

    // Settings. Changes apply to loads and shows started afterwards.
    void SetFailLoads(bool fail) { failLoads_ = fail; }
    bool FailLoads() const { return failLoads_; }
    void SetLoadDelay(double seconds) { loadDelay_ = seconds; }
    void SetShowSeconds(double seconds) { showSeconds_ = seconds; }

private:
    enum class Note { Initialized, Loaded, LoadFailed, EarnedReward, Closed };
    struct Pending {
        Note note;
        std::string unitId;
        std::string message;
    };
    struct Unit {
        AdFormat format = AdFormat::Rewarded;
        bool loaded = false;
        bool loading = false;
        double delay = 0.0;
        std::optional<double> readyAt;  // unset until the first tick after a Load made before any tick
        bool willFail = false;
        uint64_t order = 0;  // loads due on the same tick report in the order they were started
    };
    struct Showing {
        std::string unitId;
        AdFormat format = AdFormat::Rewarded;
        double endsAt = 0.0;
    };

    void Queue(Note note, const std::string& unitId, std::string message = {});
    void Deliver(const Pending& p);

    std::map<std::string, Unit, std::less<>> units_;
    std::optional<Showing> showing_;
    std::deque<Pending> queue_;
    std::optional<double> now_;
    double loadDelay_ = 0.5;
    double showSeconds_ = 3.0;
    bool failLoads_ = false;
    uint64_t nextOrder_ = 0;
};
