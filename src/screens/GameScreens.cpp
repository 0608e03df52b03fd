/*
 * Ties each screen id to a name and to the function that builds the screen.
 */
#include "screens/GameScreens.h"

#include "platform/core/SceneManager.h"
#include "screens/LobbyScreen.h"
#include "screens/RunScreen.h"
#include "screens/SandboxScreen.h"
#include "screens/ScreenIds.h"

void RegisterGameScreens() {
    SceneManager::Register(kScreenLobby, "Lobby", BuildLobbyScreen);
    SceneManager::Register(kScreenRun, "Run", BuildRunScreen);
    // A second id with the same name and builder, so both ids give the same run.
    SceneManager::Register(kScreenRunAgain, "Run", BuildRunScreen);
    SceneManager::Register(kScreenVersus, "Versus", BuildVersusScreen);
    SceneManager::Register(kScreenSandbox, "Sandbox", BuildSandboxScreen);
}
