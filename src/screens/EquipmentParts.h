#pragma once
// Parts the full-screen equipment panels (inventory, crafting) are both made of: their colours, a plain
// picture, the header with gold, title and close button, and the scrolling grid of list slots.

#include "platform/core/MathTypes.h"

#include <functional>
#include <string_view>

class Button;
class GameObject;
class GridLayoutGroup;
class Image;
class Text;
class Transform;

class EquipmentParts {
public:
    static constexpr Color kBackdrop = Color(0.07f, 0.06f, 0.13f, 1.0f);  // behind a full-screen panel
    static constexpr Color kSubtle = Color(0.78f, 0.8f, 0.9f, 1.0f);      // secondary texts

    // A picture that keeps its aspect and lets presses through.
    static Image* Picture(Transform* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                          std::string_view path, Color color = Color::white());

    struct Header {
        Text* gold = nullptr;
        Button* close = nullptr;
    };
    // Along the top of `panel`: the gold pill, `title`, and a close button named `closeName` that runs
    // `onClose`.
    static Header BuildHeader(Transform* panel, const char* title, const char* closeName, std::function<void()> onClose);

    // A scrolling grid of list slots, five to a row, centred at `centreY` of `panel`. Returns the grid (on
    // the content element the slots go under).
    static GridLayoutGroup* BuildSlotGrid(Transform* panel, float centreY, Vector2 size);
};
