#pragma once
// The developers' test screen: every kind of sprite the factory draws with the material effects running, a
// Korean rich-text panel, a button, a slider, a scroll view, and a joystick-driven runner chased through
// Box2D by a crowd of 1000 circles. The button switches the camera between the gallery and the crowd.

struct ScreenBuild;

void BuildSandboxScreen(ScreenBuild& build);
// Shows the crowd rather than the gallery when the sandbox opens (for screenshots).
void SetSandboxStartsOnCrowd(bool crowd);
