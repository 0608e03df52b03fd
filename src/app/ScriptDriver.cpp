/*
 * Reads a text script of player steps and plays it against the running game, one frame at a time,
 * through callbacks that the host supplies. Load hands the text to Parse, which turns each line
 * into a checked step; Run then plays the steps in order and stops at the first that fails. Steps
 * find their targets by walking the canvases as they stand at that moment, so nothing found on the
 * screen is kept from one step to the next. Helpers and steps report failure as a sentence, and an
 * empty string means success. Simulated input is fed inside the host's frame callback, after the
 * input frame has begun and before the game reads it.
 */
#include "app/ScriptDriver.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/text/RichText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

// Index of this file:
//   [SECTION] Reading a script
//   [SECTION] What the screen shows
//   [SECTION] Playing the steps

namespace {

constexpr int kPointer = 0;  // presses come as the first finger of a touch screen
constexpr double kTimeSlack = 1e-4;  // a float clock summed frame by frame lands this close to a whole second
constexpr double kSettleSeconds = 1.0;  // a click waits at most this long for its button to stop moving
constexpr double kMaxSeconds = 1e9;     // about 31 years: one clock move
constexpr double kMaxStepSeconds = 86400.0;  // a day: the longest a wait, a drag or a held key may take
// The device clock moves at most this far from the real one in all (100 years): the clock's tick count has
// room for far more, but no flow needs it and the sum of many moves must stay a valid date.
constexpr double kMaxClockShift = 100.0 * 365.25 * 86400.0;
constexpr size_t kMaxLineBytes = 4096;        // no step needs more; a longer line is not a script
constexpr size_t kMaxScriptBytes = 1u << 20;  // 1 MiB
constexpr size_t kQuotedLine = 80;            // a bad line is quoted up to this many bytes

// A line as an error message quotes it: cut short when it is long.
std::string Excerpt(std::string_view line) {
    if (line.size() <= kQuotedLine) return std::string(line);
    // The line is longer than 80 bytes here, so line[80] exists. If it is a UTF-8 continuation
    // byte, the cut moves back to the character's first byte: a three-byte character at bytes 79
    // to 81 is left out whole and 79 bytes are quoted.
    size_t cut = kQuotedLine;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return std::string(line.substr(0, cut)) + "... (" + std::to_string(line.size()) + " bytes)";
}

std::string Trim(std::string_view s) {
    // The carriage return counts as blank because Load opens the file in binary mode, where
    // Windows line endings arrive unchanged.
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

std::string Quoted(std::string_view s) {
    std::string out = "\"";
    // Escaping line breaks and quotes keeps each text on one line of the failure report, with its
    // ends visible.
    for (char c : s) {
        if (c == '\n') out += "\\n";
        else if (c == '"') out += "\\\"";
        else out += c;
    }
    return out + "\"";
}

// [SECTION] Reading a script --------------------------------------------------------------------------------

// The line without its comment: '#' at the start or after a space or tab, outside double quotes.
std::string_view WithoutComment(std::string_view line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        // The blank before '#' is what makes it a comment: "click A#1" keeps its whole text,
        // "click A #1" is cut to "click A ". A text that needs " #" goes in double quotes.
        if (line[i] == '#' && !quoted && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
            return line.substr(0, i);
    }
    return line;
}

std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> out;
    std::istringstream in{std::string(s)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool Number(const std::string& word, double& out) {
    std::string_view s = word;
    // std::from_chars takes a minus sign but no plus, so one plus is dropped here to let "clock
    // +60" through. A second plus is refused.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word has to be used up, so "5s" is refused rather than read as 5. from_chars also
    // accepts "inf" and "nan", which the last test turns away before they can reach a frame count
    // or a clock sum.
    return ec == std::errc{} && end == s.data() + s.size() && std::isfinite(out);
}

struct OpName {
    std::string_view name;
    ScriptDriver::Op op;
};
// A new step needs an entry here, a case in ParseArguments, a case in Run and its name in the
// unknown-step message in Parse, which is written out by hand.
constexpr OpName kOps[] = {
    {"click", ScriptDriver::Op::Click},           {"drag", ScriptDriver::Op::Drag},
    {"key", ScriptDriver::Op::Key},               {"wait", ScriptDriver::Op::Wait},
    {"expect", ScriptDriver::Op::Expect},         {"expect-not", ScriptDriver::Op::ExpectNot},
    {"screenshot", ScriptDriver::Op::Screenshot}, {"clock", ScriptDriver::Op::Clock},
    {"restart", ScriptDriver::Op::Restart},       {"quit", ScriptDriver::Op::Quit},
};

// Fills `step` from the words after the step's name; returns why it cannot, or nothing.
std::string ParseArguments(ScriptDriver::Step& step, std::string_view name, std::string_view rest) {
    using Op = ScriptDriver::Op;
    const std::string usage = std::string(name);
    // Steps that take a text are finished in this first switch, from the rest of the line as it
    // stands, so the spaces inside a text survive. The others go on to be split into words.
    switch (step.op) {
        case Op::Click:
        case Op::Expect:
        case Op::ExpectNot:
        case Op::Screenshot: {
            std::string text = Trim(rest);
            if (!text.empty() && text.front() == '"') {
                // The length test catches a lone quote, which would otherwise count as both the
                // opening and the closing one.
                if (text.size() < 2 || text.back() != '"') return "a text in quotes needs its closing quote";
                text = text.substr(1, text.size() - 2);
            }
            // This refuses an empty pair of quotes too. An empty text is contained in every text,
            // so an expect with one would pass on any screen that shows a text at all.
            if (text.empty()) return usage + (step.op == Op::Screenshot ? " needs a file name" : " needs a text");
            step.text = std::move(text);
            return {};
        }
        case Op::Restart:
        case Op::Quit:
            if (!Trim(rest).empty()) return usage + " takes nothing after it";
            return {};
        default:
            break;
    }
    const std::vector<std::string> words = Words(rest);
    std::vector<double> numbers;
    // The first word of a key step is the key's name, so its numbers start at the second word.
    size_t firstNumber = step.op == Op::Key ? 1 : 0;
    for (size_t i = firstNumber; i < words.size(); ++i) {
        double v = 0.0;
        if (!Number(words[i], v)) return "bad number '" + words[i] + "'";
        numbers.push_back(v);
    }
    switch (step.op) {
        case Op::Drag:
            if (numbers.size() != 5) return "drag takes X Y DX DY SECONDS";
            step.x = static_cast<float>(numbers[0]);
            step.y = static_cast<float>(numbers[1]);
            step.dx = static_cast<float>(numbers[2]);
            step.dy = static_cast<float>(numbers[3]);
            step.seconds = numbers[4];
            if (step.seconds < 0.0) return "a drag cannot last less than 0 seconds";
            return {};
        case Op::Key:
            if (words.empty() || words.size() > 2) return "key takes a key name and, to hold it, SECONDS";
            step.scancode = ScriptDriver::ScancodeOf(words[0]);
            // Zero is SDL's unknown scancode, which ScancodeOf gives back for a name that SDL does
            // not have.
            if (step.scancode == 0) return "unknown key '" + words[0] + "'";
            step.seconds = numbers.empty() ? 0.0 : numbers[0];
            if (step.seconds < 0.0) return "a key cannot be held less than 0 seconds";
            return {};
        case Op::Wait:
            if (numbers.size() != 1) return "wait takes SECONDS";
            step.seconds = numbers[0];
            if (step.seconds < 0.0) return "wait cannot go back in time (clock -SECONDS moves the device clock)";
            return {};
        case Op::Clock:
            if (numbers.size() != 1) return "clock takes +SECONDS or -SECONDS";
            // Negative values are allowed here, unlike in the other timed steps. The limits are
            // left to Parse, since they depend on the clock steps before this one.
            step.seconds = numbers[0];
            return {};
        default:
            return "unhandled step";
    }
}

// [SECTION] What the screen shows ---------------------------------------------------------------------------

struct Area {
    // Edges rather than a width and height, so that a cut is a plain maximum and minimum. An area
    // 0 to 100 wide cut with a rectangle from 120 to 170 becomes x0 = 120, x1 = 100, which HasArea
    // rejects. Further cuts cannot revive it, because x0 only grows and x1 only shrinks.
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    bool HasArea() const { return x1 > x0 && y1 > y0; }
    Area Cut(const Rect& r) const {
        return {std::max(x0, r.x), std::max(y0, r.y), std::min(x1, r.x + r.width), std::min(y1, r.y + r.height)};
    }
};

std::string ShownText(const Text& t) {
    // Scripts name texts as the player reads them: markup is stripped where the text is rich and
    // drawn without the glyph atlas, and otherwise the raw string counts.
    return Trim(t.richText && !t.useGlyphAtlas ? RichText::StripTags(t.text) : t.text);
}

// The texts of a button: those on its object and below, not those of a button or canvas inside it.
void CollectLabels(const GameObject& obj, bool top, std::vector<std::string>& out) {
    if (!obj.activeInHierarchy() || obj.IsDestroyed()) return;
    // `top` exempts the object the search starts from: it carries the Button itself and would end
    // the search at once.
    if (!top && (obj.GetComponent<Button>() || obj.GetComponent<Canvas>())) return;
    for (Text* t : obj.GetComponents<Text>())
        if (t->enabled())
            if (std::string s = ShownText(*t); !s.empty()) out.push_back(std::move(s));
    for (Transform* k : obj.transform().children()) CollectLabels(*k->gameObject(), false, out);
}

ScriptDriver::ShownButton DescribeButton(Button& button, const Rect& canvasRect) {
    ScriptDriver::ShownButton b;
    GameObject* obj = button.gameObject();
    b.button = &button;
    b.name = obj->name;
    CollectLabels(*obj, true, b.labels);
    b.interactable = button.IsInteractable();
    b.centerX = canvasRect.x + canvasRect.width * 0.5f;
    b.centerY = canvasRect.y + canvasRect.height * 0.5f;
    // Where a press at the centre would go, as the EventSystem decides it.
    if (Graphic* hit = Canvas::RaycastAll({b.centerX, b.centerY})) {
        GameObject* at = hit->gameObject();
        GameObject* down = EventSystem::FindHandler<IPointerDownHandler>(at);
        GameObject* click = EventSystem::FindHandler<IPointerClickHandler>(at);
        // The graphic under the centre may belong to another object, such as a label inside the
        // button, so the handlers it leads to are compared and not the graphic itself. The click
        // has to go to this button, and the press to this button or to nobody.
        b.reachable = click == obj && (down == nullptr || down == obj);
        // Set only when something was hit. With no graphic at the centre the name stays empty, and
        // Describe and FindButton word that case differently.
        if (!b.reachable) b.coveredBy = at->name;
    }
    return b;
}

void Walk(const GameObject& obj, const Rect& parentRect, const UiFrame& parentFrame, Area clip, float alpha,
          bool root, ScriptDriver::Shown& out) {
    // The same tree walk as the canvas's drawing: a canvas below another is drawn as a root of its own.
    if (!obj.activeInHierarchy() || obj.IsDestroyed()) return;
    // Going into the inner canvas from here as well would list its buttons twice, and FindButton
    // would then refuse their names as ambiguous.
    if (!root && obj.GetComponent<Canvas>()) return;
    // An object without a RectTransform passes its parent's rectangle and frame on unchanged.
    Rect r = parentRect;
    UiFrame f = parentFrame;
    if (const RectTransform* rt = obj.GetComponent<RectTransform>()) rt->Compute(parentRect, parentFrame, r, f);
    // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. Alpha and clip are passed by value, so
    // what a branch does to them never reaches its siblings.
    for (CanvasGroup* g : obj.GetComponents<CanvasGroup>())
        if (g->enabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    // Each factor is at most 1, so nothing further down can become visible again and the whole
    // branch can be left out.
    if (alpha <= 0.0f) return;
    const Rect canvasRect = f.Apply(r);
    // An object outside the clip adds nothing itself, but its children are still walked below,
    // because a child may lie outside its parent's rectangle.
    if (clip.Cut(canvasRect).HasArea()) {
        for (Text* t : obj.GetComponents<Text>())
            if (t->enabled() && t->color.a * alpha > 0.0f)
                if (std::string s = ShownText(*t); !s.empty()) out.texts.push_back(std::move(s));
        Button* button = obj.GetComponent<Button>();
        const auto graphics = obj.GetComponents<Graphic>();
        // A button with no enabled graphic on its own object is left out, even if its children
        // draw something.
        const bool drawn = std::any_of(graphics.begin(), graphics.end(), [](Graphic* g) { return g->enabled(); });
        if (button && drawn) out.buttons.push_back(DescribeButton(*button, canvasRect));
    }
    if (const Mask* mask = obj.GetComponent<Mask>(); mask && mask->enabled()) {
        // The clip is narrowed only after the object's own texts and button were collected: a mask
        // limits what is below it, while its own object answers to the clip from above.
        clip = clip.Cut(canvasRect);
        if (!clip.HasArea()) return;
    }
    for (Transform* k : obj.transform().children()) Walk(*k->gameObject(), r, f, clip, alpha, false, out);
}

bool Names(const ScriptDriver::ShownButton& b, const std::string& text) {
    // The whole name or label has to match, whereas Expect accepts part of a text: "click Start"
    // does not find a button labelled "Start run".
    return b.name == text || std::find(b.labels.begin(), b.labels.end(), text) != b.labels.end();
}

}  // namespace

bool ScriptDriver::Load(const std::string& path, std::ostream& err) {
    path_ = path;
    // A folder, a device or a pipe is no script (a folder reads as empty, /dev/zero never ends).
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A missing path gets past this test and is reported by the failed open below.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        err << "arrowstorm: the script " << path << " is not a file\n";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "arrowstorm: the script " << path << " cannot be read\n";
        return false;
    }
    // One byte more than the limit is asked for: if it arrives, the file is too long, and no more
    // than 1 MiB and one byte is read to find that out.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        err << "arrowstorm: the script " << path << " is longer than " << kMaxScriptBytes << " bytes\n";
        return false;
    }
    // Only bad() is tested, since fail() is set by every script shorter than the buffer, when the
    // read meets the end of the file.
    if (in.bad()) {
        err << "arrowstorm: the script " << path << " cannot be read\n";
        return false;
    }
    std::string error;
    if (!Parse(text, error)) {
        err << "arrowstorm: script " << path << ", " << error << "\n";
        return false;
    }
    return true;
}

bool ScriptDriver::Parse(std::string_view script, std::string& error) {
    // Each failure below empties the list again, so a script with one bad line leaves no steps to
    // play. An empty script is valid and has none.
    steps_.clear();
    int lineNumber = 0;
    size_t at = 0;
    double clockShift = 0.0;  // the device clock's move after each clock step, in order
    // The start of a line may equal the size: after a final line break one empty line is read and
    // skipped. A last line without a break ends at the size, which puts the next start past it and
    // ends the loop.
    while (at <= script.size()) {
        const size_t end = std::min(script.find('\n', at), script.size());
        const std::string_view raw = script.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        // Measured on the raw line, so a long comment counts as well.
        if (raw.size() > kMaxLineBytes) {
            error = "line " + std::to_string(lineNumber) + ": longer than " + std::to_string(kMaxLineBytes) +
                    " bytes: " + Excerpt(raw);
            steps_.clear();
            return false;
        }
        const std::string line = Trim(WithoutComment(raw));
        if (line.empty()) continue;
        const size_t space = line.find_first_of(" \t");
        // For a step that is a single word, such as "quit", no blank is found and substr takes the
        // whole line.
        const std::string name = line.substr(0, space);
        const std::string_view rest =
            space == std::string::npos ? std::string_view{} : std::string_view(line).substr(space);
        const auto known =
            std::find_if(std::begin(kOps), std::end(kOps), [&](const OpName& o) { return o.name == name; });
        if (known == std::end(kOps)) {
            error = "line " + std::to_string(lineNumber) + ": unknown step '" + name +
                    "' (steps: click, drag, key, wait, expect, expect-not, screenshot, clock, restart, quit)";
            steps_.clear();
            return false;
        }
        Step step;
        step.op = known->op;
        step.line = lineNumber;
        step.source = line;
        std::string why = ParseArguments(step, name, rest);
        if (why.empty() && step.op == Op::Clock) {
            clockShift += step.seconds;
            // Both limits apply, one to the single move and one to the sum so far, whichever way
            // it points. Three moves of +1e9 seconds pass (3e9), a fourth would make 4e9 and is
            // refused, since 100 years are about 3.156e9 seconds. A move back in between makes
            // room again.
            if (std::abs(step.seconds) > kMaxSeconds)
                why = "a clock move goes up to 1e9 seconds (about 31 years)";
            else if (std::abs(clockShift) > kMaxClockShift)
                why = "the clock moves up to 100 years in all";
        } else if (why.empty() && step.seconds > kMaxStepSeconds) {
            // The limit keeps the frame counts in Drag and Key finite and small: a day at 60
            // frames a second is 5,184,000 frames.
            why = "a step lasts up to 86400 seconds (a day)";
        }
        if (!why.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + why + ": " + Excerpt(line);
            steps_.clear();
            return false;
        }
        steps_.push_back(std::move(step));
    }
    return true;
}

int ScriptDriver::ScancodeOf(std::string_view name) {
    std::string lower(name);
    // Lower case is for the comparisons below. The lambda takes an unsigned char because
    // std::tolower is undefined for negative values, which bytes of UTF-8 text can be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "esc") lower = "escape";
    if (lower == "enter") lower = "return";
    // SDL's own name for this key, "AC Back", has a space in it, and a key step reads its name as
    // one word.
    if (lower == "back") return SDL_SCANCODE_AC_BACK;
    return static_cast<int>(SDL_GetScancodeFromName(lower.c_str()));
}

ScriptDriver::Shown ScriptDriver::CollectShown() {
    Shown out;
    // The canvas size is the first clip, so objects wholly off the screen are not listed.
    const Area screen{0.0f, 0.0f, static_cast<float>(Renderer::kCanvasWidth),
                      static_cast<float>(Renderer::kCanvasHeight)};
    for (Canvas* canvas : Canvas::All()) {
        Rect r;
        UiFrame f;
        RectTransform::Resolve(nullptr, r, f);
        Walk(*canvas->gameObject(), r, f, screen, 1.0f, true, out);
    }
    return out;
}

std::string ScriptDriver::Describe(const Shown& shown) {
    std::ostringstream out;
    out << "  visible texts (" << shown.texts.size() << "):\n";
    for (const std::string& t : shown.texts) out << "    " << Quoted(t) << "\n";
    out << "  buttons (" << shown.buttons.size() << "), labels then object name:\n";
    for (const ShownButton& b : shown.buttons) {
        out << "    [";
        for (size_t i = 0; i < b.labels.size(); ++i) out << (i ? " / " : "") << Quoted(b.labels[i]);
        out << "] " << b.name;
        if (!b.interactable) out << " (not interactable)";
        if (!b.reachable)
            out << (b.coveredBy.empty() ? " (a press misses it)" : " (covered by " + b.coveredBy + ")");
        out << "\n";
    }
    return out.str();
}

// [SECTION] Playing the steps -------------------------------------------------------------------------------

int ScriptDriver::Run(const Host& host, std::ostream& err) {
    // The callback is optional. Without it the game counts as never having quit.
    auto quit = [&] { return host.quitRequested && host.quitRequested(); };
    // The script's first step would otherwise look at a screen whose components have not started
    // yet.
    host.frame({});  // the first screen's components start
    for (const Step& step : steps_) {
        std::string why;
        // Expecting or clicking makes no sense on a game that has ended, so the step fails with
        // that reason instead of a misleading one about a missing button. In GameApp a restart
        // goes through Shutdown, which clears the quit request, so later steps can play again.
        if (quit() && step.op != Op::Restart && step.op != Op::Quit) {
            why = "the game has quit (its own quit), so only restart or quit can follow";
        } else {
            switch (step.op) {
                case Op::Click: why = Click(host, step); break;
                case Op::Drag: why = Drag(host, step); break;
                case Op::Key: why = Key(host, step); break;
                case Op::Wait: why = Wait(host, step); break;
                case Op::Expect: why = Expect(step, true); break;
                case Op::ExpectNot: why = Expect(step, false); break;
                case Op::Screenshot:
                    if (!host.screenshot || !host.screenshot(step.text))
                        why = "the screenshot could not be written to " + step.text;
                    break;
                case Op::Clock:
                    Device::ShiftClock(std::llround(step.seconds * static_cast<double>(Device::kTicksPerSecond)));
                    // One frame lets the game act on the moved clock before the next step looks at
                    // the screen.
                    host.frame({});
                    break;
                case Op::Restart:
                    if (!host.restart || !host.restart()) {
                        why = "the game could not start again";
                        break;
                    }
                    host.frame({});
                    break;
                case Op::Quit:
                    // Ends the script with success at once; steps written after it are not played.
                    return 0;
            }
        }
        if (!why.empty()) {
            err << "arrowstorm: script " << path_ << ", line " << step.line << ": " << step.source << "\n"
                << "  failed: " << why << "\n";
            // The list of what is on the screen is for finding the wrong or missing name. It is
            // left out once the game has quit.
            if (!quit()) err << Describe(CollectShown());
            return 3;
        }
    }
    return 0;
}

std::string ScriptDriver::FindButton(const std::string& text, ShownButton& found) {
    const Shown shown = CollectShown();
    // Three ever narrower lists, so that the message names the first test that nothing passed.
    // They point into `shown` and are valid only within this call, which is why the match is
    // copied out.
    std::vector<const ShownButton*> named, usable, reachable;
    for (const ShownButton& b : shown.buttons)
        if (Names(b, text)) named.push_back(&b);
    for (const ShownButton* b : named)
        if (b->interactable) usable.push_back(b);
    for (const ShownButton* b : usable)
        if (b->reachable) reachable.push_back(b);
    const std::string what = Quoted(text);
    if (named.empty()) return "no visible button is labelled or named " + what;
    if (usable.empty()) return "the button " + what + " is not interactable";
    if (reachable.empty())
        return "the button " + what + (usable[0]->coveredBy.empty() ? " cannot be pressed at its centre"
                                                                    : " is covered by " + usable[0]->coveredBy);
    // Two equal labels are fine while only one can be pressed, as when a dialog covers the other.
    // With two or more pressable ones the step fails rather than pick one by tree order.
    if (reachable.size() > 1)
        return std::to_string(reachable.size()) + " visible, interactable buttons are labelled or named " + what;
    found = *reachable[0];
    return {};
}

std::string ScriptDriver::Click(const Host& host, const Step& step) {
    ShownButton target;
    if (std::string why = FindButton(step.text, target); !why.empty()) return why;
    // A player waits for a button that is still moving (a dialog popping in) to stand still before tapping it.
    Ref<Button> button(target.button);
    auto rectOf = [&button] {
        const RectTransform* rt = button ? button->GetComponent<RectTransform>() : nullptr;
        return rt ? rt->CanvasRect() : Rect{};
    };
    Rect last = rectOf();
    // Each pass plays one frame and compares the rectangle with the one before it. A button at
    // rest costs a single frame; one that keeps moving is pressed anyway after about 60 frames at
    // 1/60 s each.
    for (double waited = 0.0; waited < kSettleSeconds; waited += host.frameSeconds) {
        host.frame({});
        const Rect now = rectOf();
        const bool still = std::abs(now.x - last.x) < 0.5f && std::abs(now.y - last.y) < 0.5f &&
                           std::abs(now.width - last.width) < 0.5f && std::abs(now.height - last.height) < 0.5f;
        if (!button || still) break;
        last = now;
    }
    // Looked up again because the frames just played may have moved, covered, disabled or replaced
    // the button. The press needs the centre as it is now.
    if (std::string why = FindButton(step.text, target); !why.empty()) return why;

    const Vector2 at{target.centerX, target.centerY};
    button = target.button;
    bool clicked = false;
    // The listener shows whether the press really became a click. It writes to a local variable,
    // so it has to be off the button before this method returns.
    const EventToken token = button->onClick.Add([&clicked] { clicked = true; });
    // Press and release go into separate frames, so the game sees the finger down for one whole
    // frame before it lifts.
    host.frame([at] { Input::SimulatePointerDown(at, kPointer); });
    host.frame([at] { Input::SimulatePointerUp(at, kPointer); });
    if (button) button->onClick.Remove(token);
    // Expect plays no frame of its own, so this one gives the click's effects time to appear.
    host.frame({});
    if (!clicked) return "the press at its centre did not click it";
    return {};
}

std::string ScriptDriver::Drag(const Host& host, const Step& step) {
    const Vector2 from{step.x, step.y};
    const Vector2 to{step.x + step.dx, step.y + step.dy};
    // At 1/60 s a frame, half a second makes 30 moves, besides one frame for the press and one for
    // the release. The minimum of 1 means that even a drag of 0 seconds moves to its end.
    const int64_t frames = std::max<int64_t>(1, std::llround(step.seconds / host.frameSeconds));
    host.frame([from] { Input::SimulatePointerDown(from, kPointer); });
    for (int64_t i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        // Taken from the start point each time rather than added up, so rounding does not build
        // up. On the last move t is 1 and the finger is at the end before it is lifted.
        const Vector2 p = from + (to - from) * t;
        host.frame([p] { Input::SimulatePointerMove(p, kPointer); });
    }
    host.frame([to] { Input::SimulatePointerUp(to, kPointer); });
    return {};
}

std::string ScriptDriver::Key(const Host& host, const Step& step) {
    const int sc = step.scancode;
    host.frame([sc] { Input::SimulateKey(sc, true); });
    // These frames come between press and release: with 0 seconds the key goes down in one frame
    // and up in the next, with half a second there are 30 frames between them.
    const int64_t held = std::llround(step.seconds / host.frameSeconds);
    for (int64_t i = 0; i < held; ++i) host.frame({});
    host.frame([sc] { Input::SimulateKey(sc, false); });
    return {};
}

std::string ScriptDriver::Wait(const Host& host, const Step& step) {
    // Game time; while the game is stopped (time scale 0: a panel open) real time counts instead, so a wait
    // always ends.
    double passed = 0.0;
    // Sixty frames of 1/60 s can add up to slightly less than 1, and without the slack a wait of
    // one second would play a 61st. A wait of 0 plays no frame.
    while (passed < step.seconds - kTimeSlack) {
        host.frame({});
        // Game time is scaled, so at a time scale of 0.5 a wait of one second takes about 120
        // frames of 1/60 s.
        passed += Time::timeScale() > 0.0f ? Time::deltaTime() : Time::unscaledDeltaTime();
        if (host.quitRequested && host.quitRequested()) break;  // the next step says so
    }
    return {};
}

std::string ScriptDriver::Expect(const Step& step, bool present) {
    // The screen is looked at once, with no retry, so a script puts a wait before an expect whose
    // text takes time to appear. Each text object is searched on its own: a phrase split over two
    // of them is not found.
    const Shown shown = CollectShown();
    const auto hit = std::find_if(shown.texts.begin(), shown.texts.end(),
                                  [&](const std::string& t) { return t.find(step.text) != std::string::npos; });
    if (present && hit == shown.texts.end()) return "no visible text contains " + Quoted(step.text);
    if (!present && hit != shown.texts.end())
        return "a visible text contains " + Quoted(step.text) + ": " + Quoted(*hit);
    return {};
}
