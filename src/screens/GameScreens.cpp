#include "screens/GameScreens.h"

#include "platform/core/SceneManager.h"
#include "screens/EquipmentUi.h"
#include "screens/LobbyScreen.h"
#include "screens/RunScreen.h"
#include "screens/SandboxScreen.h"
#include "screens/ScreenIds.h"

void RegisterGameScreens() {
    SceneManager::Register(kScreenLobby, "Lobby", BuildLobbyScreen);
    SceneManager::Register(kScreenRun, "Run", BuildRunScreen);
    SceneManager::Register(kScreenRunAgain, "Run", BuildRunScreen);
    SceneManager::Register(kScreenSandbox, "Sandbox", BuildSandboxScreen);
    SceneManager::Register(kScreenEquipment, "Equipment", BuildEquipmentScreen);
}
