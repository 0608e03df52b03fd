#pragma once
// The caption of a dungeon entry: shows `info` (set with the entry) in `infoText` on its first frame.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>

class Text;

class MapSetUI : public Component {
public:
    Ref<Text> infoText;
    std::string info;

    const std::string& GetInfo() const { return info; }
    void Start() override;
};
