/*
 * Rebuilds the list of map sets from empty, one per entry component under the root.
 */
#include "run/EventDungeonController.h"


void EventDungeonController::Start() {
    allMap.clear();
    if (GameObject* root = allMaptrans.Get())
        for (const MapsetEntry* e : root->GetComponentsInChildren<MapsetEntry>(true)) allMap.push_back(e->mapset);
}
