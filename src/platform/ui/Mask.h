#pragma once
// Clips the element's children to its rectangle, for drawing and for pointers (a scroll view's viewport):
// children outside it are neither seen nor hit. Masks nest: a child is clipped to every mask above it.

#include "core/Component.h"

class Mask : public Component {
public:
    // Draw the element's own graphics (the viewport's background); the clipping holds either way.
    bool showMaskGraphic = true;
};
