#pragma once
// The script driver: plays a text file of steps against the running game, one step a line, the way a
// player would (presses go through the simulated pointer and the EventSystem, keys through Input), for
// flow tests and for checking screens by hand:
//
//   click TEXT                  press the visible, interactable button labelled or named TEXT
//   drag X Y DX DY SECONDS      pointer down at (X, Y), move by (DX, DY) over SECONDS, release
//   key NAME [SECONDS]          press a key (escape is the back key), held for SECONDS when given
//   wait SECONDS                let SECONDS of game time pass (real time while the game is stopped)
//   expect TEXT / expect-not TEXT   some visible text does / no visible text does contain TEXT
//   screenshot FILE             the current frame as PNG
//   clock +SECONDS / -SECONDS   move the device clock
//   restart                     quit as the program does and start again on the same save folder
//   quit                        end the script here
//
// Coordinates are canvas pixels (1080 x 1920, y down). '#' at the start of a line or after a space begins
// a comment (not inside double quotes); TEXT may be put in double quotes to keep spaces or a '#'.
//
// The driver knows nothing of how frames are run or how the program restarts: the program hands it a
// Host. It reads what is on screen straight from the canvases: a text or button is visible when its object
// is active, it lies under an enabled canvas, no CanvasGroup above it has alpha 0, its colour is not fully
// transparent, its rectangle overlaps the canvas (and every Mask above it) with some area and, for a text,
// it has something to show.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class Button;

class ScriptDriver {
public:
    enum class Op { Click, Drag, Key, Wait, Expect, ExpectNot, Screenshot, Clock, Restart, Quit };

    struct Step {
        Op op = Op::Quit;
        int line = 0;
        std::string source;  // the step as written, comment removed
        std::string text;    // click and expect: the text; screenshot: the file
        float x = 0.0f, y = 0.0f, dx = 0.0f, dy = 0.0f;  // drag
        double seconds = 0.0;  // drag, key (hold), wait, clock (signed)
        int scancode = 0;      // key
    };

    // What the program lends the driver.
    struct Host {
        // Runs one frame of the program; `feed` (may be empty) is called once the input frame has begun, to
        // inject this frame's input.
        std::function<void(const std::function<void()>& feed)> frame;
        // Quits the game as the program does and starts it again; false when it could not start.
        std::function<bool()> restart;
        // Writes the current frame as PNG; false when it could not.
        std::function<bool(const std::string& file)> screenshot;
        // Whether the game asked to quit (its own quit button).
        std::function<bool()> quitRequested;
        // Length of one frame of the virtual clock, in seconds.
        double frameSeconds = 1.0 / 60.0;
    };

    // What the screen shows, in drawing order.
    struct ShownButton {
        Button* button = nullptr;
        std::string name;                 // the object's name
        std::vector<std::string> labels;  // its texts (and its children's), tags removed
        bool interactable = false;
        bool reachable = false;           // a press at its centre lands on it
        std::string coveredBy;            // when not reachable: the object the press would land on, if any
        float centerX = 0.0f, centerY = 0.0f;
    };
    struct Shown {
        std::vector<std::string> texts;
        std::vector<ShownButton> buttons;
    };

    // Reads a script file. False with the reason (the line number of a bad line) written to `err`.
    bool Load(const std::string& path, std::ostream& err);
    // Parses script text; false with "line N: reason" in `error`. Replaces the steps parsed before.
    bool Parse(std::string_view script, std::string& error);
    const std::vector<Step>& steps() const { return steps_; }

    // Plays the steps. Returns 0 when the script ran to its end (or a `quit`), 3 when a step failed; the
    // failure, with what was visible, goes to `err`.
    int Run(const Host& host, std::ostream& err);

    // What the shown canvases show now.
    static Shown CollectShown();
    // The lines of a failure report: the visible texts and the buttons.
    static std::string Describe(const Shown& shown);
    // The key names `key` accepts (friendly names, letters, digits, then SDL's key names); 0 when unknown.
    static int ScancodeOf(std::string_view name);

private:
    // Each returns an empty string on success, else why the step failed.
    // The one visible, interactable button labelled or named `text` that a press at its centre reaches.
    static std::string FindButton(const std::string& text, ShownButton& found);
    std::string Click(const Host& host, const Step& step);
    std::string Drag(const Host& host, const Step& step);
    std::string Key(const Host& host, const Step& step);
    std::string Wait(const Host& host, const Step& step);
    std::string Expect(const Step& step, bool present);

    std::string path_ = "script";
    std::vector<Step> steps_;
};
