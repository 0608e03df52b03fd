// The lobby's settings panel: music and effects, each with a volume slider and an on/off switch, the simple
// mode, and the review button.

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/LobbyParts.h"
#include "screens/LobbyScreen.h"
#include "screens/UIPanelView.h"
#include "screens/UiParts.h"
#include "economy/CashManager.h"
#include "economy/TicketRechargeManager.h"
#include "sound/AudioController.h"
#include "shell/GameController.h"
#include "sound/AudioOption.h"
#include "lobby/ReviewBtn.h"
#include "lobby/SettingControler.h"

namespace {
// Builds the settings panel and connects its widgets to three components it adds to the managers'
// object: AudioOption for the volumes, SettingControler for the switches and ReviewBtn for the
// review button. Moving a slider has two effects: AudioOption is told to apply the volume, and the
// percentage under the row's name is rewritten. Switch presses go to SettingControler, which is
// also handed an object from each switch. Opening the panel refreshes AudioOption first and then
// rereads both percentages from the sliders. The shop has to be built earlier, because a developer
// button copies the lobby's CashManager reference.
constexpr int kSettingsOrder = 10;

// A volume slider, a loudness scale from 0 (silent) to 1: a track, its fill and a knob.
Slider* VolumeSlider(Transform* parent, const char* name, Vector2 at) {
    // The pivot {0, 0.5} makes `at` the middle of the left edge: the music slider at x 230 covers
    // 230 to 650.
    GameObject* go = UiNode(parent, name, {0.0f, 0.0f}, at, {420.0f, 70.0f}, {0.0f, 0.5f});
    UiImage(UiFill(&go->transform(), "Track", 0, 18, 0, 18), "Images/UI/BarFrame");
    GameObject* fillArea = UiFill(&go->transform(), "FillArea", 6, 24, 6, 24);
    GameObject* fill = UiFill(&fillArea->transform(), "Fill");
    // Fill and knob are left out of touch tests, so neither picture can take a press in place of
    // the slider.
    UiImage(fill, "Images/UI/BarFill", UiColors::sky)->raycastTarget = false;
    // Insetting the knob's area by 30 on both sides leaves 360 of the 420 units for its travel, so
    // the 66-wide knob stays almost within the track at both ends.
    GameObject* handleArea = UiFill(&go->transform(), "HandleArea", 30, 0, 30, 0);
    GameObject* handle = UiNode(&handleArea->transform(), "Handle", {0.0f, 0.5f}, {}, {66.0f, 66.0f});
    UiImage(handle, "Images/UI/JoystickKnob", Color::white(), Image::Type::Simple)->raycastTarget = false;
    auto* slider = go->AddComponent<Slider>();
    slider->minValue = 0.0f;
    slider->maxValue = 1.0f;
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    // A full slider is just the starting look, set without notifying; the panel's onVisibility
    // handler refreshes AudioOption when the player opens it.
    slider->SetValueWithoutNotify(1.0f);
    return slider;
}

Text* RowLabel(Transform* parent, const char* name, float y, std::string text) {
    GameObject* go = UiNode(parent, name, {0.0f, 0.0f}, {60.0f, y}, {220.0f, 70.0f}, {0.0f, 0.5f});
    return UiText(go, std::move(text), 44.0f, TextAlign::MiddleLeft, Color::white(), true);
}

// The volume under a row's name, as the player reads it: 0 % at the slider's bottom, 100 % at its top.
std::string VolumePercent(float position) {
    // Adding 0.5 before the cast rounds to the nearest whole percent, as the cast alone cuts the
    // fraction off: 0.996 gives 100.1 and reads 100%, 0.724 gives 72.9 and reads 72%.
    return std::to_string(static_cast<int>(position * 100.0f + 0.5f)) + "%";
}

// Puts the percentage 46 below `y`, in the 170 units between the margin at 60 and the slider's
// left edge at 230. It adds its own listener beside the one that applies the volume, so the text
// follows a drag; the Ref check covers a label that is gone by then.
Text* PercentLabel(Transform* parent, const char* name, float y, Slider* slider) {
    GameObject* go = UiNode(parent, name, {0.0f, 0.0f}, {60.0f, y + 46.0f}, {170.0f, 40.0f}, {0.0f, 0.5f});
    Text* t = UiText(go, VolumePercent(slider->value()), 32.0f, TextAlign::MiddleLeft, UiColors::sky, true);
    Ref<Text> ref(t);
    slider->onValueChanged.Add([ref](float v) {
        if (ref) ref->text = VolumePercent(v);
    });
    return t;
}
}  // namespace

