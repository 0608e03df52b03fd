/*
 * Moves each ad through a cycle of load, show, pay and load again, with the provider reporting
 * back through callbacks that Start installs. Request copies a kind's configured unit id into its
 * handle and loads it, and Show raises that kind's awaiting flag once the provider accepts the ad.
 * The earned callback finds the kind by its handle, lowers the flag and calls Grant; the closed
 * callback lowers the flag too and requests the next ad. The unit ids are static and must be
 * filled before Start, because requests copy them. Run code gets here through the hooks of
 * ConnectRunSeams.
 */
#include "economy/GoogleAdsManager.h"

#include "economy/SilverBoxManager.h"
#include "shell/EconomySeams.h"
#include "equipment/DataFields.h"
#include "equipment/SaveKeys.h"
#include "platform/ads/DesktopAdProvider.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "shell/AlertManager.h"
#include "run/ReviveController.h"
#include "run/RunSeams.h"
#include "run/StageController.h"

#include <nlohmann/json.hpp>

#include <array>

using nlohmann::ordered_json;

// [SECTION] Settings ------------------------------------------------------------------------------------------

bool GoogleAdsManager::ParseUnitIds(std::string_view json, std::vector<DataProblem>* problems) {
    // With exceptions switched off, malformed text gives a discarded value, which is not an
    // object, so broken JSON and a valid array or number both leave through the branch below with
    // the ids untouched.
    const ordered_json doc = ordered_json::parse(json, nullptr, false);
    if (!doc.is_object()) {
        DataFields::Report(problems, kFileName, "(파일 전체)", "JSON 객체가 아닙니다");
        return false;
    }
    DataFields r(doc, kFileName, "(파일 전체)", problems);
    bool complete = true;
    const auto read = [&](const char* key, std::string& out) {
        // Cleared first, so an id from an earlier load cannot survive a file that no longer has
        // the key.
        out.clear();
        // An empty or missing id only makes that kind of ad fail to load; a value of another type is an error.
        if (!r.Text(key, out, false, true) || out.empty()) {
            LogWarn("{}: no \"{}\" unit id; that ad will fail to load", kFileName, key);
            complete = false;
        }
    };
    read("interstitial", wjsaudId);
    read("ticket", ticketUnitId);
    read("silverBox", silverBoxUnitId);
    read("revive", reviveUnitId);
    read("plusDia", plusDiaUnitId);
    read("rewardDia", rewardDiaUnitId);
    // One empty id is enough for false, yet the ids that were read stay stored and usable.
    return complete && r.Ok();
}

bool GoogleAdsManager::LoadUnitIds() {
    const auto text = Assets::ReadText(kFileName);
    if (!text) {
        LogWarn("{}: missing; every ad will fail to load", kFileName);
        return false;
    }
    return ParseUnitIds(*text);
}

// [SECTION] Kinds ---------------------------------------------------------------------------------------------

const std::string& GoogleAdsManager::UnitId(Kind kind) const {
    switch (kind) {
        case Kind::Ticket: return ticketUnitId;
        case Kind::Revive: return reviveUnitId;
        case Kind::Silver: return silverBoxUnitId;
        case Kind::PlusDia: return plusDiaUnitId;
        case Kind::RewardDia: return rewardDiaUnitId;
    }
    // Reached only by a value outside the enum; the switch covers the five kinds.
    return ticketUnitId;
}

std::string& GoogleAdsManager::Handle(Kind kind) {
    switch (kind) {
        case Kind::Ticket: return ticketRewardedAd;
        case Kind::Revive: return reviveRewardedAd;
        case Kind::Silver: return silverRewardedAd;
        case Kind::PlusDia: return plusDiaRewardedAd;
        case Kind::RewardDia: return rewardDiaRewardedAd;
    }
    return ticketRewardedAd;
}

