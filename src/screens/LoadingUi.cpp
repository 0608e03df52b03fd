/*
 * Puts a full-screen cover on a canvas layer of its own and hands the LoadingSceneManager on that
 * layer the two things it drives, the panel to show and the bar image to fill.
 */
#include "screens/LoadingUi.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/UiParts.h"
#include "lobby/LoadingSceneManager.h"

namespace {
// Above every panel of a screen, under the ad overlay.
constexpr int kSortingOrder = 900;
}

LoadingSceneManager* BuildLoadingUi(Transform* canvasRoot) {
    GameObject* layer = UiFill(canvasRoot, "LoadingLayer");
    layer->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    auto* loading = layer->AddComponent<LoadingSceneManager>();
    GameObject* panel = UiFill(&layer->transform(), "LoadPanel");
    UiImage(panel, "", Color::Rgb8(16, 14, 32), Image::Type::Simple);
    Transform* p = &panel->transform();
    UiImage(UiNode(p, "Archer", {0.5f, 0.5f}, {0.0f, -220.0f}, {260.0f, 260.0f}), "Images/Player/Archer", Color::white(),
            Image::Type::Simple)
        ->preserveAspect = true;
    UiLabel(p, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 90.0f}, "불러오는 중...", 60.0f, TextAlign::MiddleCenter,
            Color::white(), true);
    GameObject* frame = UiNode(p, "Bar", {0.5f, 0.5f}, {0.0f, 120.0f}, {800.0f, 56.0f});
    UiImage(frame, "Images/UI/BarFrame");
    Image* fill = UiImage(UiFill(&frame->transform(), "Fill", 6, 6, 6, 6), "Images/UI/BarFill", UiColors::gold);
    // A Filled image is drawn only up to fillAmount, from 0 to 1, so 0.5 shows the left or right
    // half of the bar without resizing it.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    loading->progressBar = fill;
    loading->loadPanel = panel;
    // Only the child panel is hidden. The layer that carries the manager stays active.
    panel->SetActive(false);
    return loading;
}