void BuildSettingsPanel(Transform* canvasRoot, LobbyScreen& lobby, GameObject* managers) {
    LobbyPanel p = MakeLobbyPanel(canvasRoot, "SettingsPanel", "설정", {920.0f, 1020.0f}, 420.0f, kSettingsOrder);
    lobby.settingsPanel = p.view;
    Transform* t = p.body;

    auto* settings = managers->AddComponent<SettingControler>();
    auto* audio = managers->AddComponent<AudioOption>();
    lobby.settings = settings;
    lobby.audioOption = audio;
    Ref<SettingControler> s(settings);
    Ref<AudioOption> a(audio);

    RowLabel(t, "MusicLabel", 205.0f, "배경음");
    audio->bgmSlider = VolumeSlider(t, "MusicSlider", {230.0f, 220.0f});
    // The handler ignores the new value, since BGMSoundSet takes no argument; the slider must
    // therefore already be stored in AudioOption, as the line above does.
    audio->bgmSlider->onValueChanged.Add([a](float) {
        if (a) a->BGMSoundSet();
    });
    Text* musicPercent = PercentLabel(t, "MusicVolume", 220.0f, audio->bgmSlider.Get());
    GameObject* musicOn = nullptr;
    // OnOffSwitch reports one of its objects through the last argument, and SettingControler keeps
    // it as this row's "on" object. The effects and simple-mode switches work the same way.
    OnOffSwitch(t, "MusicSwitch", {1.0f, 0.0f}, {-150.0f, 220.0f}, [s] {
        if (s) s->ToggleBgmSound();
    }, &musicOn);
    settings->bgmOnButton = musicOn;

    RowLabel(t, "EffectsLabel", 345.0f, "효과음");
    audio->sfxSlider = VolumeSlider(t, "EffectsSlider", {230.0f, 360.0f});
    audio->sfxSlider->onValueChanged.Add([a](float) {
        if (a) a->SFXSoundSet();
    });
    Text* effectsPercent = PercentLabel(t, "EffectsVolume", 360.0f, audio->sfxSlider.Get());
    GameObject* effectsOn = nullptr;
    OnOffSwitch(t, "EffectsSwitch", {1.0f, 0.0f}, {-150.0f, 360.0f}, [s] {
        if (s) s->ToggleSfxSound();
    }, &effectsOn);
    settings->sfxOnbutton = effectsOn;
    // Copied after both sliders exist; taken any earlier, the lobby's references would be empty.
    lobby.bgmSlider = audio->bgmSlider;
    lobby.sfxSlider = audio->sfxSlider;

    UiImage(UiNode(t, "Rule", {0.5f, 0.0f}, {0.0f, 450.0f}, {800.0f, 4.0f}), "", Color(1, 1, 1, 0.18f),
            Image::Type::Simple)
        ->raycastTarget = false;
    RowLabel(t, "SimpleLabel", 530.0f, "간편 모드");
    // The pivot is set after the label is made so that x 60 means its left edge, in line with the
    // row names.
    UiLabel(t, "SimpleHint", {0.0f, 0.0f}, {60.0f, 585.0f}, {560.0f, 44.0f}, "몬스터 피해 숫자를 숨겨요", 32.0f,
            TextAlign::MiddleLeft, UiColors::grey)
        ->gameObject()->GetComponent<RectTransform>()->pivot = {0.0f, 0.5f};
    GameObject* simpleOn = nullptr;
    OnOffSwitch(t, "SimpleSwitch", {1.0f, 0.0f}, {-150.0f, 540.0f}, [s] {
        if (s) s->ToggleSimple();
    }, &simpleOn);
    settings->simpleOnbutton = simpleOn;

    UiImage(UiNode(t, "Rule2", {0.5f, 0.0f}, {0.0f, 650.0f}, {800.0f, 4.0f}), "", Color(1, 1, 1, 0.18f),
            Image::Type::Simple)
        ->raycastTarget = false;
    auto* review = managers->AddComponent<ReviewBtn>();
    Ref<ReviewBtn> r(review);
    Button* reviewButton = IconLabelButton(t, "ReviewButton", {0.5f, 0.0f}, {0.0f, 760.0f}, {720.0f, 120.0f},
                                           "Images/UI/Button_Yellow", "Images/Materials/Material_10000",
                                           "리뷰 쓰고 600골드 받기", 42.0f, [r] {
                                               if (r) r->ReviewApp();
                                           });
    // ReviewBtn gets its button after the fact, because the button's handler needs the component
    // to exist first.
    review->btn = reviewButton->gameObject();
    // Tested once, while the panel is being built: switching `developer` on later does not add
    // these buttons.
    if (GameController::instance && GameController::instance->developer) {
        // Developer grants, for trying the shop and the tickets without playing for them.
        UiButton(t, "DevGrant", {0.5f, 0.0f}, {-280.0f, 880.0f}, {260.0f, 80.0f}, "Images/UI/Button_Grey", "테스트 아이템",
                 30.0f, [] {
                     if (GameController::instance) GameController::instance->GetTestItem();
                 });
        // Copies lobby.cash now, so BuildShopPanels must have filled it already; with an empty
        // copy the press does nothing.
        UiButton(t, "DevKeys", {0.5f, 0.0f}, {0.0f, 880.0f}, {260.0f, 80.0f}, "Images/UI/Button_Grey", "열쇠 받기", 30.0f,
                 [cash = lobby.cash] {
                     if (CashManager* c = cash.Get()) c->GetKey();
                 });
        UiButton(t, "DevNoTickets", {0.5f, 0.0f}, {280.0f, 880.0f}, {260.0f, 80.0f}, "Images/UI/Button_Grey",
                 "티켓 비우기", 30.0f, [] {
                     // Spends the whole amount held at the moment of the press, not the amount at
                     // build time.
                     if (TicketRechargeManager* tm = TicketRechargeManager::instance.Get()) tm->UseTicket(tm->m_TicketAmount);
                 });
    }
    // The two strings are joined by the compiler, so ARROWSTORM_VERSION must expand to a quoted
    // literal.
    UiLabel(t, "Version", {0.5f, 1.0f}, {0.0f, -34.0f}, {800.0f, 44.0f}, "Arrowstorm " ARROWSTORM_VERSION, 30.0f,
            TextAlign::MiddleCenter, UiColors::grey);

    Ref<AudioOption> refresh(audio);
    Ref<Text> musicRef(musicPercent), effectsRef(effectsPercent);
    // The percentages are written here directly, after Refresh, so they match the sliders even if
    // a position changed without onValueChanged firing. Hiding the panel does nothing.
    p.view->onVisibility = [refresh, musicRef, effectsRef](bool visible) {
        if (!visible || !refresh) return;
        refresh->Refresh();
        if (musicRef && refresh->bgmSlider) musicRef->text = VolumePercent(refresh->bgmSlider->value());
        if (effectsRef && refresh->sfxSlider) effectsRef->text = VolumePercent(refresh->sfxSlider->value());
    };
}
