#pragma once
// Collects the map sets of the dungeon entries under `allMaptrans` on its first frame (each entry carries a
// MapsetEntry). It chooses none of them: event dungeons beyond the list are not part of the game yet.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "shell/Mapset.h"

#include <vector>

// The map set a dungeon entry of the lobby stands for.
class MapsetEntry : public Component {
public:
    Mapset mapset;
};

class EventDungeonController : public Component {
public:
    static inline Ref<EventDungeonController> instance;

    Ref<GameObject> allMaptrans;
    std::vector<Mapset> allMap;

    // Does nothing.
    void GetRandomMap() {}

    void Awake() override { instance = this; }
    void Start() override;
    void OnDestroy() override {
        if (instance == this) instance.Reset();
    }
};
