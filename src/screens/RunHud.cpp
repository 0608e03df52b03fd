#include "screens/RunHud.h"

// Index of this file:
//   [SECTION] Helper components (world anchor, first-run hint, warning blink)
//   [SECTION] RunHud: button actions and the texts it keeps current
//   [SECTION] Builders: HUD, pause panel, end panel, reward entry, overhead
//   [SECTION] BuildRunHud

#include "equipment/SaveKeys.h"
#include "inventory/DefaultSlot.h"
#include "run/DungeonList.h"
#include "run/monsters/AroundSpawner.h"
#include "run/monsters/Monster.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "run/player/PlayerController.h"
#include "run/runitems/ItemSelectManager.h"
#include "run/runitems/TradingManager.h"
#include "screens/PopIn.h"
#include "screens/UIPanelView.h"
#include "screens/UiParts.h"
#include "shell/AlertManager.h"
#include "lobby/DungeonSelectManager.h"
#include "shell/GameController.h"
#include "lobby/LoadingSceneManager.h"
#include "shell/Mapset.h"
#include "run/RunSeams.h"
#include "run/StageController.h"

#include <cmath>

namespace {
// Drawing order of the run's panels: the pause panel under the item strip (whose icons are looked at while
// paused), the end panel over everything of the run but the alert dialog.
constexpr int kPauseLayerOrder = 5;
constexpr int kEndLayerOrder = 20;
constexpr float kBossTime = 600.0f;
// The boss pointer's place inside the view's edge, world units: the sides and the bottom, and the top
// (under the top bar, the item strip's first row and the boss bar, 338 canvas pixels).
constexpr float kBossPointerMargin = 1.0f;
constexpr float kBossPointerTop = 6.6f;

// [SECTION] Helper components -------------------------------------------------------------------------------

// Keeps a HUD element over a world object (the health number over the character). The camera catches up
// with its target only after every LateUpdate; a plain follow ends exactly on the target, so the view centre
// is taken from where the target stands now, and the label never trails the character by a frame.
class WorldAnchor : public Component {
public:
    Ref<GameObject> target;
    Vector2 offset;  // world units from the target
    Ref<Graphic> graphic;  // hidden while the target is
    void LateUpdate() override {
        GameObject* t = target.Get();
        RectTransform* rt = GetComponent<RectTransform>();
        // Only the graphic is switched off, not the object, so this LateUpdate keeps running and
        // can show the number again when the target returns.
        if (Graphic* g = graphic.Get()) g->SetEnabled(t && t->activeInHierarchy());
        if (!t || !rt) return;
        Camera* cam = Camera::main();
        Vector2 centre = cam ? cam->ViewCenter() : Vector2{};
        // Only a plain follow is predicted this way; with smooth follow or no target, the camera's
        // current view centre is used.
        if (cam && cam->target && !cam->smoothFollow)
            centre = cam->target->transform().position() + cam->followOffset + cam->shakeOffset();
        const Vector2 world = t->transform().position() + offset;
        // A point at the view centre lands in the middle of the canvas. World y grows upward and
        // canvas y downward, hence the minus: a point 1.2 units above the centre comes out 1.2 *
        // kPixelsPerUnit higher on the screen.
        rt->SetCanvasPosition({(world.x - centre.x) * Camera::kPixelsPerUnit + Camera::kCanvasWidth * 0.5f,
                               Camera::kCanvasHeight * 0.5f - (world.y - centre.y) * Camera::kPixelsPerUnit});
    }
};

// The first run's one-time hint (how to move, what runes are), saved as seen (HintFirstRun) when it goes:
// by its button or after kFirstRunHintSeconds of run time. It catches no press but its button's, so the
// joystick works through it, and it holds nothing: the run (and the autopilot) go on under it.
// Like the boss warning, it steps aside while the game is stopped: the level-up choice's own line (the blind
// card's) would land on it through the choice's dim.
class FirstRunHint : public Component {
public:
    Ref<StageController> stage;
    Ref<CanvasGroup> group;
    void Dismiss() {
        SaveStore::Get().Save(SaveKeys::HintFirstRun, true);
        gameObject()->SetActive(false);
    }
    void Update() override {
        if (StageController* s = stage.Get(); s && (s->timer > kFirstRunHintSeconds || s->outcome.ended)) Dismiss();
        if (CanvasGroup* g = group.Get()) g->alpha = Time::timeScale() > 0.0f ? 1.0f : 0.0f;
    }
    static constexpr float kFirstRunHintSeconds = 30.0f;
};

// Makes the boss warning's band throb while it is up.
// The boss warning blinks while the run plays and steps aside while the game is stopped (a level-up choice,
// often several in a row as the boss stage clears the field, the pause, the revive offer): under their dim
// it would show through their titles.
class WarningBlink : public Component {
public:
    Ref<Image> band;
    Ref<CanvasGroup> group;
    void Update() override {
        if (Image* b = band.Get())
            b->color.a = 0.62f + 0.22f * std::sin(static_cast<float>(Time::unscaledTime()) * 9.0f);
        if (CanvasGroup* g = group.Get()) g->alpha = Time::timeScale() > 0.0f ? 1.0f : 0.0f;
    }
};

// Drops the fraction of a second: 125.7 gives floor(2.095) = 2 minutes and a remainder of 5.7, so
// "2분 5초".
std::string MinutesSeconds(float t) {
    const int minutes = static_cast<int>(std::floor(t / 60.0f));
    const int seconds = static_cast<int>(std::fmod(t, 60.0f));
    return std::to_string(minutes) + "분 " + std::to_string(seconds) + "초";
}

// The dungeon that follows the one being played, or null after the last one.
const Mapset* NextDungeon(StageController& stage) {
    const int next = stage.Map().stageId + 1;
    const auto& all = DungeonList::Dungeons();
    if (next <= 0 || next >= static_cast<int>(all.size())) return nullptr;
    return &all[static_cast<size_t>(next)];
}

// Moves a button sideways and keeps its height; a missing button is ignored.
void PlaceX(const Ref<Button>& b, float x) {
    if (!b) return;
    if (auto* rt = b->GetComponent<RectTransform>()) rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
}
}  // namespace

