/*
 * Runs a toast from filling to removal. SetInfo stores the item and writes its texts and picture;
 * Start then colours the band from that item, unfolds the rectangle and schedules CloseItem, which
 * folds it and destroys the object. The item therefore has to be set before Start runs, or the
 * band keeps its colour.
 */
#include "run/runitems/ItemAlertObject.h"

#include "equipment/DataManager.h"
#include "equipment/Equipment.h"
#include "equipment/Material_Item.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteFactory.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "equipment/Item.h"
#include "run/runitems/ItemSelectManager.h"
#include "run/runitems/RuneManager.h"

namespace {
// Equipment and materials are announced here too; only run items have copies counted by the rune manager.
bool IsRunItem(const Item& tem) {
    // Decided by exclusion: a new item class that is neither of these two counts as a run item.
    return !dynamic_cast<const Equipment*>(&tem) && !dynamic_cast<const Material_Item*>(&tem);
}

Tween Resize(RectTransform* rt, Vector2 to, float seconds) {
    return Tween::To([rt] { return rt->sizeDelta; }, [rt](Vector2 s) { rt->sizeDelta = s; }, to, seconds)
        .SetTarget(rt);
}
}  // namespace

std::string ItemAlertObject::ContentFor(const Item& tem) {
    // A material whose id matches a held ability rune must not borrow the rune's "more of it" wording.
    const RuneManager* runes = RuneManager::instance.Get();
    if (IsRunItem(tem) && runes && runes->IsHaveItemNum(tem) > 1) return tem.info2;
    return tem.info;
}

void ItemAlertObject::SetInfo(std::shared_ptr<Item> tem) {
    alertTem = std::move(tem);
    if (!alertTem) return;
    // The item's own sprite path wins; the data manager is asked only when it is empty.
    const std::string path = alertTem->sprite.empty() ? DataManager::GetImage(alertTem.get()) : alertTem->sprite;
    if (itemImage && !path.empty()) itemImage->sprite = SpriteFactory::Get(path);
    if (title) title->text = alertTem->item_Name;
    if (content) content->text = ContentFor(*alertTem);
}

void ItemAlertObject::Start() {
    trans = GetComponent<RectTransform>();
    if (trans) {
        // Saved before the height is set to 0, since the unfolding needs it as its goal and the
        // folding reuses its width.
        authoredSize_ = trans->sizeDelta;
        trans->sizeDelta = {authoredSize_.x, 0.0f};
        Resize(trans.Get(), authoredSize_, unfoldTime).SetEase(Ease::OutQuad);
    }
    if (mat && alertTem) mat->color = ItemSelectManager::RankColorOf(alertTem->itemRank);
    // Counted from now, unfolding included: 3.0 s, then 0.3 s folding and 0.1 s delay make 3.4 s.
    Invoke([this] { CloseItem(); }, showTime);
}

void ItemAlertObject::CloseItem() {
    // A call by hand and the scheduled one may both arrive; only the first starts the folding.
    if (closing_) return;
    closing_ = true;
    GameObject* go = gameObject();
    if (!trans) {
        // There is nothing to fold, so the folding time is simply waited out.
        GameObject::Destroy(go, unfoldTime + removeDelay);
        return;
    }
    Resize(trans.Get(), {authoredSize_.x, 0.0f}, unfoldTime)
        .SetEase(Ease::OutQuad)
        .OnComplete([go] { GameObject::Destroy(go, removeDelay); });
}
