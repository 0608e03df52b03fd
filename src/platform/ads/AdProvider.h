#pragma once
// The advertising service as the game sees it: interstitial and rewarded video ads, one loaded ad per ad unit
// id. The unit ids are the game's settings; a provider has none built in.
//
// Notifications are delivered only from Tick(), which the frame loop calls once per frame on the main thread.
// A provider whose SDK reports on other threads queues those reports and hands them over in Tick, so game
// code in a callback may do anything a frame may do, including calling Load or Show again.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

enum class AdFormat { Rewarded, Interstitial };

struct AdCallbacks {
    // Initialize finished; loads may start.
    std::function<void()> initialized;
    // An ad for the unit is ready to show.
    std::function<void(const std::string& unitId)> loaded;
    // The load for the unit failed; `message` is for the log, not for players.
    std::function<void(const std::string& unitId, const std::string& message)> loadFailed;
    // The player watched a rewarded ad long enough to earn its reward. Always before `closed` of that ad.
    std::function<void(const std::string& unitId)> earnedReward;
    // The ad was closed, with or without a reward. The unit has no loaded ad any more.
    std::function<void(const std::string& unitId)> closed;
};

class AdProvider {
public:
    virtual ~AdProvider() = default;

    // Replaces all callbacks; an empty function means "not interested".
    void SetCallbacks(AdCallbacks callbacks) { callbacks_ = std::move(callbacks); }

    // Starts the service; `initialized` follows.
    virtual void Initialize() = 0;
    // Starts loading an ad for `unitId`, replacing any ad the unit had. `loaded` or `loadFailed` follows.
    virtual void Load(std::string unitId, AdFormat format = AdFormat::Rewarded) = 0;
    virtual bool IsLoaded(std::string_view unitId) const = 0;
    // Shows the unit's loaded ad full screen. False (and no notification) when none is loaded or another ad
    // is already showing. A shown ad is used up: load again for the next one.
    virtual bool Show(std::string_view unitId) = 0;
    // True while an ad covers the screen; the game should not take input meanwhile.
    virtual bool IsShowing() const = 0;

    // Delivers due notifications. `realNowSeconds` is real time (unaffected by the game's time scale) and
    // must not go backwards; call once per frame on the main thread.
    virtual void Tick(double realNowSeconds) = 0;

protected:
    AdCallbacks callbacks_;
};