// [SECTION] RunHud ------------------------------------------------------------------------------------------

void RunHud::PauseButton() {
    StageController* s = stage.Get();
    // Already frozen: the level-up choice or the revive offer owns the pause, and resuming from here would
    // start the run under it.
    if (!s || s->isPause || s->outcome.ended || Time::timeScale() == 0.0f) return;
    // The pause comes before the panel opens, because the panel's closing callback resumes the run
    // only if isPause is set. The toggle is checked first, since OnToggle on an open panel would
    // close it.
    s->PauseGame();
    if (UIPanelView* view = pausePanel.Get(); view && !view->info.toggle) view->info.OnToggle();
}

// Only closes the panel. The run itself is resumed by the visibility callback set in
// BuildPausePanel, which also serves the other ways of closing.
void RunHud::ResumeButton() {
    if (UIPanelView* view = pausePanel.Get(); view && view->info.toggle) view->info.OnToggle();
}

void RunHud::ExitButton() {
    if (StageController* s = stage.Get()) s->ExitStage();
}

void RunHud::SlideButton() {
    if (StageController* s = stage.Get()) s->ChangeBattleSlide();
}

bool RunHud::BackKey() {
    StageController* s = stage.Get();
    if (!s) return true;
    // Restart or next is loading the run again: the key waits for the new screen.
    if (LoadingSceneManager* loading = LoadingSceneManager::instance.Get(); loading && loading->IsLoading()) return true;
    if (s->outcome.ended) {
        LobbyButton();
        return true;
    }
    ItemSelectManager* items = ItemSelectManager::instance.Get();
    if (TradingManager* trader = items ? items->trading.trader.Get() : nullptr; trader && trader->IsOpen()) {
        trader->OffPanel();
        return true;
    }
    PauseButton();  // does nothing while the level-up choice or the revive offer holds the game
    return true;
}

void RunHud::LobbyButton() {
    if (StageController* s = stage.Get()) s->BackSelectScene();
}

void RunHud::RestartButton() {
    if (StageController* s = stage.Get()) s->RestartGame();
}

void RunHud::NextButton() {
    StageController* s = stage.Get();
    if (!s) return;
    // The next run plays GameController::mapset; after a clear the following dungeon has just opened.
    const Mapset* next = NextDungeon(*s);
    // The mapset must be replaced before NextGame starts the run. If there is no next dungeon, or
    // it may not be opened, the mapset stays as it is and NextGame is still called.
    if (next && GameController::instance && DungeonSelectManager::CanOpen(next->stageId))
        GameController::instance->mapset.CopyMapset(*next);
    s->NextGame();
}

void RunHud::PlusDiaButton() {
    // The seam may be empty, in which case the press does nothing.
    if (auto& f = RunSeams::Get().showDiamondAd) f();
}

// A win at 125 seconds reads "클리어 시간 : 2분 5초". A loss after more than 600 seconds shows
// timerString alone, as it already holds a whole message; a loss at exactly 600 or earlier shows
// it behind the survival label.
std::string RunHud::EndTimeLine(bool isWin, float timer, const std::string& timerString) {
    if (isWin) return "클리어 시간 : " + MinutesSeconds(timer);
    if (timer > kBossTime) return timerString;  // "보스 퇴치 실패"
    return "생존 시간 : " + timerString;
}

void RunHud::OnDestroy() {
    // Clears the shared pointer only if it still names this HUD, so destroying an old one does not
    // unset a newer one.
    if (instance == this) instance.Reset();
}

