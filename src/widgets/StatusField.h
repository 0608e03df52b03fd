#pragma once
// One row of a statistics comparison: a statistic's name, its old value, an arrow and its new value (a rise
// in green, a fall in red); or a text-only row (a special skill) with the arrow and numbers hidden. A row
// plays interface sound 12 when it is created, so rows revealed one by one tick as they come.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>

class Image;
class Text;

class StatusField : public Component {
public:
    static constexpr int kRowSound = 12;

    Ref<Text> statName;
    Ref<Text> oldStat;
    Ref<Text> newStat;
    Ref<Image> rkfhImage;  // the arrow between the two values

    // statName = `stat`, the two numbers in the default float format.
    void GetStatus(const std::string& stat, float old, float newS);
    // A text-only row: the arrow hidden, statName = `skills`, the numbers emptied.
    void GetSkills(const std::string& skills);

    void Awake() override;
};
