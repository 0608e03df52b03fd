#pragma once
// Builders the lobby's panels share: a panel layer with its card, title and close button; a button with an
// icon beside its label (prices); a menu button with an icon over its name; an on/off switch. They make
// plain engine objects (UiParts underneath) and keep no state.

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

#include <functional>
#include <string>
#include <string_view>

class Button;
class GameObject;
class Text;
class Transform;
class UIPanelView;

struct LobbyPanel {
    UIPanelView* view = nullptr;
    GameObject* card = nullptr;
    Transform* body = nullptr;  // the card's transform: children are placed from its top-left
    Button* close = nullptr;
};

// A full-screen layer (its own canvas at `sortingOrder`) with a dim and a card of `size` whose top edge is at
// canvas y `top`; the title on the card and a close button at its top-right. Starts hidden; open it with
// view->info.OnToggle().
LobbyPanel MakeLobbyPanel(Transform* canvasRoot, std::string name, std::string title, Vector2 size, float top,
                          int sortingOrder);
// Closes a lobby panel if it is open (it is the newest on the stack while it is in front).
void CloseLobbyPanel(UIPanelView* view);
// A button whose label follows a small icon: a price ("[diamond] 240") or an action with a mark.
Button* IconLabelButton(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                        std::string_view buttonPath, std::string_view iconPath, std::string label, float fontSize,
                        std::function<void()> onClick, Text** labelOut = nullptr);
// A square menu button: an icon above its name.
Button* MenuButton(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                   std::string_view iconPath, std::string label, std::function<void()> onClick);
// An on/off switch: a grey "꺼짐" button with a green "켜짐" face that shows while on. Returns the button;
// `onFace` receives the face (show it while the option is on).
Button* OnOffSwitch(Transform* parent, std::string name, Vector2 anchor, Vector2 position,
                    std::function<void()> onClick, GameObject** onFace);