void RunHud::LateUpdate() {
    if (PlayerController* p = player.Get()) {
        const int level = static_cast<int>(p->level);
        if (level != shownLevel_) {
            shownLevel_ = level;
            levelString = "Lv." + std::to_string(level);
            if (levelText) levelText->text = levelString;
        }
    }
    StageController* s = stage.Get();
    if (!s) return;
    if (AroundSpawner* spawner = s->aroundSpawner.Get()) {
        // The spawner zeroes the count at the end of a too-low run; the HUD keeps what the player saw.
        if (spawner->killCount != shownKills_ && !s->outcome.ended) {
            shownKills_ = spawner->killCount;
            liveKillString = std::to_string(shownKills_);
            if (liveKillText) liveKillText->text = liveKillString;
        }
    }
    if (Text* empty = emptyListText.Get()) {
        // The entries are all made (hidden) the moment the run ends, so an empty list shows no flicker.
        const GameObject* list = s->itemListParent.Get();
        empty->SetEnabled(!list || list->transform().children().empty());
    }
    UpdateBossFight(*s);
    if (s->outcome.ended && !endShown_) {
        endShown_ = true;
        // The first death: the lobby shows its hint next (once per save).
        if (!s->outcome.isWin && !SaveStore::Get().KeyExists(SaveKeys::HintAfterDeath))
            SaveStore::Get().Save(SaveKeys::HintAfterDeath, false);
        endTimeString = EndTimeLine(s->outcome.isWin, s->timer, s->timerString);
        if (endTimeText) endTimeText->text = endTimeString;
        // After the last dungeon there is nothing to go on to: two buttons, centred.
        if (s->outcome.isWin && !NextDungeon(*s) && clearNextButton) {
            clearNextButton->gameObject()->SetActive(false);
            PlaceX(clearLobbyButton, -160.0f);
            PlaceX(clearRestartButton, 160.0f);
        }
    }
}

void RunHud::UpdateBossFight(StageController& s) {
    if (s.bossBarName != bossNameString) {
        bossNameString = s.bossBarName;
        if (bossNameText) bossNameText->text = bossNameString;
    }
    Monster* boss = s.isBoss ? s.bossMonster.Get() : nullptr;
    // The clock counts while the fight goes on and stops where it ended.
    if (boss && !s.outcome.ended) {
        const int seconds = static_cast<int>(std::max(0.0f, s.timer - s.bossPlacedAt));
        if (seconds != shownBossClock_) {
            shownBossClock_ = seconds;
            bossClockString = std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60);
            if (bossClockText) bossClockText->text = bossClockString;
        }
    }
    SpriteRenderer* pointer = bossPointer.Get();
    if (!pointer) return;
    Camera* cam = Camera::main();
    bool show = false;
    if (boss && cam && !s.outcome.ended) {
        const Vector2 centre = cam->ViewCenter();
        const Vector2 d = boss->transform().position() - centre;
        const float halfW = Camera::kViewWidth * 0.5f, halfH = Camera::kViewHeight * 0.5f;
        show = std::fabs(d.x) > halfW || std::fabs(d.y) > halfH;
        if (show) {
            // On the line from the view's centre to the boss, just inside the edge; the top keeps clear of
            // the top bar, the item strip and the boss bar.
            const float reachX = halfW - kBossPointerMargin;
            const float reachY = d.y > 0.0f ? halfH - kBossPointerTop : halfH - kBossPointerMargin;
            const float sx = d.x != 0.0f ? reachX / std::fabs(d.x) : 1e9f;
            const float sy = d.y != 0.0f ? reachY / std::fabs(d.y) : 1e9f;
            pointer->transform().SetPosition(centre + d * std::min(sx, sy));
            pointer->transform().SetRotation(std::atan2(d.y, d.x) * 57.29578f);  // the picture points right
        }
    }
    pointer->gameObject()->SetActive(show);
}

// [SECTION] Builders ----------------------------------------------------------------------------------------

