#pragma once
// The game's physics layers, handed to the engine's LayerMask at start-up, and which of them is a crowd
// layer (Physics2D::SetCrowdLayer). Keep indices stable: templates store the number in GameObject::layer.

class GameLayers {
public:
    static void Install();
};
