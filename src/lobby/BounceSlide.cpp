/*
 * Turns the horizontal position of a dragged strip into the index of an entry and makes that
 * entry's map set the game controller's. OnSliding acts only when the index differs from
 * currentNum.
 */
#include "lobby/BounceSlide.h"

#include "platform/core/Numbers.h"
#include "platform/render/SpriteFactory.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/GameController.h"

#include <algorithm>

int BounceSlide::FindCurrentMatch() const {
    const float x = slidingPanel ? slidingPanel->transform().localPosition().x : 0.0f;
    // x = 970 gives 600 / 600 = 1. Without a panel x counts as 0, giving about -0.62, which rounds
    // to -1.
    return static_cast<int>(Numbers::RoundToEven((x - 370.0) / 600.0));
}

void BounceSlide::OnSliding() {
    const int match = FindCurrentMatch();
    if (match == currentNum || slideObjects.empty()) return;
    // Clamping makes entry 0 of a match of -1, so a strip dragged past an end keeps that end's
    // entry.
    currentNum = std::clamp(match, 0, static_cast<int>(slideObjects.size()) - 1);
    SelectMapset(currentNum);
}

void BounceSlide::SelectMapset(int num) {
    if (num < 0 || num >= static_cast<int>(slideObjects.size())) return;
    const SlideObject& entry = slideObjects[static_cast<size_t>(num)];
    if (GameController* game = GameController::instance) game->mapset = entry.mapset;
    if (Image* img = mainImage.Get()) img->sprite = SpriteFactory::Get(entry.image);
}

void BounceSlide::Start() {
    if (auto* rt = GetComponent<RectTransform>()) slideWidth = rt->size().x;
    if (!slideObjects.empty() && slidingPanel)
        if (auto* first = slidingPanel->GetComponent<RectTransform>()) firstX = first->size().x + 300.0f;
}
