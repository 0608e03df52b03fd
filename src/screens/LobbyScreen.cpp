#include "screens/LobbyScreen.h"

#include "platform/core/SceneManager.h"
#include "screens/StartScreen.h"

void BuildLobbyScreen(ScreenBuild& build) {
    build.Step([&scene = build.scene] { BuildStartScreen(scene); });
}
