#pragma once
// Makes an element pop in each time it is shown: it starts a little small and springs to its full size in
// real time, so end panels and dialogs open smoothly also while the game is frozen.

#include "platform/core/Component.h"

class PopIn : public Component {
public:
    float fromScale = 0.82f;  // share of the full size it starts at
    float seconds = 0.22f;

    void OnEnable() override;
    void OnDisable() override;
};
