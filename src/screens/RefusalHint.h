#pragma once
// Beside a Button that can be switched off (an upgrade without the scrolls, a fusion without its
// materials): a press on the button while it takes no presses shows why, in the alert dialog, instead of
// doing nothing. `reason` says why (empty: nothing to say, e.g. while the button is busy).

#include "platform/core/Component.h"
#include "platform/ui/EventSystem.h"

#include <functional>
#include <string>

class RefusalHint : public Component, public IPointerClickHandler {
public:
    std::function<std::string()> reason;

    void OnPointerClick(PointerEventData& e) override;
    // What a press on the switched-off button does (the keyboard and tests call it too).
    void Explain();
};
