#pragma once
// The lobby's review button: asks the player to review the game in the store for 600 gold, paid once per
// save ("reviewing"). The store page's address is a setting (data/lobby.json "storeUrl").

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class ReviewBtn : public Component {
public:
    static constexpr float kReward = 600;
    Ref<GameObject> btn;
    bool shown = true;

    // Asks "리뷰를 작성하고 오면 600골드가 지급됩니다."; on yes the store page opens, the button goes and the
    // gold is paid with a thank-you.
    void ReviewApp();

    void Start() override;
};
