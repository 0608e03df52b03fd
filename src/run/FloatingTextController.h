#pragma once
// Floating texts over the game world: damage dealt (kind 0), damage taken and "MISS" (kind 1), critical
// damage (kind 2), healing (3), skill damage by element (4 lightning, 6 fire, 7 blood, 8 void, 9 steel). One long-lived controller; a second copy removes itself. Each text stands over its world
// point, rises a little while it fades, and is gone 1 s after it was made. Texts are drawn from the glyph
// atlas, so hundreds a second cost little.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>

class GameObject;
class Scene;
class Sprite;

// One text; lives on its own object under the controller's host.
class FloatingText : public Component {
public:
    Ref<Component> damageText;  // the WorldText that shows it
    std::shared_ptr<Sprite> matImage;

    // Places the text over world point (x, y), 70 canvas pixels higher.
    void SetLocation(Vector2 position);
    void SetText(const std::string& text);
    void SetImage(std::shared_ptr<Sprite> sprite) { matImage = std::move(sprite); }
};

class FloatingTextController : public Component {
public:
    static inline Ref<FloatingTextController> instance;

    // Creates the controller on a long-lived object (once; later calls return the one there is).
    static FloatingTextController* Create();

    void Awake() override;
    void OnDestroy() override;

    // A text of `types` 0 to 9 (5 is shown with a leading backquote) over world point `position`.
    void CreateFloatingText(const std::string& text, Vector2 position, int types);
    void CreateFloatingText(const std::string& text, Vector2 position, int types, std::shared_ptr<Sprite> sprite);
    // The same after `delay` / 10 seconds of game time.
    void CreateFloatingTextDelay(const std::string& text, Vector2 position, int types, float delay);
    // After a screen load: nothing to find again, the texts are drawn over whatever canvas is shown.
    void Initalize(Scene& loaded);

    // Texts alive now (tests, the frame report).
    static int LiveCount();

private:
    static constexpr int kKinds = 10;
};
