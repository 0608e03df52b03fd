#pragma once
// The developers' test screen: every kind of sprite the factory draws with the material effects running, a
// Korean rich-text panel, a button, a slider, a scroll view, and the game's character chased by a crowd of
// the game's monsters while its arrows storm out through them (CrowdDemo; 1000 monsters unless
// SetSandboxCrowdSize says otherwise). The button switches the camera between the gallery and the crowd;
// the line at the top shows what a frame costs.

struct ScreenBuild;

void BuildSandboxScreen(ScreenBuild& build);
// Shows the crowd rather than the gallery when the sandbox opens (for screenshots).
void SetSandboxStartsOnCrowd(bool crowd);
// Monsters in the crowd (--crowd N).
void SetSandboxCrowdSize(int monsters);