namespace {
// The fill is inset from its frame on all four sides, so the frame stays visible around it, and it
// grows from the left as fillAmount goes from 0 to 1.
Image* FillBar(GameObject* frame, Color color, float inset) {
    GameObject* fill = UiFill(&frame->transform(), "Fill", inset, inset, inset, inset);
    // A plain rectangle: a filled picture is cut, not sliced, so rounded ends would be squeezed.
    Image* img = UiImage(fill, "", color, Image::Type::Filled);
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillOrigin = Image::Left;
    img->raycastTarget = false;
    return img;
}

// Two white bars on a round dark button.
Button* PauseGlyphButton(Transform* parent, Vector2 pos, std::function<void()> onClick) {
    Button* b = UiButton(parent, "PauseButton", {0.0f, 0.0f}, pos, {96.0f, 96.0f}, "Images/UI/Button_Grey", "",
                         36.0f, std::move(onClick));
    for (float x : {-13.0f, 13.0f})
        UiImage(UiNode(&b->transform(), "Bar", {0.5f, 0.5f}, {x, -3.0f}, {14.0f, 42.0f}), "", Color::white(),
                Image::Type::Simple)
            ->raycastTarget = false;
    return b;
}

// Besides the HUD's own buttons and texts, this gives the stage its clock and slide label and the
// player its experience bar. The lambdas hold a Ref to the HUD and check it, so a press after it
// is destroyed does nothing.
void BuildTopBar(Transform* root, RunHud& hud, StageController& stage, PlayerController* player) {
    Ref<RunHud> self(&hud);
    GameObject* bar = UiNode(root, "TopBar", {0.5f, 0.0f}, {0.0f, 0.0f}, {1080.0f, kRunHudTopBarHeight}, {0.5f, 0.0f});
    Transform* t = &bar->transform();
    // Wider than the canvas so its rounded corners fall off the screen's edges.
    GameObject* back = UiNode(t, "Back", {0.5f, 0.0f}, {0.0f, 34.0f}, {1140.0f, kRunHudTopBarHeight - 34.0f},
                               {0.5f, 0.0f});
    UiImage(back, "Images/UI/PanelDark", Color(1.0f, 1.0f, 1.0f, 0.88f));

    // Experience across the very top, the level on it.
    GameObject* expFrame = UiNode(t, "ExpBar", {0.0f, 0.0f}, {0.0f, 0.0f}, {1080.0f, 40.0f}, {0.0f, 0.0f});
    UiImage(expFrame, "Images/UI/BarFrame");
    Image* expFill = FillBar(expFrame, UiColors::sky, 5.0f);
    // The starting value is clamped to 0..1, and the bar starts empty when there is no player.
    expFill->fillAmount = player ? Mathf::Clamp01(player->ExpFill()) : 0.0f;
    hud.levelText = UiText(UiFill(&expFrame->transform(), "Level", 18, 0, 18, 0), "Lv.1", 30.0f,
                           TextAlign::MiddleLeft, Color::white(), true);
    if (player) player->expBar = expFill;

    // The middle of the dark back panel, which begins 34 below the top: the start plus half of the
    // remaining height. Everything in the row is centred on it.
    const float rowY = 34.0f + (kRunHudTopBarHeight - 34.0f) * 0.5f;
    hud.pauseButton = PauseGlyphButton(t, {24.0f + 48.0f, rowY}, [self] {
        if (self) self->PauseButton();
    });
    Text* slideLabel = nullptr;
    hud.slideButton = UiButton(t, "SlideButton", {0.0f, 0.0f}, {140.0f + 100.0f, rowY}, {200.0f, 80.0f},
                               "Images/UI/Button_Blue", stage.isBattleSlide ? "Slide ON" : "Slide OFF", 34.0f,
                               [self] {
                                   if (self) self->SlideButton();
                               },
                               &slideLabel);
    // The label was created with the text for the stage's current setting; the stage keeps the
    // pointer so that it can change the text later.
    stage.slideText = slideLabel;

    stage.timerText = UiLabel(t, "Clock", {0.5f, 0.0f}, {0.0f, rowY}, {360.0f, 100.0f}, "00:00", 76.0f,
                              TextAlign::MiddleCenter, Color::white(), true);

    // The kills so far, by a skeleton's head.
    GameObject* skull = UiNode(t, "KillIcon", {1.0f, 0.0f}, {-200.0f, rowY}, {72.0f, 72.0f});
    UiImage(skull, "Images/Monsters/Monster_0_2", Color::white(), Image::Type::Simple)->preserveAspect = true;
    hud.liveKillText = UiText(UiNode(t, "Kills", {1.0f, 0.0f}, {-152.0f, rowY}, {140.0f, 80.0f}, {0.0f, 0.5f}),
                              "0", 48.0f, TextAlign::MiddleLeft, Color::white(), true);
}

void BuildBossPanel(Transform* root, RunHud& hud, StageController& stage) {
    // Under the item strip's first row.
    GameObject* panel = UiNode(root, "BossPanel", {0.5f, 0.0f}, {0.0f, kRunHudTopBarHeight + 154.0f}, {1020.0f, 124.0f});
    UiImage(panel, "Images/UI/PanelDark", Color(1.0f, 1.0f, 1.0f, 0.9f))->raycastTarget = false;
    Transform* t = &panel->transform();
    // The boss's name over the bar on the left, the fight's clock on the right.
    hud.bossNameText = UiText(UiNode(t, "Label", {0.0f, 0.0f}, {30.0f, 30.0f}, {700.0f, 46.0f}, {0.0f, 0.5f}), "BOSS",
                              38.0f, TextAlign::MiddleLeft, UiColors::red, true);
    hud.bossNameString = "BOSS";
    hud.bossClockText = UiText(UiNode(t, "Clock", {1.0f, 0.0f}, {-30.0f, 30.0f}, {240.0f, 46.0f}, {1.0f, 0.5f}), "0:00",
                               38.0f, TextAlign::MiddleRight, Color::white(), true);
    GameObject* frame = UiNode(t, "Bar", {0.0f, 0.0f}, {30.0f, 86.0f}, {960.0f, 44.0f}, {0.0f, 0.5f});
    UiImage(frame, "Images/UI/BarFrame")->raycastTarget = false;
    // The slow layer lags behind the fast one, so each hit leaves a pale strip that drains away.
    stage.bossSlowHealthbar = FillBar(frame, Color::Rgb8(255, 226, 170), 6.0f);
    stage.bossFastHealthbar = FillBar(frame, Color::Rgb8(222, 48, 48), 6.0f);
    panel->SetActive(false);
    stage.bossPanel = panel;
}

// The arrow at the view's edge towards the stage boss: a world picture over the fight (UI rectangles do not
// turn). Hidden until the boss stands out of view.
void BuildBossPointer(RunHud& hud) {
    GameObject* o = GameObject::Create("BossPointer");
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->SetSprite("Images/UI/Arrow");
    sr->SetSize({1.3f, 1.3f});
    sr->color = UiColors::red;
    sr->sortingLayer = SpriteRenderer::kLayerOverhead;
    o->SetActive(false);
    hud.bossPointer = sr;
}

void BuildFirstRunHint(Transform* root, RunHud& hud, StageController& stage) {
    if (SaveStore::Get().LoadBool(SaveKeys::HintFirstRun, false)) return;
    GameObject* card = UiNode(root, "FirstRunHint", {0.5f, 0.0f}, {0.0f, 1290.0f}, {980.0f, 300.0f});
    UiImage(card, "Images/UI/PanelDark", Color(1.0f, 1.0f, 1.0f, 0.88f))->raycastTarget = false;
    Transform* t = &card->transform();
    Text* text = UiLabel(t, "Text", {0.5f, 0.0f}, {0.0f, 112.0f}, {920.0f, 190.0f},
                         "화면을 끌어 움직이세요. 화살은 저절로 날아가요\n레벨이 오르면 룬 카드 하나를 고르세요\n룬은 이번 판 동안 힘이 되어 줘요",
                         38.0f, TextAlign::MiddleCenter, Color::white(), true);
    text->lineSpacing = 1.15f;
    auto* hint = card->AddComponent<FirstRunHint>();
    hint->stage = &stage;
    hint->group = card->AddComponent<CanvasGroup>();
    Ref<FirstRunHint> self(hint);
    UiButton(t, "HintOk", {0.5f, 1.0f}, {0.0f, -50.0f}, {260.0f, 76.0f}, "Images/UI/Button_Blue", "알겠어요", 34.0f,
             [self] {
                 if (self) self->Dismiss();
             });
    hud.firstRunHint = card;
}

void BuildWarning(Transform* root, StageController& stage) {
    GameObject* warn = UiNode(root, "WarningPanel", {0.5f, 0.0f}, {0.0f, 600.0f}, {1080.0f, 300.0f});
    Transform* t = &warn->transform();
    Image* band = UiImage(UiFill(t, "Band"), "", UiColors::danger, Image::Type::Simple);
    band->raycastTarget = false;  // the joystick keeps working under the warning
    for (float y : {8.0f, 292.0f})
        UiImage(UiNode(t, "Stripe", {0.5f, 0.0f}, {0.0f, y}, {1080.0f, 14.0f}), "", UiColors::gold,
                Image::Type::Simple)
            ->raycastTarget = false;
    UiLabel(t, "Title", {0.5f, 0.5f}, {0.0f, -36.0f}, {1040.0f, 150.0f}, "WARNING", 128.0f, TextAlign::MiddleCenter,
            Color::white(), true);
    UiLabel(t, "Subtitle", {0.5f, 0.5f}, {0.0f, 82.0f}, {1040.0f, 80.0f}, "보스 출현!", 60.0f,
            TextAlign::MiddleCenter, UiColors::gold, true);
    auto* blink = warn->AddComponent<WarningBlink>();
    blink->band = band;
    blink->group = warn->AddComponent<CanvasGroup>();
    warn->SetActive(false);
    stage.warningPanel = warn;
}

void BuildPausePanel(Transform* canvasRoot, RunHud& hud, StageController& stage) {
    Ref<RunHud> self(&hud);
    GameObject* layer = UiFill(canvasRoot, "RunPauseLayer");
    layer->AddComponent<Canvas>()->sortingOrder = kPauseLayerOrder;
    // The view goes on the layer, not on the panel it opens and closes, so it remains active while
    // the panel is hidden.
    auto* view = layer->AddComponent<UIPanelView>();
    GameObject* panel = UiFill(&layer->transform(), "PausePanel");
    UiDim(&panel->transform());
    GameObject* card = UiNode(&panel->transform(), "Card", {0.5f, 0.5f}, {0.0f, 80.0f}, {820.0f, 700.0f});
    UiImage(card, "Images/UI/Panel");
    Transform* c = &card->transform();
    UiLabel(c, "Title", {0.5f, 0.0f}, {0.0f, 100.0f}, {760.0f, 110.0f}, "일시 정지", 84.0f, TextAlign::MiddleCenter,
            Color::white(), true);
    UiLabel(c, "Hint", {0.5f, 0.0f}, {0.0f, 196.0f}, {760.0f, 60.0f}, "얻은 룬은 위쪽 목록에서 볼 수 있어요", 36.0f,
            TextAlign::MiddleCenter, UiColors::grey);
    hud.resumeButton = UiButton(c, "ResumeButton", {0.5f, 0.0f}, {0.0f, 370.0f}, {560.0f, 140.0f},
                                "Images/UI/Button_Green", "계속하기", 56.0f, [self] {
                                    if (self) self->ResumeButton();
                                });
    hud.exitButton = UiButton(c, "ExitButton", {0.5f, 0.0f}, {0.0f, 550.0f}, {560.0f, 140.0f}, "Images/UI/Button_Red",
                              "나가기", 56.0f, [self] {
                                  if (self) self->ExitButton();
                              });
    view->panel = panel;
    view->scaled = card;
    // However the panel closes (its button or the back key), the run goes on.
    Ref<StageController> run(&stage);
    view->onVisibility = [run](bool visible) {
        // Three conditions guard the resume: the stage still exists, it is really paused, and the
        // run has not ended. Without the last one, closing the panel after the end would set a
        // finished run going again.
        if (!visible && run && run->isPause && !run->outcome.ended) run->ResumeGame();
    };
    panel->SetActive(false);
    hud.pausePanel = view;
}

// The buttons under one end variant: lobby, restart and (on a clear) next.
void EndButtons(Transform* variant, RunHud& hud, bool isWin) {
    Ref<RunHud> self(&hud);
    const float y = 1440.0f;
    // On a clear, three buttons 270 wide stand at -300, 0 and 300, which leaves gaps of 30 and
    // spans 870 of the card's 960. On a failure, two of 290 at -160 and 160 keep the same gap of
    // 30.
    const Vector2 size = isWin ? Vector2{270.0f, 130.0f} : Vector2{290.0f, 130.0f};
    const float lobbyX = isWin ? -300.0f : -160.0f;
    const float restartX = isWin ? 0.0f : 160.0f;
    Button* lobby = UiButton(variant, "LobbyButton", {0.5f, 0.0f}, {lobbyX, y}, size, "Images/UI/Button_Grey", "로비",
                             46.0f, [self] {
                                 if (self) self->LobbyButton();
                             });
    Button* restart = UiButton(variant, "RestartButton", {0.5f, 0.0f}, {restartX, y}, size, "Images/UI/Button_Yellow",
                               "다시 하기", 46.0f, [self] {
                                   if (self) self->RestartButton();
                               });
    if (isWin) {
        hud.clearLobbyButton = lobby;
        hud.clearRestartButton = restart;
        hud.clearNextButton = UiButton(variant, "NextButton", {0.5f, 0.0f}, {300.0f, y}, size, "Images/UI/Button_Green",
                                       "다음 던전", 46.0f, [self] {
                                           if (self) self->NextButton();
                                       });
    } else {
        hud.failLobbyButton = lobby;
        hud.failRestartButton = restart;
    }
}

// Makes the part of the end card that depends on the result: glow, title, stars on a clear, and
// the buttons. Both variants fill the same card and start hidden, so exactly one should be
// activated when the run ends.
GameObject* EndVariant(Transform* card, RunHud& hud, bool isWin) {
    GameObject* variant = UiFill(card, isWin ? "CompletePanel" : "FailPanel");
    Transform* v = &variant->transform();
    const Color color = isWin ? UiColors::gold : UiColors::red;
    UiImage(UiNode(v, "Glow", {0.5f, 0.0f}, {0.0f, 124.0f}, {760.0f, 300.0f}), "Images/Fx/Glow",
            Color(color.r, color.g, color.b, 0.35f), Image::Type::Simple)
        ->raycastTarget = false;
    UiLabel(v, "Title", {0.5f, 0.0f}, {0.0f, 124.0f}, {900.0f, 130.0f}, isWin ? "던전 클리어!" : "던전 실패", 96.0f,
            TextAlign::MiddleCenter, color, true);
    if (isWin) {
        for (float x : {-360.0f, 360.0f})
            UiImage(UiNode(v, "Star", {0.5f, 0.0f}, {x, 124.0f}, {84.0f, 84.0f}), "Images/Fx/Star", UiColors::gold,
                    Image::Type::Simple)
                ->raycastTarget = false;
    }
    EndButtons(v, hud, isWin);
    variant->SetActive(false);
    return variant;
}

void BuildEndPanel(Transform* canvasRoot, RunHud& hud, StageController& stage) {
    Ref<RunHud> self(&hud);
    GameObject* layer = UiFill(canvasRoot, "RunEndLayer");
    layer->AddComponent<Canvas>()->sortingOrder = kEndLayerOrder;
    GameObject* end = UiFill(&layer->transform(), "EndPanel");
    UiDim(&end->transform(), "Dim", Color(0.0f, 0.0f, 0.0f, 0.76f));
    GameObject* card = UiNode(&end->transform(), "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 1560.0f});
    UiImage(card, "Images/UI/Panel");
    card->AddComponent<PopIn>();
    Transform* c = &card->transform();

    // The variants are built before the shared texts and the reward list, so those draw over the
    // variants' pictures.
    stage.completePanel = EndVariant(c, hud, true);
    stage.failPanel = EndVariant(c, hud, false);

    hud.endTimeText = UiLabel(c, "TimeText", {0.5f, 0.0f}, {0.0f, 246.0f}, {880.0f, 60.0f}, "", 44.0f,
                              TextAlign::MiddleCenter, Color::white(), true);
    stage.killText = UiLabel(c, "KillText", {0.5f, 0.0f}, {0.0f, 312.0f}, {880.0f, 60.0f}, "", 44.0f,
                             TextAlign::MiddleCenter, UiColors::gold, true);
    // Up to two notices, each ending in a line break.
    stage.diaAlertText = UiText(UiNode(c, "DiaAlertText", {0.5f, 0.0f}, {0.0f, 348.0f}, {880.0f, 90.0f}, {0.5f, 0.0f}),
                                "", 34.0f, TextAlign::UpperCenter, UiColors::notice);

    UiLabel(c, "RewardHeader", {0.5f, 0.0f}, {0.0f, 490.0f}, {880.0f, 64.0f}, "획득 보상", 48.0f,
            TextAlign::MiddleCenter, Color::white(), true);
    // The list covers y 530 to 1170 of the card; below it come the diamond button (1204 to 1320)
    // and the row of end buttons (1375 to 1505), so a change in height here has to leave room for
    // both.
    GameObject* viewport = UiNode(c, "RewardList", {0.5f, 0.0f}, {0.0f, 530.0f}, {880.0f, 640.0f}, {0.5f, 0.0f});
    UiImage(viewport, "Images/UI/PanelDark");
    viewport->AddComponent<Mask>();
    // Starts with no height: the layout group's fitHeight sizes it to its entries, and that height
    // is what the scroll rect can move.
    GameObject* content = UiNode(&viewport->transform(), "Content", {0.5f, 0.0f}, {0.0f, 0.0f}, {880.0f, 0.0f},
                                  {0.5f, 0.0f});
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 12.0f;
    layout->padding = {14.0f, 14.0f, 14.0f, 14.0f};
    layout->childControlWidth = true;
    layout->fitHeight = true;
    // Hangs on the viewport, not on the content. LateUpdate shows it when the content has no
    // children, so as a child of the content it would hide itself.
    Text* empty = UiLabel(&viewport->transform(), "Empty", {0.5f, 0.5f}, {}, {800.0f, 80.0f}, "획득한 보상이 없어요",
                          40.0f, TextAlign::MiddleCenter, UiColors::grey);
    hud.emptyListText = empty;
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->content = content->GetComponent<RectTransform>();
    scroll->viewport = viewport->GetComponent<RectTransform>();
    scroll->movementType = ScrollRect::MovementType::Elastic;
    stage.itemListParent = content;
    stage.itemResultLayout = layout;
    // The stage gets a template here, not a finished row.
    stage.dropItemPanel = MakeRewardSlotTemplate();

    Text* plusLabel = nullptr;
    Button* plus = UiButton(c, "PlusDiaButton", {0.5f, 0.0f}, {0.0f, 1262.0f}, {660.0f, 116.0f},
                            "Images/UI/Button_Blue", "광고 보고 다이아 +15", 42.0f,
                            [self] {
                                if (self) self->PlusDiaButton();
                            },
                            &plusLabel);
    UiImage(UiNode(&plus->transform(), "Icon", {0.0f, 0.5f}, {62.0f, -4.0f}, {76.0f, 76.0f}),
            "Images/Materials/Material_20000", Color::white(), Image::Type::Simple)
        ->raycastTarget = false;
    // Keeps 100 free on the left for the icon, which is 76 wide around x 62 and so covers 24 to
    // 100.
    if (auto* rt = plusLabel->GetComponent<RectTransform>()) rt->Stretch(100.0f, 0.0f, 12.0f, 8.0f);
    // Hidden until it is switched on; the stage holds the button's object for that, while the HUD
    // holds the button.
    plus->gameObject()->SetActive(false);
    hud.plusDiaButton = plus;
    stage.plusDiaBtn = plus->gameObject();

    end->SetActive(false);
    stage.endPanel = end;
}
}  // namespace

// Returns a recipe instead of an object: the lambda builds the row's parts on the object it is
// given and connects them to a DefaultSlot. The end panel and RewardListUi share it, so a change
// here shows in both lists.
Prefab MakeRewardSlotTemplate() {
    return Prefab{"RewardSlot", [](GameObject& go) {
                      go.AddComponent<RectTransform>()->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {852.0f, 116.0f});
                      // Lets presses pass through the background. RewardListUi turns this back on
                      // for its own rows, which need the press.
                      UiImage(&go, "Images/UI/Panel", Color(1.0f, 1.0f, 1.0f, 0.95f))->raycastTarget = false;
                      Transform* t = &go.transform();
                      GameObject* frame = UiNode(t, "Frame", {0.0f, 0.5f}, {66.0f, 0.0f}, {100.0f, 100.0f});
                      Image* frameImage = UiImage(frame, "Images/UI/Slot_0");
                      GameObject* icon = UiNode(&frame->transform(), "Icon", {0.5f, 0.5f}, {}, {78.0f, 78.0f});
                      Image* iconImage = UiImage(icon, "", Color::white(), Image::Type::Simple);
                      iconImage->preserveAspect = true;
                      iconImage->raycastTarget = false;
                      // The name covers x 136 to 606 of the 852 wide row. The count hangs from the
                      // right edge and covers 606 to 826, so widening either one makes them
                      // overlap.
                      GameObject* nameObj =
                          UiNode(t, "Name", {0.0f, 0.5f}, {136.0f, 0.0f}, {470.0f, 84.0f}, {0.0f, 0.5f});
                      Text* name = UiText(nameObj, "", 40.0f, TextAlign::MiddleLeft, Color::white(), true);
                      name->bestFit = true;
                      name->minSize = 28.0f;
                      GameObject* countObj =
                          UiNode(t, "Count", {1.0f, 0.5f}, {-26.0f, 0.0f}, {220.0f, 84.0f}, {1.0f, 0.5f});
                      Text* count = UiText(countObj, "", 44.0f, TextAlign::MiddleRight, UiColors::gold, true);
                      auto* slot = go.AddComponent<DefaultSlot>();
                      // DefaultSlot works through these pointers, so they are set before the slot
                      // is given an item.
                      slot->panelImage = frameImage;
                      slot->itemImage = iconImage;
                      slot->nameText = name;
                      slot->numText = count;
                      slot->cantTouch = true;
                      slot->twinkle = true;
                  }};
}

