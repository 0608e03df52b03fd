#include "screens/LobbyScreen.h"

#include "platform/SceneManager.h"
#include "screens/StartScreen.h"

void BuildLobbyScreen(ScreenBuild& build) {
    build.Step([&scene = build.scene] { BuildStartScreen(scene); });
}
