#pragma once
// One icon of the run's item strip: a held run item with its picture, a glow in its rank colour and its
// copy count. While the game is paused, pointing at the icon shows the item tooltip and dragging moves it;
// leaving the icon always closes it.
//
// The icons are made and destroyed by ItemSelectManager; `item` is the run-item list's own record, so its
// `num` is the count shown.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/EventSystem.h"

#include <memory>

class Image;
class Item;
class Text;

class ItemImage : public Component, public IPointerEnterHandler, public IPointerExitHandler, public IDragHandler {
public:
    std::shared_ptr<Item> item;
    Ref<Image> itemImage;
    Ref<Image> glowImage;
    Ref<Text> itemText;

    // Picture = the item's sprite, glow = its rank colour, text = its count. Nothing without an item.
    void UpdateImage();

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
};