// Two independent halves: the health number is made only with a HUD to hold it, the track only if
// the player has a bar. Either can be missing without affecting the other.
void BuildPlayerOverhead(PlayerController& player, Transform* hudRoot) {
    if (hudRoot) {
        GameObject* number = UiNode(hudRoot, "PlayerHealth", {0.0f, 0.0f}, {}, {240.0f, 50.0f});
        Text* text = UiText(number, player.healthString, 34.0f, TextAlign::MiddleCenter, Color::white(), true);
        text->useGlyphAtlas = true;  // changes with every hit
        text->outlineWidth = 3;
        text->outlineColor = Color::Rgb8(20, 16, 30);
        auto* anchor = number->AddComponent<WorldAnchor>();
        // The number lives on the canvas, not under the player, so the anchor must follow the
        // player and hide the text whenever the player is inactive.
        anchor->target = player.gameObject();
        anchor->offset = {0.0f, 1.2f};
        anchor->graphic = text;
        player.playerHealth = text;
    }

    // A dark track behind the bar, so an emptied bar still reads as a bar.
    if (GameObject* bar = player.healbar.Get()) {
        GameObject* track = GameObject::Create("HealthBarTrack", &player.transform());
        // A child of the player, as a sibling to the bar's own position, so it moves along without
        // code. It is shifted half a unit to the right of the bar's position.
        track->transform().SetLocalPosition(bar->transform().localPosition() + Vector2(0.5f, 0.0f));
        auto* sprite = track->AddComponent<SpriteRenderer>();
        sprite->SetSprite("Images/UI/White");
        sprite->color = Color(0.06f, 0.05f, 0.1f, 0.85f);
        sprite->sortingLayer = SpriteRenderer::kLayerOverhead;
        sprite->sortingOrder = 9;
        sprite->SetSize({1.1f, 0.2f});
        if (auto* fill = bar->GetComponent<SpriteRenderer>()) fill->color = Color::Rgb8(92, 222, 112);
    }
}

