#pragma once
// Open/closed state of one panel and its link to the game controller's panel stack. The logic only: the
// screen that owns the panel's picture sets `onVisibility` to show or hide it.
//
// A panel removes itself from the stack when it is destroyed, so the stack never points at a dead panel.

#include <functional>

class UIPanelInfo {
public:
    UIPanelInfo() = default;
    ~UIPanelInfo();
    UIPanelInfo(const UIPanelInfo&) = delete;
    UIPanelInfo& operator=(const UIPanelInfo&) = delete;

    int id = 0;
    // The panel is open.
    bool toggle = false;
    // Called with true when the panel is shown and false when it is hidden.
    std::function<void(bool visible)> onVisibility;

    // Show / hide and set `toggle`; the panel stack is not touched.
    void OnPanel();
    void OffPanel();
    // Flip: closing pops the newest stack entry (whichever panel that is), opening pushes this panel.
    // Returns the new state.
    bool OnToggle();
    void OnToggle2() { OnToggle(); }
};
