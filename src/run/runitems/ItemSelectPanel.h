#pragma once
// One card of the level-up choice (and the trader's offer card): the offered run item with its name,
// description, icon and rank colours. The card's button calls SelectItem.
//
// Every UI reference is optional: a card without texts (the blind middle card) keeps its own face.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <vector>

class Image;
class Item;
class Text;

class ItemSelectPanel : public Component {
public:
    // Index of the card among the level-up panel's cards: 0 left, 1 middle, 2 right, 3 the hidden fourth.
    int id = 0;
    // The offered item (a record of the run-item list, shared with it); null before the first offer.
    std::shared_ptr<Item> item;

    Ref<Text> itemName;
    Ref<Text> info;
    // The rank's name ("Common", "Rare", ...) in the rank colour; optional.
    Ref<Text> rank;
    // The rank's Korean word ("일반", "고급", ...) in the rank colour; optional.
    Ref<Text> rankWord;
    Ref<Image> sprite;
    // The frame around the card, coloured like an outline effect by ChangeColor.
    Ref<Image> outline;
    // Images tinted in the rank colour by ChangeColor.
    std::vector<Ref<Image>> images;

    // item = `tem`, then SetUI.
    void SetItem(std::shared_ptr<Item> tem);
    // Shows `item`: name, description (the second description for an ability rune already held), icon,
    // rank texts. A null item empties the texts.
    void SetUI();
    // Takes this card: ItemSelectManager::SelectItem(id, false). Bound to the card's button.
    void SelectItem();
    // Every image of `images` and the outline to `color`.
    void ChangeColor(Color color);

    // The description the card shows for `tem` (see SetUI), for the card and for tests: for an ability rune
    // its description and, under it, the numbers it comes to with the copies held (AbilityCardText).
    static std::string InfoFor(const Item& tem);
    // The enumeration name of a rank ("Common" .. "Wonder"); empty outside 0 to 5.
    static std::string RankName(int rank);
};
