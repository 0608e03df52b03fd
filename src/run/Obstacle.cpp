/*
 * Moves the object once to its stored position, replacing wherever it was created.
 */
#include "run/Obstacle.h"

#include "platform/core/Transform.h"

void Obstacle::Start() { transform().SetPosition(startPos); }
