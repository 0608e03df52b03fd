/*
 * Shows the outcome of a fusion or conversion. Both entry points go through the same setup, which
 * clears the previous rows, stops a reveal still running, opens the panel and fills in the new
 * piece, and then start a coroutine that adds the rows over time. The close controls stay hidden
 * until that coroutine ends, and the revealing flag drops at the same point.
 */
#include "inventory/ResultPanel.h"

#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "inventory/EquipmentSlot.h"
#include "platform/core/Log.h"
#include "platform/render/EffectPlayer.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "widgets/StatusField.h"

#include <algorithm>

// Dereferences the piece unchecked, so callers must rule out null first.
void ResultPanel::Begin(const std::shared_ptr<Equipment>& piece, const char* title) {
    for (const Ref<StatusField>& row : status)
        if (row) GameObject::Destroy(row->gameObject());
    status.clear();
    // A reveal left running would go on adding its rows to the list just cleared for the new
    // piece.
    routine_.Stop();
    // OnToggle flips the state, so calling it on an open panel would close it.
    if (!myPanel.toggle) myPanel.OnToggle();
    if (EquipmentSlot* slot = panel.Get()) {
        slot->showCompare = false;
        slot->GetItem(piece);
        // The new piece lands with a bounce.
        slot->transform().SetLocalScale({1.0f, 1.0f});
        DOPunchScale(slot->transform(), {0.35f, 0.35f}, 0.45f, 6).SetUpdate(true);
        if (EffectPlayer* burst = fx.Get()) {
            const Rect r = slot->GetComponent<RectTransform>() ? slot->GetComponent<RectTransform>()->CanvasRect() : Rect{};
            // Keeps the colour index within 0 to 5: a rank of 7 would use entry 5.
            const int rank = std::clamp(piece->itemRank, 0, 5);
            burst->SetColor(0, DataManager::rank_Color_Code2[static_cast<size_t>(rank)]);
            burst->Play(0, {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        }
    }
    if (Text* t = nameText.Get()) t->text = piece->GetNameString();
    if (Text* t = rankText.Get()) t->text = piece->GetRankString();
    if (Text* t = levelText.Get()) t->text = "+" + std::to_string(piece->upgradeNumber);
    if (Text* t = titleText.Get()) t->text = title;
    if (GameObject* ok = okPanel.Get()) ok->SetActive(false);
}

// Returns null when the template or container is missing; the reveals then skip the row but keep
// their timing.
StatusField* ResultPanel::AddRow() {
    if (!statusPanelObject || !parent) return nullptr;
    GameObject* go = GameObject::Instantiate(statusPanelObject, {}, &parent->transform());
    auto* row = go ? go->GetComponent<StatusField>() : nullptr;
    if (!row) {
        LogWarn("ResultPanel: the row template makes no StatusField");
        return nullptr;
    }
    status.emplace_back(row);
    return row;
}

void ResultPanel::GetResult(std::shared_ptr<Equipment> tem, std::shared_ptr<Equipment> resultTem) {
    if (!tem || !resultTem) return;
    Begin(resultTem, "합성 성공!");
    // Set before the start, so that a reveal ending without a wait is not marked as running
    // afterwards.
    revealing_ = true;
    if (gameObject()->activeInHierarchy()) routine_ = StartCoroutine(RevealFusion(std::move(tem), std::move(resultTem)));
}

void ResultPanel::GetResultConvert(std::shared_ptr<Equipment> resultTem) {
    if (!resultTem) return;
    Begin(resultTem, "변환 완료!");
    revealing_ = true;
    if (gameObject()->activeInHierarchy()) routine_ = StartCoroutine(RevealConvert(std::move(resultTem)));
}

// The pointers are taken by value so the coroutine keeps both pieces alive across its waits.
Routine ResultPanel::RevealFusion(std::shared_ptr<Equipment> tem, std::shared_ptr<Equipment> resultTem) {
    if (GameObject* ok = okPanel.Get()) ok->SetActive(false);
    if (StatusField* row = AddRow())
        row->GetStatus("최대 레벨", static_cast<float>(tem->maxUpgradeNumber), static_cast<float>(resultTem->maxUpgradeNumber));
    // Walks the new piece's statistics, so one found only on the base gets no row.
    for (const auto& [statId, value] : resultTem->stats) {
        const float before = tem->GetStatInfoByFlaot(statId);
        const float after = resultTem->GetStatInfoByFlaot(statId);
        // Unchanged statistics cost no time. With three changed ones, rows come at 0, 0.5 and 1
        // second and the close controls at 1.5.
        if (before == after) continue;
        if (StatusField* row = AddRow()) row->GetStatus(resultTem->GetStatStringInfo(statId), before, after);
        co_await WaitForSecondsRealtime(rowInterval);
    }
    if (GameObject* ok = okPanel.Get()) ok->SetActive(true);
    revealing_ = false;
}

Routine ResultPanel::RevealConvert(std::shared_ptr<Equipment> resultTem) {
    if (GameObject* ok = okPanel.Get()) ok->SetActive(false);
    // With no special skills the loop is skipped and the close controls show without a wait.
    for (int code : resultTem->specialSkills) {
        if (StatusField* row = AddRow()) row->GetSkills(Equipment::GetSpecialSkillInfo(code));
        co_await WaitForSecondsRealtime(rowInterval);
    }
    if (GameObject* ok = okPanel.Get()) ok->SetActive(true);
    revealing_ = false;
}

void ResultPanel::Close() {
    // Stopping first keeps rows from being added after closing; those already shown stay until the
    // next result clears them.
    routine_.Stop();
    revealing_ = false;
    if (myPanel.toggle) myPanel.OnToggle();
}
