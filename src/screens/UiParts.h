#pragma once
// Small builders the screens use to put UI together: an element with a rectangle, a picture, a label, a
// button with its label. Every function makes plain engine objects and returns them; nothing here keeps
// state. Sizes and positions are canvas pixels of the 1080 x 1920 canvas, y down (RectTransform.h).
//
// Fonts: every label uses the game's font (NanumGothic). Sizes the screens keep to: body text 36 to 44,
// titles 64 to 96.

#include "platform/core/MathTypes.h"
#include "platform/text/RichText.h"
#include "platform/ui/Image.h"

#include <functional>
#include <string>
#include <string_view>

class Button;
class ScrollRect;
class GameObject;
class Text;
class Transform;

// The game's UI palette, so the screens agree on their colours.
struct UiColors {
    static constexpr Color gold = Color::Rgb8(255, 211, 74);
    static constexpr Color red = Color::Rgb8(255, 90, 90);
    static constexpr Color danger = Color::Rgb8(198, 40, 40);
    static constexpr Color sky = Color::Rgb8(79, 195, 255);
    static constexpr Color mint = Color::Rgb8(76, 197, 144);
    static constexpr Color grey = Color::Rgb8(170, 176, 196);
    static constexpr Color notice = Color::Rgb8(255, 170, 80);
    static constexpr Color dim = Color(0.0f, 0.0f, 0.0f, 0.68f);
};

// An element pinned to `anchor` of its parent with its pivot at `position` from there, `size` big.
GameObject* UiNode(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                   Vector2 pivot = {0.5f, 0.5f});
// An element filling its parent, inset by the given pixels.
GameObject* UiFill(Transform* parent, std::string name, float left = 0, float top = 0, float right = 0,
                   float bottom = 0);
// A picture on `go` (a SpriteFactory path; empty draws a plain rectangle of `color`). Sliced by default so
// panels and buttons keep their corners.
Image* UiImage(GameObject* go, std::string_view path, Color color = Color::white(),
               Image::Type type = Image::Type::Sliced);
// A text on `go`.
Text* UiText(GameObject* go, std::string text, float fontSize, TextAlign align = TextAlign::MiddleCenter,
             Color color = Color::white(), bool bold = false);
// A label element: UiNode + UiText.
Text* UiLabel(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
              std::string text, float fontSize, TextAlign align = TextAlign::MiddleCenter,
              Color color = Color::white(), bool bold = false);
// A button element with a picture (`path`, a Button_* piece) and a bold centred label child "Label"
// (returned through `label` when asked). A click plays the button sound, then runs `onClick`.
Button* UiButton(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                 std::string_view path, std::string labelText, float fontSize, std::function<void()> onClick,
                 Text** label = nullptr);
// A vertical scroll view: a masked viewport `size` big and a content element inside it, pinned to the
// viewport's top and as wide as it, that grows with what the caller puts in it (give it a layout group
// with fitHeight). Returns the content; `scroll` receives the ScrollRect when asked.
Transform* UiScrollView(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                        ScrollRect** scroll = nullptr, Vector2 pivot = {0.5f, 0.5f});
// A full-screen dark layer that catches every press, so nothing under an open panel reacts.
GameObject* UiDim(Transform* parent, std::string name = "Dim", Color color = UiColors::dim);
// The button sound (nothing without a sound player).
void PlayButtonSound();
