#pragma once
// The campaign player's hands and clock: it runs the program's frames, presses buttons the way a tap does
// (the button's own Click, which raises exactly what a tap raises, and only when the button could take a
// tap), waits, and puts away whatever pops up after an action (the reward list, a box's piece, a crafting
// result, a message, an ad playing). It also keeps the books: the virtual seconds that passed, split by what
// the player was doing, and the gold and diamonds that came in and went out.

#include <functional>
#include <string>
#include <string_view>

class Button;

class CampaignHands {
public:
    struct Host {
        // One frame of the program lasting `seconds` of the virtual clock (the device clock moves with it).
        std::function<void(double seconds)> frame;
        // Whether an ad is playing now (rewarded or interstitial).
        std::function<bool()> adShowing;
        // Whether the program was asked to stop (a signal, the window closed); no frame runs after that.
        std::function<bool()> quitRequested;
    };

    // What the virtual seconds were spent on.
    enum class Doing { Run, Lobby, Wait };

    // Money in and out since the books were last cleared.
    struct Flow {
        double goldIn = 0, goldOut = 0, diamondsIn = 0, diamondsOut = 0;
    };

    explicit CampaignHands(Host host);

    // Length of the frames run from now on.
    double frameSeconds = 1.0 / 60.0;
    Doing doing = Doing::Lobby;

    // One frame, with the books kept.
    void Frame();
    // Frames until `seconds` of the virtual clock have passed.
    void Wait(double seconds);
    // Frames until `done` holds (checked before each frame) or `maxSeconds` passed; whether it held.
    bool WaitUntil(const std::function<bool()>& done, double maxSeconds);

    // Clicks `button` when it is there, active and interactable, then lets one frame pass. False (nothing
    // pressed) otherwise.
    bool Press(Button* button);
    // The visible, interactable button named `name` that a tap at its centre would reach (what the player sees
    // on top), pressed as above. False when there is none.
    bool PressShown(std::string_view name);
    // Puts away what popped up: waits out an ad, lets the reward list and a crafting result finish revealing
    // and closes them, closes a box's piece and a message; a question nobody asked for is answered no. True
    // once nothing is left open, false when something stayed open for `maxSeconds`.
    bool Settle(double maxSeconds = 30.0);
    // Whether something that Settle puts away is open now.
    static bool SomethingOpen();

    // The program was asked to stop: frames are no longer run and every wait ends at once.
    bool Stopped() const { return stopped_; }

    double Seconds() const { return total_; }
    double Seconds(Doing d) const { return spent_[static_cast<int>(d)]; }
    const Flow& flow() const { return flow_; }
    void ClearFlow() { flow_ = {}; }
    // Presses that found no button to press (for the report: the player looked for something not there).
    int missedPresses = 0;

private:
    void Count();

    Host host_;
    double total_ = 0;
    double spent_[3] = {0, 0, 0};
    Flow flow_;
    double lastGold_ = 0, lastDiamonds_ = 0;
    bool booksOpen_ = false;
    bool stopped_ = false;
};
