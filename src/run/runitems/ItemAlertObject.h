#pragma once
// One item toast: a short notice of a gained item (its picture, name and description) that unfolds over
// 0.3 s, stays 3 s and folds away again, all in game time. Made by ItemAlertController.
//
// Every UI reference is optional; a toast without a RectTransform simply goes after the same 3.4 s.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>

class Image;
class Item;
class RectTransform;
class Text;

class ItemAlertObject : public Component {
public:
    static constexpr float unfoldTime = 0.3f;  // seconds, game time
    static constexpr float showTime = 3.0f;    // from the first frame to CloseItem
    static constexpr float removeDelay = 0.1f;  // after folding away

    Ref<Image> itemImage;
    Ref<Text> title;
    Ref<Text> content;
    // The rank-coloured band of the toast.
    Ref<Image> mat;
    // Its own rectangle, found on the first frame.
    Ref<RectTransform> trans;
    // The announced item.
    std::shared_ptr<Item> alertTem;

    // Fills the toast: picture, name, and the description (the second one from the second copy of a run
    // item on, since the toast comes after the grant).
    void SetInfo(std::shared_ptr<Item> tem);
    // Folds the toast away and removes it.
    void CloseItem();

    // The description a toast shows for `tem`.
    static std::string ContentFor(const Item& tem);

    void Start() override;

private:
    Vector2 authoredSize_;
    bool closing_ = false;
};
