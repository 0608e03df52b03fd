#pragma once
// A swipe selector of map sets: a strip of entries 600 px apart that the player drags; the entry under the
// strip's position becomes the game controller's dungeon and the big picture shows it. It applies no opening
// rule, so a layout that uses it must offer only open dungeons (the lobby uses DungeonSelectManager's list,
// which does).

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "shell/Mapset.h"

#include <string>
#include <vector>

class Image;

class BounceSlide : public Component {
public:
    struct SlideObject {
        Mapset mapset;
        std::string image;  // sprite path
    };

    float slideWidth = 0;
    Ref<GameObject> slidingPanel;
    std::vector<SlideObject> slideObjects;
    float firstX = 0;
    int currentNum = 0;
    Ref<Image> mainImage;

    // The entry under the strip's x: (x - 370) / 600, halves to even.
    int FindCurrentMatch() const;
    // The strip moved: a new entry under it is selected (clamped to the ends).
    void OnSliding();
    void SelectMapset(int num);

    void Start() override;
};