// Searches the handles in enum order, so a unit id shared by two kinds resolves to the earlier
// one: the same id for Ticket and Revive gives Ticket. The const_cast is there because Handle has
// no const form; the string is only compared. When nothing matches, `out` is left unset and must
// not be read.
bool GoogleAdsManager::FindKind(const std::string& unitId, Kind& out) const {
    for (int k = 0; k < kKindCount; ++k) {
        const Kind kind = static_cast<Kind>(k);
        if (const_cast<GoogleAdsManager*>(this)->Handle(kind) == unitId) {
            out = kind;
            return true;
        }
    }
    return false;
}

// [SECTION] Requests ------------------------------------------------------------------------------------------

void GoogleAdsManager::Request(Kind kind) {
    if (!provider) return;
    std::string& handle = Handle(kind);
    // Show and the callbacks compare against this copy, so changing the static id afterwards
    // affects a kind only from its next request.
    handle = UnitId(kind);
    provider->Load(handle, AdFormat::Rewarded);
}

void GoogleAdsManager::RequestInterstitial() {
    if (!provider) return;
    interstitial = wjsaudId;
    provider->Load(interstitial, AdFormat::Interstitial);
}

void GoogleAdsManager::RequestRewardedAd() { Request(Kind::Ticket); }
void GoogleAdsManager::RequestSilverRewardedAd() { Request(Kind::Silver); }
void GoogleAdsManager::RequestReviveRewardedAd() { Request(Kind::Revive); }
void GoogleAdsManager::RequestPlusDiaRewardedAd() { Request(Kind::PlusDia); }
void GoogleAdsManager::RequestRewardDiaRewardedAd() { Request(Kind::RewardDia); }

// [SECTION] Shows ---------------------------------------------------------------------------------------------

bool GoogleAdsManager::Show(Kind kind) {
    // Tested before the provider is looked at, so the reward is paid even with no provider, and
    // the awaiting flag plays no part on this path.
    if (SaveKeys::LoadNoAds()) {
        Grant(kind);
        return true;
    }
    const std::string& handle = Handle(kind);
    if (provider && !handle.empty() && provider->IsLoaded(handle)) {
        // Refused only while another ad covers the screen; the loaded one is kept for the next try.
        if (!provider->Show(handle)) return false;
        // Raised only after the provider has accepted the ad. The reward itself comes later, from
        // the earned callback, which refuses to pay while this is false.
        awaitingReward_[static_cast<size_t>(kind)] = true;
        return true;
    }
    // Starts a fresh load so that a later try can succeed; this call does not wait for it and
    // still returns false.
    Request(kind);
    if (AlertManager::instance)
        AlertManager::instance->OnToggleAlert(kNotReadyMessage);
    else
        LogInfo("rewarded ad not ready: {}", kNotReadyMessage);
    return false;
}

bool GoogleAdsManager::ShowRewardedAd() { return Show(Kind::Ticket); }
bool GoogleAdsManager::ShowSilverRewardedAd() { return Show(Kind::Silver); }
bool GoogleAdsManager::ShowReviveRewardedAd() { return Show(Kind::Revive); }
bool GoogleAdsManager::ShowPlusDiaRewardedAd() { return Show(Kind::PlusDia); }
bool GoogleAdsManager::ShowRewardDiaRewardedAd() { return Show(Kind::RewardDia); }

void GoogleAdsManager::AdsShow() {
    if (SaveKeys::LoadNoAds()) return;
    // A draw of 0.59 goes on and one of 0.6 stops here, before the ad is even checked or
    // requested.
    if (!(Random::value() < 0.6f)) return;
    if (provider && !interstitial.empty() && provider->IsLoaded(interstitial)) {
        provider->Show(interstitial);
        return;
    }
    // The ad loaded here is not shown when it arrives; it waits for a later call that passes the
    // draw again.
    RequestInterstitial();
}

// [SECTION] Rewards and closing -------------------------------------------------------------------------------