// [SECTION] BuildRunHud -------------------------------------------------------------------------------------

RunHud* BuildRunHud(Transform* canvasRoot, StageController& stage, PlayerController* player) {
    GameObject* root = UiFill(canvasRoot, "RunHud");
    auto* hud = root->AddComponent<RunHud>();
    RunHud::instance = hud;
    hud->stage = &stage;
    hud->player = player;
    Transform* t = &root->transform();

    // First child: everything else of the HUD draws over it and takes presses before it.
    GameObject* stickObj = UiFill(t, "Joystick");
    auto* stick = stickObj->AddComponent<Joystick>();
    stick->backgroundSprite = SpriteFactory::Get("Images/UI/JoystickBase");
    stick->knobSprite = SpriteFactory::Get("Images/UI/JoystickKnob");
    if (player) player->variableJoystick = stick;

    if (player) BuildPlayerOverhead(*player, t);
    BuildTopBar(t, *hud, stage, player);
    BuildBossPanel(t, *hud, stage);
    BuildBossPointer(*hud);
    BuildFirstRunHint(t, *hud, stage);
    BuildWarning(t, stage);
    BuildPausePanel(canvasRoot, *hud, stage);
    BuildEndPanel(canvasRoot, *hud, stage);

    auto& seams = RunSeams::Get();
    seams.fillItemSlot = [](GameObject& slot, const std::shared_ptr<Item>& item) {
        if (auto* s = slot.GetComponent<DefaultSlot>()) s->GetItem(item);
    };
    seams.refreshItemSlot = [](GameObject& slot) {
        if (auto* s = slot.GetComponent<DefaultSlot>()) s->RefreshUI();
    };
    // The back key: the run's own answer (BackKey) when no panel is open.
    if (GameController* game = GameController::instance) {
        Ref<RunHud> self(hud);
        game->AddBackHandler(*hud, [self] { return !self || self->BackKey(); });
    }
    seams.askConfirm = [](const std::string& question, std::function<void()> onYes) {
        if (AlertManager::instance) {
            AlertManager::instance->OnToggleAddButtonListener(question, std::move(onYes));
        } else if (onYes) {
            onYes();  // no dialog on this screen: nobody to ask
        }
    };
    return hud;
}
