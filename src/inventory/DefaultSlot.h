#pragma once
// One item drawn in a slot: its picture in a frame of its rank's colour, with its count. The base of every
// slot of the game; the end-of-run reward list uses it as it is (one entry per reward), the inventory's
// slots extend it.
//
// Every picture and text reference is optional, so a slot without some of them (or a headless test) still
// keeps its item and counter. The slot shares the record it shows (see Item.h): a change of the record's
// `num` shows at the next RefreshUI.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/EventSystem.h"

#include <memory>

class Image;
class Item;
class RectTransform;
class Text;

class DefaultSlot : public Component, public IPointerDownHandler, public IPointerExitHandler {
public:
    std::shared_ptr<Item> item;  // the item shown, or none
    int id = 0;                  // handle of the slot (list index, equipped-set index)
    int num = 0;                 // the slot's own counter (reward lists)
    bool lockedSlot = false;     // copied with the slot; no behaviour
    bool hasItem = false;

    Ref<Image> panelImage;     // the frame, tinted with the rank's colour
    Ref<Image> itemImage;      // the item's picture
    Ref<Image> selectedImage;  // press highlight
    Ref<Image> rankImage;      // potential badge (the equipment slots use it)
    Ref<Text> numText;         // count (GetShortText of the item's num)
    // The item's coloured name. Not every slot has one: the reward list's entries do.
    Ref<Text> nameText;
    bool blurOn = false;       // a glow of the picture in the piece's tier colour
    Ref<Image> blurImageColor;
    Ref<Image> blurImage;
    Ref<RectTransform> rectTrans;
    Ref<RectTransform> blurRectTrans;
    bool cantTouch = false;    // presses make no sound and no highlight
    bool twinkle = false;      // the slot pops in when it is first shown
    Ref<GameObject> twinkObject;

    // --- Operations, in the order subclasses override them ---
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    virtual void ClickedSlot() {}
    // Picture and glow off, frame white; with an item: the picture (a record without an image path takes
    // the catalogue's), the glow for a piece of tier above 0 when blurOn, the count, the frame in
    // rank_Color_Code2 of the item's rank. Pieces of equipment show no count (they are not stacked).
    virtual void RefreshUI();
    // Holds `e` (null clears) and redraws; the second form also sets the counter.
    virtual void GetItem(std::shared_ptr<Item> e);
    virtual void GetItem(std::shared_ptr<Item> e, int count);
    // Takes id, counter, lockedSlot and a member-wise copy of the other slot's item.
    virtual void CopySlot(const DefaultSlot& slot);
    // With a counter above 0 it is lowered by `value`; when that leaves exactly 0 the slot is cleared and
    // the result is false. Otherwise the slot is redrawn and the result is true.
    virtual bool UseItem(int value);
    // No item, counter 0, redrawn.
    virtual void ClearItem();
    virtual void CountUp(int count) { num += count; }

    void Start() override;
};