void GoogleAdsManager::Grant(Kind kind) {
    switch (kind) {
        case Kind::Ticket:
            EconomySeams::AddTicket(5);
            break;
        case Kind::Silver:
            // An unset hook still has to pay, so the hook is tested here and the static
            // SilverBoxManager function takes over without one. RewardDia below follows the same
            // pattern.
            if (EconomySeams::Get().silverBoxGift)
                EconomySeams::SilverBoxGift();
            else
                SilverBoxManager::RewardGetGift();
            break;
        case Kind::Revive:
            // The revive and the extra diamonds need their live controller at this moment. Without
            // one the reward is only logged, not kept for later.
            if (ReviveController* revive = ReviveController::instance.Get())
                revive->Revive();
            else
                LogWarn("revive ad earned with no revive offer on the screen");
            break;
        case Kind::PlusDia:
            if (StageController* stage = StageController::instance.Get())
                stage->GetDiaReward();
            else
                LogWarn("extra-diamond ad earned with no run on the screen");
            break;
        case Kind::RewardDia:
            if (EconomySeams::Get().diamondGift)
                EconomySeams::DiamondGift();
            else
                SilverBoxManager::RewardDiaGift();
            break;
    }
}

// These five pay at once without consulting the awaiting flag. The once-per-showing rule is kept
// in Start's earned callback, so a caller here must already know that the ad was earned.
void GoogleAdsManager::TicketEarnedReward() { Grant(Kind::Ticket); }
void GoogleAdsManager::SilverEarnedReward() { Grant(Kind::Silver); }
void GoogleAdsManager::ReviveEarnedReward() { Grant(Kind::Revive); }
void GoogleAdsManager::PlusDiaEarnedReward() { Grant(Kind::PlusDia); }
void GoogleAdsManager::RewardDiaEarnedReward() { Grant(Kind::RewardDia); }

void GoogleAdsManager::TicketAdClosed() { RequestRewardedAd(); }
void GoogleAdsManager::SilverAdClosed() { RequestSilverRewardedAd(); }
void GoogleAdsManager::ReviveAdClosed() { RequestReviveRewardedAd(); }
void GoogleAdsManager::PlusDiaAdClosed() { RequestPlusDiaRewardedAd(); }
void GoogleAdsManager::RewardDiaAdClosed() { RequestRewardDiaRewardedAd(); }

void GoogleAdsManager::HandleOnAdClosed() {
    LogInfo("HandleAdClosed event received");
    RequestInterstitial();
}

// [SECTION] Lifecycle -----------------------------------------------------------------------------------------

void GoogleAdsManager::ConnectRunSeams() {
    auto& seams = RunSeams::Get();
    // The hooks capture nothing and look `instance` up at each call, so they stay valid when the
    // manager is destroyed or replaced.
    seams.showDiamondAd = [] {
        if (GoogleAdsManager* ads = instance.Get()) ads->ShowPlusDiaRewardedAd();
    };
    seams.showInterstitial = [] {
        if (GoogleAdsManager* ads = instance.Get()) ads->AdsShow();
    };
    seams.showReviveAd = [] {
        if (GoogleAdsManager* ads = instance.Get())
            ads->ShowReviveRewardedAd();
        else
            LogWarn("AdsRevive: no ad manager; the offer waits for another choice");
    };
}

GoogleAdsManager* GoogleAdsManager::Create(std::shared_ptr<AdProvider> provider) {
    // Ids set beforehand win over the file: with just ticketUnitId filled in, the file is not
    // read.
    if (wjsaudId.empty() && ticketUnitId.empty() && reviveUnitId.empty()) LoadUnitIds();
    GameObject* go = GameObject::Create("[GoogleAdsManager]");
    SceneManager::DontDestroyOnLoad(go);
    auto* ads = go->AddComponent<GoogleAdsManager>();
    // Assigned in time, since Start runs on the next frame and makes its own provider only when
    // this is null.
    ads->provider = std::move(provider);
    return ads;
}

