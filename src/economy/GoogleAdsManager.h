#pragma once
// The game's one gateway to the ad service: one interstitial and five rewarded ads kept loaded, shown on
// request, and each completed rewarded ad turned into its reward — 5 tickets, a free silver box, a revive,
// 15 extra diamonds at the end of a run, or the 20-diamond gift. With the saved flag "NoAds" set (read at
// every use) no ad is shown: interstitials are skipped and every rewarded request grants its reward at once.
//
// A component for a long-lived object (see Create). The first manager to start becomes `instance`; one that
// starts while another lives does nothing at all. The live manager ticks its AdProvider once a frame from
// Update, in real time, so ads load, play and pay while the game's time scale is 0 (the revive offer).
//
// Rewards that belong to the run go straight to the live controllers (ReviveController::Revive,
// StageController::GetDiaReward); tickets and the two lobby gifts go through EconomySeams.

#include "platform/ads/AdProvider.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct DataProblem;

class GoogleAdsManager : public Component {
public:
    static inline Ref<GoogleAdsManager> instance;

    // The rewarded kinds, in the order they are first requested.
    enum class Kind { Ticket, Revive, Silver, PlusDia, RewardDia };
    static constexpr int kKindCount = 5;

    // --- Ad unit ids (settings; LoadUnitIds reads them from data/ads.json) ---
    static inline std::string wjsaudId;         // the interstitial
    static inline std::string ticketUnitId;
    static inline std::string silverBoxUnitId;
    static inline std::string reviveUnitId;
    static inline std::string plusDiaUnitId;
    static inline std::string rewardDiaUnitId;
    // Reads the six ids from data/ads.json. A missing file or id is logged and leaves that id empty, which the
    // provider answers with a failed load (so the game runs on without that ad).
    static bool LoadUnitIds();
    static constexpr const char* kFileName = "ads.json";
    // The same from the file's text; a value that is not a text is a problem (to `problems`, or the log).
    static bool ParseUnitIds(std::string_view json, std::vector<DataProblem>* problems = nullptr);

    // The ad service. Set it before the manager's first frame; a DesktopAdProvider is made when none is set.
    std::shared_ptr<AdProvider> provider;

    // The unit each kind's current ad was requested for (empty until the first request): the "handles".
    std::string interstitial;
    std::string ticketRewardedAd;
    std::string silverRewardedAd;
    std::string reviveRewardedAd;
    std::string plusDiaRewardedAd;
    std::string rewardDiaRewardedAd;

    // --- Requests: a new ad of the kind replaces the old one and starts loading ---
    void RequestInterstitial();
    void RequestRewardedAd();
    void RequestSilverRewardedAd();
    void RequestReviveRewardedAd();
    void RequestPlusDiaRewardedAd();
    void RequestRewardDiaRewardedAd();

    // --- Shows. With "NoAds": the reward at once. Otherwise a loaded ad is shown and pays when the player
    // has earned it; an ad that is not loaded yet is requested again, nothing is granted and the player is
    // told to try again later. True when the reward was granted or an ad started. ---
    bool ShowRewardedAd();         // 5 tickets
    bool ShowSilverRewardedAd();   // the free silver box
    bool ShowReviveRewardedAd();   // the revive
    bool ShowPlusDiaRewardedAd();  // 15 extra diamonds
    bool ShowRewardDiaRewardedAd();  // the 20-diamond gift
    // Leaving or restarting a run: nothing with "NoAds"; otherwise with chance 60 % the interstitial is
    // shown when loaded, or requested again when not.
    void AdsShow();

    // --- Reward and close handlers (the service's notifications) ---
    void TicketEarnedReward();
    void TicketAdClosed();
    void SilverEarnedReward();
    void SilverAdClosed();
    void ReviveEarnedReward();
    void ReviveAdClosed();
    void PlusDiaEarnedReward();
    void PlusDiaAdClosed();
    void RewardDiaEarnedReward();
    void RewardDiaAdClosed();
    void HandleOnAdClosed();

    // Generic forms of the operations above.
    void Request(Kind kind);
    bool Show(Kind kind);
    void Grant(Kind kind);
    const std::string& UnitId(Kind kind) const;
    std::string& Handle(Kind kind);

    // Points the run's extra-diamond ad and interstitial hooks (RunSeams) at the live manager. Start does it;
    // call again after RunSeams::Reset.
    static void ConnectRunSeams();

    // A long-lived object "[GoogleAdsManager]" (kept across screens) with a manager on it using `provider`
    // (a DesktopAdProvider when null) and the unit ids from data/ads.json when none are set. Returns it; its
    // Start (the set-up) runs on the next frame.
    static GoogleAdsManager* Create(std::shared_ptr<AdProvider> provider = nullptr);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The player is told this when a rewarded ad is not ready yet.
    static constexpr const char* kNotReadyMessage = "광고를 불러오지 못했습니다. 잠시 후 다시 시도해주세요";

    // Whether an ad of the kind is on screen and has not paid yet. A reward is granted only against a shown
    // ad, once: a second "earned" notice for the same showing pays nothing.
    bool IsAwaitingReward(Kind kind) const { return awaitingReward_[static_cast<size_t>(kind)]; }

private:
    bool setUp_ = false;
    std::array<bool, kKindCount> awaitingReward_{};
    bool FindKind(const std::string& unitId, Kind& out) const;
};
