#pragma once
// A strip that slides sideways: SlideUI moves it to a local x over 0.3 s (out-quad), in real time so it also
// moves while the game is paused. The lobby's menu bar slides its highlight under the pressed button with it.

#include "core/Component.h"

class UISlider : public Component {
public:
    static constexpr float kSeconds = 0.3f;
    void SlideUI(int value);
};