void GoogleAdsManager::Start() {
    // Leaving before setUp_ is set is what keeps a second manager inert: Update then skips its
    // provider, and OnDestroy sees that it is not `instance`.
    if (instance && instance != this) return;  // a live manager exists: this one stays inert
    instance = this;
    setUp_ = true;
    if (!provider) provider = std::make_shared<DesktopAdProvider>();

    AdCallbacks cb;
    // The callbacks outlive nothing: the provider is ours and dies with us, and each call checks that this
    // manager is still the live one.
    Ref<GoogleAdsManager> self(this);
    // The interstitial waits for the provider's initialized notice, unlike the rewarded ads, which
    // are requested at the end of Start.
    cb.initialized = [self] {
        if (self) self->RequestInterstitial();
    };
    cb.earnedReward = [self](const std::string& unit) {
        Kind kind;
        if (!self || !self->FindKind(unit, kind)) return;
        bool& awaiting = self->awaitingReward_[static_cast<size_t>(kind)];
        if (!awaiting) {
            LogWarn("reward notice for \"{}\" with no ad of it on screen: nothing granted", unit);
            return;
        }
        // Lowered before Grant runs, so a repeated notice arriving during the grant finds nothing
        // left to pay.
        awaiting = false;
        self->Grant(kind);
    };
    cb.closed = [self](const std::string& unit) {
        if (!self) return;
        Kind kind;
        if (unit == self->interstitial) {
            self->HandleOnAdClosed();
        } else if (self->FindKind(unit, kind)) {
            // Closing ends the claim to a reward, so the earned notice has to come before the
            // closed one; an ad closed early pays nothing.
            self->awaitingReward_[static_cast<size_t>(kind)] = false;
            self->Request(kind);
        }
    };
    cb.loadFailed = [](const std::string& unit, const std::string& message) {
        // Not retried here: the next request for the kind loads again, so a dead network cannot make us
        // hammer it every frame.
        LogDebug("ad load failed for \"{}\" ({})", unit, message);
    };
    // Callbacks go in before Initialize, otherwise an initialized notice sent during that call
    // would be lost and the first interstitial never requested from it.
    provider->SetCallbacks(std::move(cb));
    provider->Initialize();

    const std::array<const std::string*, 6> ids{&wjsaudId, &ticketUnitId, &silverBoxUnitId, &reviveUnitId,
                                                &plusDiaUnitId, &rewardDiaUnitId};
    // Compares each pair once and skips empty ids. Three equal ids give three warnings, for pairs
    // 0-1, 0-2 and 1-2.
    for (size_t i = 0; i < ids.size(); ++i)
        for (size_t j = i + 1; j < ids.size(); ++j)
            if (!ids[i]->empty() && *ids[i] == *ids[j])
                LogWarn("ad unit id \"{}\" is used by two kinds of ad; its rewards go to the first", *ids[i]);

    RequestRewardedAd();
    RequestReviveRewardedAd();
    RequestSilverRewardedAd();
    RequestPlusDiaRewardedAd();
    RequestRewardDiaRewardedAd();
    ConnectRunSeams();
}

void GoogleAdsManager::Update() {
    // setUp_ is true only on a manager that finished becoming `instance`, so an inert one never
    // ticks a provider it was given.
    if (setUp_ && provider) provider->Tick(Time::unscaledTime());
}

void GoogleAdsManager::OnDestroy() {
    // An inert manager must not clear `instance` or the hooks, which belong to the live one.
    if (instance != this) return;
    instance.Reset();
    auto& seams = RunSeams::Get();
    // Harmless functions replace the hooks, so run code can go on calling them with no manager
    // alive.
    seams.showDiamondAd = [] {};
    seams.showInterstitial = [] {};
    seams.showReviveAd = [] { LogWarn("AdsRevive: no ad manager; the offer waits for another choice"); };
    // A notification still queued in the provider must not reach a dead manager.
    if (provider) provider->SetCallbacks({});
}
