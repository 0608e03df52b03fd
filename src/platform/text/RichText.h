#pragma once
// Rich text without SDL: the markup the game's texts use, parsed into styled runs, and the layout of those
// runs into lines (wrapping, tab stops, alignment) against any measuring interface. Fonts, surfaces and
// textures live in Font/TextRenderer; everything here is plain data, so it is tested without a window.
//
// Markup: <color=#rrggbb> <color=#rrggbbaa> <color=NAME> (white, black, red, green, blue, yellow, orange,
// grey/gray, cyan, magenta; quotes around the value are allowed), <size=N> in canvas pixels, <b>, and the
// closing tags </color> </size> </b>. Tags nest; each closing tag ends the newest open tag of its kind. A tag
// that is not understood (unknown name, bad value, a closing tag with nothing open) stays in the text as it
// was written, so a typo shows on screen instead of silently eating words.

#include "core/MathTypes.h"

#include <string>
#include <string_view>
#include <vector>

// The look of a run of characters.
struct TextStyle {
    Color color = Color::white();
    float size = 36.0f;  // canvas pixels (the font's em height)
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

// A stretch of text in one style. `text` is UTF-8 and may hold '\n' and '\t'.
struct TextRun {
    std::string text;
    TextStyle style;
};

// Where text sits in its box: horizontal 0 left, 1 centre, 2 right; vertical 0 top, 1 middle, 2 bottom.
enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                       LowerCenter, LowerRight };

// Measures text for the layout. Implemented over SDL_ttf by Font, and by fixed-advance fakes in tests.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Advance width in pixels of one line of UTF-8 text (no '\n' or '\t') in the given face.
    virtual float Width(std::string_view utf8, float size, bool bold) const = 0;
    // Pixels from the top of a line box to the baseline.
    virtual float Ascent(float size, bool bold) const = 0;
    // Height of one line box (the font's line skip) in pixels.
    virtual float LineHeight(float size, bool bold) const = 0;
};

struct TextLayoutOptions {
    float boxWidth = 0.0f;    // alignment box in pixels; 0 with wrap off means "as wide as the text"
    float boxHeight = 0.0f;   // for vertical alignment and best fit
    bool wrap = true;         // break lines that do not fit boxWidth (needs boxWidth > 0)
    TextAlign align = TextAlign::UpperLeft;
    float tabWidth = 0.0f;    // tab stops every tabWidth pixels from the line start; 0 = 4 spaces' width
    float lineSpacing = 1.0f; // multiplies every line's height
    // Best fit: when the text does not fit the box, every size is scaled down (keeping the proportions of
    // <size> tags) until it does, but the base size never goes below minSize.
    bool bestFit = false;
    float minSize = 10.0f;
    // The smallest size that can still be read (0: none). No run is laid out smaller, best fit stops there,
    // and a best-fit text that still does not fit its box is shortened: cut where it would leave the box,
    // ending with "…".
    float readableSize = 0.0f;
};

// One piece of a laid-out line: text in one style with no tabs or breaks, at a position in the box.
struct TextPiece {
    std::string text;
    TextStyle style;
    float x = 0.0f;         // left edge, pixels from the box's left
    float width = 0.0f;
    float baselineY = 0.0f; // baseline, pixels from the box's top
    float ascent = 0.0f;    // the piece's own ascent (its glyph box starts at baselineY - ascent)
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float x = 0.0f;       // alignment offset of the line start
    float y = 0.0f;       // top of the line box
    float width = 0.0f;   // without trailing spaces
    float height = 0.0f;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // sum of line heights
    float scale = 1.0f;   // best-fit factor applied to every size (1 when it fitted as it was)
    // Bounds of the ink boxes relative to the box's top-left (x may be negative when centred text overflows).
    float left = 0.0f, top = 0.0f;
};

class RichText {
public:
    // Splits `markup` into runs; text outside any tag gets `base`. Adjacent runs of equal style are merged;
    // empty runs are dropped. With `richText` false the whole string is one run, tags and all.
    static std::vector<TextRun> Parse(std::string_view markup, const TextStyle& base, bool richText = true);
    // The visible characters only (tags removed, unknown tags kept as Parse keeps them).
    static std::string StripTags(std::string_view markup);
    // A named colour of the markup (lower case); false for names it does not know.
    static bool NamedColor(std::string_view name, Color& out);

    // Lays `runs` out into lines. Scripts that space their words (Latin, Korean) break at spaces; Chinese and
    // Japanese, which do not, may break between any two characters; a word longer than the box is broken
    // between characters (syllables). Spaces at the end of a wrapped line do not count for its width or
    // alignment.
    static TextLayout Layout(const std::vector<TextRun>& runs, const TextMeasurer& measurer,
                             const TextLayoutOptions& options);

    // Decodes one UTF-8 code point at `i` and advances `i`; malformed bytes read as U+FFFD one byte at a time.
    static char32_t NextCodepoint(std::string_view s, size_t& i);
    // True for characters drawn full width (Hangul, CJK ideographs, kana, full width forms).
    static bool IsWide(char32_t c);
    // True for characters of scripts written without spaces between words, so a line may break before and
    // after each of them (CJK ideographs, kana, CJK punctuation, full width forms; not Hangul, which Korean
    // spaces into words).
    static bool BreaksAnywhere(char32_t c);
};
