/*
 * Assembles a one-line banner on a root object that outlives screen changes, and hands its panel
 * and label to the SaveNotice component on that root.
 */
#include "screens/SaveNoticeUi.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/UiParts.h"
#include "lobby/SaveNotice.h"

SaveNotice* BuildSaveNotice() {
    if (SaveNotice* live = SaveNotice::instance.Get()) return live;
    GameObject* root = GameObject::Create("[SaveNotice]");
    SceneManager::DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = 900;
    GameObject* panel = UiNode(&root->transform(), "Banner", {0.5f, 0.0f}, {0.0f, 250.0f}, {1020.0f, 112.0f});
    Image* back = UiImage(panel, "", Color(0.06f, 0.05f, 0.1f, 0.9f));
    back->raycastTarget = false;
    Text* label = UiText(UiFill(&panel->transform(), "Label", 24, 8, 24, 8), "", 34.0f, TextAlign::MiddleCenter,
                         UiColors::notice, true);
    label->raycastTarget = false;
    auto* notice = root->AddComponent<SaveNotice>();
    notice->panel = panel;
    notice->label = label;
    // Only the panel is hidden. The root stays active, so the SaveNotice on it is not switched off
    // together with its banner.
    panel->SetActive(false);
    return notice;
}
