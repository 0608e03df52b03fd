#pragma once
// The desktop ad stand-in's picture: while DesktopAdProvider shows an ad, a full-screen panel "광고" with the
// seconds left covers every screen (and catches every press), with a skip button that ends the ad early
// without its reward. A real ad service draws its own ads; with any other provider the overlay stays hidden.
//
// Lives on its own top canvas (sorting order 1000, above every screen's UI and the alert dialog) under the
// ad manager's long-lived object, and follows the manager's provider each frame.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <string>

class GoogleAdsManager;
class Text;

class AdOverlay : public Component {
public:
    Ref<GameObject> panel;     // shown while an ad plays
    Ref<Text> secondsText;     // the seconds left
    Ref<Text> noteText;        // says that a rewarded ad pays once watched to the end
    // What the panel shows (kept whether or not the objects exist).
    bool shown = false;
    std::string secondsString;
    std::string noteString;

    // Ends the ad now, without a reward.
    void Skip();

    void LateUpdate() override;
};

// Builds the overlay under the ad manager's object (so it lives as long as the manager). Returns it.
AdOverlay* BuildAdOverlay(GoogleAdsManager& ads);
