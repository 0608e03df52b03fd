/*
 * Mirrors the state of the desktop ad provider in a panel that is built once and switched on and
 * off. LateUpdate looks the provider up afresh each frame, reacts to the start and end of an ad,
 * and refreshes the countdown in between. The skip button and the back key both go through Skip,
 * which only tells the provider to dismiss the ad; the panel closes when LateUpdate finds nothing
 * showing.
 */
#include "screens/AdOverlay.h"

#include "economy/GoogleAdsManager.h"
#include "platform/ads/DesktopAdProvider.h"
#include "platform/render/SpriteFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/GameController.h"

#include <cmath>

namespace {
// Null when there is no ad manager or its provider is of another type; the callers take that as no
// ad showing.
DesktopAdProvider* StandIn() {
    GoogleAdsManager* ads = GoogleAdsManager::instance.Get();
    return ads ? dynamic_cast<DesktopAdProvider*>(ads->provider.get()) : nullptr;
}

Text* Label(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, const char* text,
            float fontSize, Color color) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<RectTransform>()->Place(anchor, position, size);
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = true;
    t->alignment = TextAlign::MiddleCenter;
    t->wrap = false;
    return t;
}
}  // namespace

void AdOverlay::Skip() {
    if (DesktopAdProvider* ads = StandIn()) ads->Dismiss();
}

void AdOverlay::LateUpdate() {
    DesktopAdProvider* ads = StandIn();
    const bool showing = ads && ads->IsShowing();
    // Only a change of state touches the panel and the note, so they are not set again each frame.
    if (showing != shown) {
        shown = showing;
        if (panel) panel->SetActive(showing);
        if (showing) {
            const GoogleAdsManager* manager = GoogleAdsManager::instance.Get();
            const bool rewarded = !manager || ads->ShowingUnit() != manager->interstitial;
            noteString = rewarded ? "끝까지 보면 보상이 지급됩니다" : "";
            if (noteText) noteText->text = noteString;
        }
    }
    if (!showing) return;
    // Rounded up, so 4.2 s reads 5 and the count reaches 0 only when no time is left.
    const int seconds = static_cast<int>(std::ceil(ads->ShowRemaining()));
    std::string text = std::to_string(seconds) + "초";
    if (text != secondsString) {
        secondsString = std::move(text);
        if (secondsText) secondsText->text = secondsString;
    }
}

AdOverlay* BuildAdOverlay(GoogleAdsManager& ads) {
    GameObject* root = GameObject::Create("AdOverlay", &ads.transform());
    root->AddComponent<Canvas>()->sortingOrder = 1000;
    // The component sits on the root, not on the panel, so it keeps updating while the panel is
    // hidden.
    auto* overlay = root->AddComponent<AdOverlay>();

    GameObject* panel = GameObject::Create("AdPanel", &root->transform());
    panel->AddComponent<RectTransform>()->Stretch();
    panel->AddComponent<Image>()->color = Color::Rgb8(16, 14, 28);
    Transform* p = &panel->transform();
    Label("AdTitle", p, {0.5f, 0.5f}, {0.0f, -160.0f}, {900.0f, 240.0f}, "광고", 200.0f, Color::white());
    overlay->secondsText = Label("AdSeconds", p, {0.5f, 0.5f}, {0.0f, 80.0f}, {600.0f, 120.0f}, "", 90.0f,
                                 Color::Rgb8(255, 214, 102));
    overlay->noteText = Label("AdNote", p, {0.5f, 0.5f}, {0.0f, 200.0f}, {900.0f, 60.0f}, "", 36.0f,
                              Color(1.0f, 1.0f, 1.0f, 0.7f));

    GameObject* skip = GameObject::Create("AdSkip", p);
    skip->AddComponent<RectTransform>()->Place({1.0f, 0.0f}, {-170.0f, 110.0f}, {260.0f, 100.0f});
    auto* skipImage = skip->AddComponent<Image>();
    skipImage->sprite = SpriteFactory::Get("Images/UI/Button_Grey");
    skipImage->type = Image::Type::Sliced;
    skip->AddComponent<Button>()->onClick.Add([overlay] { overlay->Skip(); });
    Label("Caption", &skip->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 80.0f}, "건너뛰기", 36.0f,
          Color::white());

    overlay->panel = panel;
    // Matches shown, which starts false: LateUpdate acts on changes alone and would not hide a
    // panel left visible here.
    panel->SetActive(false);
    // The back key skips a playing ad, as the skip button does, whatever is open under it.
    if (GameController* game = GameController::instance)
        game->AddBackHandler(*overlay, [overlay] {
            DesktopAdProvider* stand = StandIn();
            // False leaves the back press unclaimed; it is claimed only while an ad plays.
            if (!stand || !stand->IsShowing()) return false;
            overlay->Skip();
            return true;
        }, true);
    return overlay;
}
