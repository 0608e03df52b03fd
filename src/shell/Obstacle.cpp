/*
 * Moves the object to its startPos once, when it starts.
 */
#include "shell/Obstacle.h"

#include "platform/Transform.h"

void Obstacle::Start() { transform().SetPosition(startPos); }
