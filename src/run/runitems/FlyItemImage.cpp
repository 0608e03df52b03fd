/*
 * Flies an icon with a single tween that reads and writes its place through Position() and
 * SetPosition(). Both choose between canvas and world units in the same way, so the target given
 * to MoveItem must be in the units that apply to this object.
 */
#include "run/runitems/FlyItemImage.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteFactory.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void FlyItemImage::SetItem(const std::string& spritePath) {
    if (itemImage && !spritePath.empty()) itemImage->sprite = SpriteFactory::Get(spritePath);
}

Vector2 FlyItemImage::Position() const {
    if (const RectTransform* rt = GetComponent<RectTransform>()) {
        const Rect r = rt->CanvasRect();
        // The pivot point, not the corner: x 100, width 80 and pivot 0.5 give 140.
        return {r.x + rt->pivot.x * r.width, r.y + rt->pivot.y * r.height};
    }
    return transform().position();
}

void FlyItemImage::SetPosition(Vector2 pos) {
    if (RectTransform* rt = GetComponent<RectTransform>()) rt->SetCanvasPosition(pos);
    else transform().SetPosition(pos);
}

void FlyItemImage::MoveItem(Vector2 pos) {
    GameObject* go = gameObject();
    Tween::To([this] { return Position(); }, [this](Vector2 p) { SetPosition(p); }, pos, flyTime)
        .SetTarget(this)
        .SetEase(Ease::OutCubic)
        .SetUpdate(true)
        .OnComplete([go] { GameObject::Destroy(go); });  // the tween dies with its target, so `go` is alive here
}
