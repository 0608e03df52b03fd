#pragma once
// An endless floor: the background object stays within one tile of the camera by jumping a whole tile
// (lengthX across, lengthY up or down) whenever the camera has moved more than one tile from the tile
// origin, at most one tile per axis per physics step. backgroundEffect adds parallax: 0 keeps the floor
// fixed to the world, 1 fixes it to the camera.
//
// The picture must cover the view from anywhere within one tile of its origin, so the run screen's floor
// (MakeTemplate) is three tiles wide and three tall, drawn tiled from a pattern whose repeat divides the
// tile size (the dungeon floors repeat every 6 x 8 units): a jump then moves the pattern onto itself.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

#include <string>

class ScrollBackground : public Component {
public:
    // Tile size, world units. Set to 18 and 32 (the camera's view) on the first frame.
    float lengthX = 18.0f;
    float lengthY = 32.0f;
    // The current tile origin in the world. Taken from the object's position on the first frame.
    Vector2 startpos;
    // The camera followed; the main camera's object when none is set on the first frame.
    Ref<GameObject> cam;
    // Parallax factor, 0 to 1.
    float backgroundEffect = 0.0f;

    void Start() override;
    // Places the floor for the camera's position, then moves the tile origin by at most one tile per axis.
    void FixedUpdate() override;

    // The run screen's floor: `floorPath` (a SpriteFactory floor tile) drawn tiled over 3 x 3 tiles behind
    // everything, with this component.
    static Prefab MakeTemplate(std::string floorPath, float backgroundEffect = 0.0f);
};
