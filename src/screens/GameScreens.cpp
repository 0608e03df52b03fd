#include "screens/GameScreens.h"

#include "platform/SceneManager.h"
#include "screens/RunScreen.h"
#include "screens/SandboxScreen.h"
#include "screens/ScreenIds.h"
#include "screens/LobbyScreen.h"

void RegisterGameScreens() {
    SceneManager::Register(kScreenLobby, "Lobby", BuildLobbyScreen);
    SceneManager::Register(kScreenRun, "Run", BuildRunScreen);
    SceneManager::Register(kScreenRunAgain, "Run", BuildRunScreen);
    SceneManager::Register(kScreenSandbox, "Sandbox", BuildSandboxScreen);
}
