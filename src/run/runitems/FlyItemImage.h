#pragma once
// A run item's icon flying across the screen: from a level-up card to the item strip, from the strip to the
// trader. It flies in real time (also while the game is paused) and removes itself when it arrives.
//
// Positions are canvas pixels (1080 x 1920, y down) for an icon with a RectTransform, world units for one
// without.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

#include <string>

class Image;

class FlyItemImage : public Component {
public:
    static constexpr float flyTime = 1.0f;  // seconds of real time

    Ref<Image> itemImage;

    // Shows the picture of this image path.
    void SetItem(const std::string& spritePath);
    // Flies to `pos` over flyTime with out-cubic easing, then destroys the icon.
    void MoveItem(Vector2 pos);

    // Where the icon is now (see the header comment for the units).
    Vector2 Position() const;
    // Puts the icon at `pos` at once.
    void SetPosition(Vector2 pos);
};
