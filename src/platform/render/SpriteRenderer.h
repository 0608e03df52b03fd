#pragma once
// Shows a sprite at its object's transform in the world: sorting layer and order, colour and alpha, flips,
// pivot, size in world units, a visible flag, and its own Material with the effects listed in Material.h.
//
// Drawing order (back to front): sortingLayer, then sortingOrder, then depth (transform z: larger is
// further back), then height (higher y further back, so a figure lower on screen stands in front), then
// creation order. Only active, enabled renderers are drawn and tracked by the camera's visibility events;
// `visible` = false hides the picture but the camera still reports the object entering or leaving view.
//
// Size: world units at scale 1, by default the sprite's pixels / its pixels per unit (60). Setting a size
// keeps it across SetSprite; ResetSize goes back to the sprite's own size. The transform's scale multiplies
// it; a negative scale mirrors like a flip.

#include "core/Component.h"
#include "core/MathTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Material;
class Sprite;

class SpriteRenderer : public Component {
public:
    // Sorting layers in use; any int works, lower draws first.
    static constexpr int kLayerBackground = -100;  // floors, scenery
    static constexpr int kLayerGround = -50;       // shadows, pickups lying on the floor
    static constexpr int kLayerDefault = 0;        // figures and shots
    static constexpr int kLayerEffects = 100;      // skill objects and bursts over the fight
    static constexpr int kLayerOverhead = 200;     // health bars and marks above everything

    enum class DrawMode {
        Simple,  // the picture stretched to `size`
        Tiled,   // the picture repeated at its own size to fill `size` (floors); rotation is ignored
    };

    SpriteRenderer();
    ~SpriteRenderer() override;

    int sortingLayer = kLayerDefault;
    int sortingOrder = 0;
    Color color = Color::white();  // multiplies the picture; color.a is the alpha
    bool flipX = false;
    bool flipY = false;
    bool visible = true;
    DrawMode drawMode = DrawMode::Simple;

    // The picture by image path (see SpriteFactory.h); an unknown path shows the fallback (logged once).
    void SetSprite(std::string_view path);
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Null when none was set.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // The image path of the sprite, empty when none.
    const std::string& spritePath() const;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // Normalised pivot ((0, 0) lower-left); by default the sprite's.
    Vector2 pivot() const;
    void SetPivot(Vector2 normalised);
    // World units at scale 1.
    Vector2 size() const;
    void SetSize(Vector2 worldUnits);
    void ResetSize();

    // This sprite's own material (never shared).
    Material& material() { return *material_; }
    const Material& material() const { return *material_; }

    // World-space box around the drawn picture (rotation and scale included).
    Rect bounds() const;
    // Whether the main camera saw it at the last visibility check (LateFrame).
    bool isVisible() const { return inView_; }
    // Creation counter: the last tie-breaker of the drawing order.
    uint64_t serial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;

    // The active, enabled renderers of the running scenes, in no particular order (camera and batch only).
    static const std::vector<SpriteRenderer*>& Live();

private:
    friend class Camera;
    std::shared_ptr<Sprite> sprite_;
    std::unique_ptr<Material> material_;
    Vector2 customSize_;
    bool hasCustomSize_ = false;
    Vector2 customPivot_;
    bool hasCustomPivot_ = false;
    bool inView_ = false;
    uint64_t serial_ = 0;
    int liveIndex_ = -1;
};
