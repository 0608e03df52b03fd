/*
 * Converts markup text into styled runs and arranges those runs into positioned lines, touching no
 * font or texture directly. Parsing walks the string once, keeping open tags on a stack and
 * flushing the collected text whenever a tag takes effect. Layout cuts the runs into words,
 * spaces, tabs and newlines, flows them into lines through the caller's measurer, then aligns the
 * result in the box. With best fit on, that flow is repeated at different scales, and on shortened
 * text if needed, until the outcome fits. All working state lives in locals, so calls share
 * nothing. Words and lines refer to text by run index and byte range, so the runs must outlive
 * them unchanged.
 */
#include "text/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {

// The casts to unsigned char matter because std::tolower is undefined for negative values, which
// UTF-8 bytes become where char is signed.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ')) s.remove_suffix(1);
    return s;
}

// Spaces are trimmed outside the quotes only, so those inside survive. Quotes come off only as a
// matching pair, and a lone quote character stays. The result is a view into the caller's text.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && ((s.front() == '"' && s.back() == '"') || (s.front() == '\'' && s.back() == '\'')))
        s = s.substr(1, s.size() - 2);
    return s;
}

// Sizes past this are a data error (a missing digit separator, a stray zero) and would ask the font library
// for enormous glyphs, so such a tag is shown as text instead.
constexpr float kMaxTagSize = 1000.0f;

// The whole value must be a number: "24px" gives 24, but "24 px" fails because the space left
// after removing "px" stops the parse early. `out` is written only on success.
bool ParseSize(std::string_view v, float& out) {
    v = Unquote(v);
    if (v.size() > 2 && EqualsNoCase(v.substr(v.size() - 2), "px")) v.remove_suffix(2);
    if (v.empty()) return false;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (ec != std::errc() || end != v.data() + v.size()) return false;
    // The negated comparison also rejects NaN, which from_chars can produce from text and which
    // would pass a plain `value <= 0` test. Infinity is caught by the upper limit.
    if (!(value > 0.0f) || value > kMaxTagSize) return false;
    out = value;
    return true;
}

// Each kind of tag has its own stack, so tags may close out of order: in "<b><size=40></b>" the
// size stays in force after the bold ends.
struct StyleStack {
    TextStyle base;
    std::vector<Color> colors;
    std::vector<float> sizes;
    // A count rather than a flag, so with two <b> open the first </b> leaves the text bold.
    int bold = 0;
    TextStyle Current() const {
        TextStyle s = base;
        if (!colors.empty()) s.color = colors.back();
        if (!sizes.empty()) s.size = sizes.back();
        // Bold is only ever switched on here; a base style that is already bold stays so whatever
        // the tags say.
        if (bold > 0) s.bold = true;
        return s;
    }
};

// Tries to apply the tag body (the text between '<' and '>'); false leaves the stack untouched.
bool ApplyTag(std::string_view body, StyleStack& st) {
    if (body.empty()) return false;
    if (body.front() == '/') {
        const std::string_view name = body.substr(1);
        // A closing tag with nothing of its kind open falls through to the final false, which
        // makes Parse keep it as text.
        if (EqualsNoCase(name, "color") && !st.colors.empty()) {
            st.colors.pop_back();
            return true;
        }
        if (EqualsNoCase(name, "size") && !st.sizes.empty()) {
            st.sizes.pop_back();
            return true;
        }
        if (EqualsNoCase(name, "b") && st.bold > 0) {
            --st.bold;
            return true;
        }
        return false;
    }
    // The first '=' separates name from value. Without one, eq is npos and the name below is the
    // whole body. A form such as "<b=1>" matches no branch and is refused.
    const size_t eq = body.find('=');
    // Names are taken exactly: "a < b > c" is a comparison, not a bold tag.
    const std::string_view name = body.substr(0, eq);
    if (eq == std::string_view::npos) {
        if (EqualsNoCase(name, "b")) {
            ++st.bold;
            return true;
        }
        return false;
    }
    const std::string_view value = Unquote(body.substr(eq + 1));
    if (EqualsNoCase(name, "color")) {
        Color c;
        // A leading '#' selects the hex parser and anything else is looked up by name. The colour
        // is pushed only after it has been read successfully, which keeps the stack unchanged on
        // failure.
        const bool ok = (!value.empty() && value.front() == '#') ? Color::TryParseHex(value, c)
                                                                 : RichText::NamedColor(value, c);
        if (!ok) return false;
        st.colors.push_back(c);
        return true;
    }
    if (EqualsNoCase(name, "size")) {
        float size = 0.0f;
        if (!ParseSize(value, size)) return false;
        st.sizes.push_back(size);
        return true;
    }
    return false;
}

// Flushes the collected text and leaves `text` empty for the next stretch. Joining equal
// neighbours means "a<b></b>b" ends as one run "ab", since the empty bold stretch adds nothing.
void PushRun(std::vector<TextRun>& runs, std::string& text, const TextStyle& style) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().style == style)
        runs.back().text += text;
    else
        runs.push_back({text, style});
    text.clear();
}

// --- Layout ------------------------------------------------------------------------------------------------

enum class TokenKind { Word, Space, Tab, Newline };

// A slice of one run.
struct Span {
    // An index, not a pointer, so a span has meaning only with the run vector it was made from.
    int run;
    size_t begin, end;  // bytes in runs[run].text
};

struct Token {
    TokenKind kind;
    std::vector<Span> spans;  // a word may cross runs ("<color=red>12</color>%" is one word)
    float width = 0.0f;
};

struct Cluster {
    int run;
    size_t begin, end;
    char32_t cp;
};

// Characters that must not start a line; BreakBetween and the splitting of long words both rely on
// this list.
bool IsClosingPunct(char32_t c) {
    switch (c) {
        case '.': case ',': case '!': case '?': case ')': case ']': case '}': case '%': case ':': case ';':
        case U'\u3001': case U'\u3002': case U'\u300D': case U'\u300F': case U'\uFF09': case U'\uFF0C':
        case U'\uFF01': case U'\uFF1F': case U'\u2026':
            return true;
        default:
            return false;
    }
}
bool IsOpeningPunct(char32_t c) {
    switch (c) {
        case '(': case '[': case '{': case U'\u300C': case U'\u300E': case U'\uFF08':
            return true;
        default:
            return false;
    }
}

// The punctuation rules come first and override the script rule: an ideograph followed by U+3002
// stays with it, while an ideograph next to a Latin letter may be parted from it. Two Latin
// letters never break here.
bool BreakBetween(char32_t a, char32_t b) {
    if (IsClosingPunct(b) || IsOpeningPunct(a)) return false;
    return RichText::BreaksAnywhere(a) || RichText::BreaksAnywhere(b);
}

float SpanWidth(const std::vector<TextRun>& runs, const Span& s, const TextMeasurer& m, float scale) {
    const TextRun& r = runs[static_cast<size_t>(s.run)];
    return m.Width(std::string_view(r.text).substr(s.begin, s.end - s.begin), r.style.size * scale, r.style.bold);
}

// Spans are measured one by one, so kerning between them is not included. FinishLine measures
// merged text again and may get a slightly different width.
float SpansWidth(const std::vector<TextRun>& runs, const std::vector<Span>& spans, const TextMeasurer& m,
                 float scale) {
    float w = 0.0f;
    for (const Span& s : spans) w += SpanWidth(runs, s, m, scale);
    return w;
}

// Grows the last span when the bytes follow on directly. A skipped '\r' leaves a hole in the byte
// range, so the next character opens a new span and the '\r' never reaches a piece.
void AppendCluster(std::vector<Span>& spans, const Cluster& c) {
    if (!spans.empty() && spans.back().run == c.run && spans.back().end == c.begin)
        spans.back().end = c.end;
    else
        spans.push_back({c.run, c.begin, c.end});
}

// Code points of all runs are first gathered in one list, so that the break test can compare
// neighbours across a run boundary.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Cluster> clusters;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string_view t = runs[r].text;
        size_t i = 0;
        while (i < t.size()) {
            const size_t begin = i;
            const char32_t cp = RichText::NextCodepoint(t, i);
            if (cp == '\r') continue;  // CRLF from data files breaks once
            clusters.push_back({static_cast<int>(r), begin, i, cp});
        }
    }
    std::vector<Token> tokens;
    for (size_t i = 0; i < clusters.size(); ++i) {
        const Cluster& c = clusters[i];
        if (c.cp == '\n' || c.cp == '\t' || c.cp == ' ') {
            Token t{c.cp == '\n' ? TokenKind::Newline : c.cp == '\t' ? TokenKind::Tab : TokenKind::Space, {}, 0};
            t.spans.push_back({c.run, c.begin, c.end});
            tokens.push_back(std::move(t));
            continue;
        }
        // When the last token is a word, the previous cluster is its last character, so this pair
        // alone decides whether the word goes on. Each space, tab or newline is a token by itself
        // and ends the word.
        const bool continues = !tokens.empty() && tokens.back().kind == TokenKind::Word && i > 0 &&
                               !BreakBetween(clusters[i - 1].cp, c.cp);
        if (!continues) tokens.push_back({TokenKind::Word, {}, 0});
        AppendCluster(tokens.back().spans, c);
    }
    return tokens;
}

// A placed item of a line under construction.
struct Item {
    std::vector<Span> spans;
    // The x found while flowing. FinishLine uses it for the first item and after tabs; elsewhere
    // it continues from the measured end of the previous piece.
    float x;
    bool space;
    bool afterGap = false;  // starts at a tab stop, not where the previous item ended
};

struct LineBuild {
    std::vector<Item> items;
    float fallbackHeight = 0.0f;  // an empty line's height (the style where it was broken)
    float fallbackAscent = 0.0f;
};

// Turns the collected items into pieces and empties the item list for the next line. Positions are
// still relative to the line; LayoutAt adds the line's offset once all lines are known.
TextLine FinishLine(const std::vector<TextRun>& runs, LineBuild& lb, const TextMeasurer& m, float scale,
                    float lineSpacing) {
    while (!lb.items.empty() && lb.items.back().space) lb.items.pop_back();
    TextLine line;
    float ascent = 0.0f, height = 0.0f;
    // Merge items that continue each other in the same run (a word, then its space, then the next word)
    // into one piece: one texture and the font's own kerning across the whole stretch.
    float x = 0.0f;
    for (const Item& item : lb.items) {
        bool gap = item.afterGap || line.pieces.empty();
        if (gap) x = item.x;
        for (const Span& s : item.spans) {
            const TextRun& r = runs[static_cast<size_t>(s.run)];
            TextPiece* last = line.pieces.empty() ? nullptr : &line.pieces.back();
            TextStyle scaled = r.style;
            scaled.size *= scale;
            // Styles are compared, not run indices, so neighbouring runs that became equal when
            // their sizes were raised to the readable minimum also merge.
            const bool joins = last && !gap && last->style == scaled;
            gap = false;
            if (joins) {
                last->text.append(r.text, s.begin, s.end - s.begin);
                // The joined text is measured as a whole, since kerning and rounding can make it
                // differ from the sum of its parts, and the next piece must start at its real end.
                last->width = m.Width(last->text, r.style.size * scale, r.style.bold);
                x = last->x + last->width;
            } else {
                TextPiece p;
                p.text.assign(r.text, s.begin, s.end - s.begin);
                p.style = scaled;
                p.x = x;
                p.width = m.Width(p.text, p.style.size, p.style.bold);
                x += p.width;
                line.pieces.push_back(std::move(p));
            }
            ascent = std::max(ascent, m.Ascent(r.style.size * scale, r.style.bold));
            height = std::max(height, m.LineHeight(r.style.size * scale, r.style.bold));
        }
    }
    if (line.pieces.empty()) {
        ascent = lb.fallbackAscent;
        height = lb.fallbackHeight;
    }
    // All pieces share the baseline of the tallest ascent: with ascents 20 and 30 both sit at 30,
    // and the smaller piece's glyph box starts at 10.
    for (TextPiece& p : line.pieces) {
        p.baselineY = ascent;
        p.ascent = m.Ascent(p.style.size, p.style.bold);
        line.width = std::max(line.width, p.x + p.width);
    }
    // Spacing stretches only the distance to the next line; the baseline inside this one does not
    // move.
    line.height = height * lineSpacing;
    lb.items.clear();
    return line;
}

// Performs one complete layout at a fixed scale. The tokens must come from these same runs. They
// carry no scale, so one token list serves many calls.
TextLayout LayoutAt(const std::vector<TextRun>& runs, const std::vector<Token>& tokens, const TextMeasurer& m,
                    const TextLayoutOptions& o, float scale) {
    TextLayout out;
    out.scale = scale;
    if (runs.empty()) return out;
    const bool wrap = o.wrap && o.boxWidth > 0.0f;
    const TextStyle& first = runs.front().style;
    // An explicit tab width shrinks with the scale, so columns keep their proportions to the text.
    // The default is measured in the first run's style for the whole text.
    const float tab = o.tabWidth > 0.0f ? o.tabWidth * scale : 4.0f * m.Width(" ", first.size * scale, first.bold);

    LineBuild lb;
    auto setFallback = [&](const TextStyle& s) {
        lb.fallbackHeight = m.LineHeight(s.size * scale, s.bold);
        lb.fallbackAscent = m.Ascent(s.size * scale, s.bold);
    };
    setFallback(first);
    float x = 0.0f;
    bool softStart = false;  // the line began with a wrap: leading spaces there are dropped
    bool gap = false;        // a tab moved x: the next item starts at a stop
    auto breakLine = [&](bool soft) {
        out.lines.push_back(FinishLine(runs, lb, m, scale, o.lineSpacing));
        x = 0.0f;
        softStart = soft;
        gap = false;
    };
    // Records an item at the current x without moving it; the caller adds the width afterwards.
    // Clearing gap means only the first item after a tab is pinned to the stop.
    auto place = [&](std::vector<Span> spans, bool space) {
        lb.items.push_back({std::move(spans), x, space, gap});
        gap = false;
    };

    for (const Token& t : tokens) {
        const TextStyle& style = runs[static_cast<size_t>(t.spans.front().run)].style;
        switch (t.kind) {
            case TokenKind::Newline:
                // A blank line takes its height from the newline's own style. The second call
                // below prepares the height of the next line in case that one stays empty too.
                if (lb.items.empty()) setFallback(style);
                breakLine(false);
                setFallback(style);
                break;
            // With stops every 40 pixels, x = 0 goes to 40 and x = 40 goes to 80. The small addend
            // makes an x a hair under 40 through rounding count as 40, instead of advancing almost
            // nothing.
            case TokenKind::Tab: {
                // A tab is a break opportunity and reads as empty space reaching the next stop.
                x = (std::floor(x / tab + 1e-4f) + 1.0f) * tab;
                gap = true;
                softStart = false;
                break;
            }
            case TokenKind::Space: {
                // Only spaces at the start of a wrapped line vanish; after a real newline or a tab
                // they are kept as indentation.
                if (softStart && lb.items.empty()) break;
                const float w = SpansWidth(runs, t.spans, m, scale);
                place(t.spans, true);
                // Spaces are not tested against the box. They may run past its edge, and the next
                // word then wraps while FinishLine drops them from the line's end.
                x += w;
                break;
            }
            case TokenKind::Word: {
                softStart = false;
                const float w = SpansWidth(runs, t.spans, m, scale);
                // Moves the word to a new line only if it fits there whole. In a box of 100 with x
                // = 60, a width of 50 wraps, but a width of 150 stays and is split from x = 60 on.
                // Requiring x > 0 avoids an empty line, and 0.01 absorbs float error.
                if (wrap && x + w > o.boxWidth + 0.01f && x > 0.0f && w <= o.boxWidth + 0.01f) {
                    breakLine(true);
                    setFallback(style);
                }
                if (wrap && x + w > o.boxWidth + 0.01f) {
                    // Longer than the whole box: break it between characters, at least one per line.
                    std::vector<Span> part;
                    for (const Span& s : t.spans) {
                        const std::string_view text = runs[static_cast<size_t>(s.run)].text;
                        size_t i = s.begin;
                        while (i < s.end) {
                            const size_t b = i;
                            RichText::NextCodepoint(text, i);
                            // Closing punctuation goes with the character before it.
                            for (size_t j = i; j < s.end && IsClosingPunct(RichText::NextCodepoint(text, j));) i = j;
                            const Span one{s.run, b, i};
                            const float cw = SpanWidth(runs, one, m, scale);
                            float pw = SpansWidth(runs, part, m, scale);
                            // The part of the word collected so far starts at x, so its end is x +
                            // pw. Nothing breaks while that is 0, which puts at least one
                            // character on a line even in a box narrower than a glyph and keeps
                            // the loop from emitting empty lines.
                            if (x + pw + cw > o.boxWidth + 0.01f && (x + pw > 0.0f)) {
                                if (!part.empty()) place(part, false);
                                part.clear();
                                breakLine(true);
                                setFallback(runs[static_cast<size_t>(s.run)].style);
                                pw = 0.0f;
                            }
                            AppendCluster(part, {s.run, b, i, 0});
                        }
                    }
                    // The remainder stays on the open line, and x moves past it so that following
                    // tokens continue there.
                    if (!part.empty()) {
                        const float pw = SpansWidth(runs, part, m, scale);
                        place(part, false);
                        x += pw;
                    }
                } else {
                    place(t.spans, false);
                    x += w;
                }
                break;
            }
        }
    }
    // The last line has no newline to end it. Text that ends in '\n' therefore gets an additional
    // empty line.
    breakLine(false);

    float total = 0.0f;
    for (TextLine& line : out.lines) {
        line.y = total;
        total += line.height;
        out.width = std::max(out.width, line.width);
    }
    out.height = total;

    // The enum runs row by row, three columns each: LowerCenter is 7, giving h = 1 and v = 2. Each
    // step is worth half the free space, so 2 pushes the text fully right or down.
    const int h = static_cast<int>(o.align) % 3;
    const int v = static_cast<int>(o.align) / 3;
    const float boxW = o.boxWidth > 0.0f ? o.boxWidth : out.width;
    // Negative when the text is taller than the box and not top aligned: 140 in a box of 100,
    // centred, starts at -20.
    const float offY = o.boxHeight > 0.0f ? (o.boxHeight - total) * 0.5f * static_cast<float>(v) : 0.0f;
    out.left = boxW;
    for (TextLine& line : out.lines) {
        line.x = (boxW - line.width) * 0.5f * static_cast<float>(h);
        // The vertical offset must be in line.y before the pieces below add it to their baselines.
        line.y += offY;
        for (TextPiece& p : line.pieces) {
            p.x += line.x;
            p.baselineY += line.y;
        }
        out.left = std::min(out.left, line.x);
    }
    if (out.lines.empty()) out.left = 0.0f;
    out.top = offY;
    return out;
}

bool Fits(const TextLayout& l, const TextLayoutOptions& o) {
    if (o.boxHeight > 0.0f && l.height > o.boxHeight + 0.01f) return false;
    // Wrapped lines were broken where the sum of their pieces reached the box; measured as a whole a line can
    // come out a few pixels wider (each piece's width is rounded), which is not a reason to shrink.
    if (o.boxWidth > 0.0f && !(o.wrap) && l.width > o.boxWidth + 0.01f) return false;
    // The allowance is 3 percent plus one pixel, so a box of 200 accepts 207. A single character
    // much wider than the box still fails, as wrapping cannot split it.
    if (o.boxWidth > 0.0f && o.wrap && l.width > o.boxWidth * 1.03f + 1.0f) return false;
    return true;
}

}  // namespace

// `i` must be below s.size(), as the first byte is read unchecked. Every path advances `i` by at
// least one, which is what ends the callers' loops.
char32_t RichText::NextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c0 = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (c0 < 0x80) {
        ++i;
        return c0;
    } else if ((c0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = c0 & 0x1F;
    } else if ((c0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = c0 & 0x0F;
    } else if ((c0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = c0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        // A cut-off or broken sequence consumes only its first byte, so no following character is
        // swallowed: E2 80 then 'A' reads as U+FFFD, U+FFFD, 'A'.
        if (i + static_cast<size_t>(k) >= s.size() || (byte(i + static_cast<size_t>(k)) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 80 A6 goes 2, 0x80, 0x2026.
        cp = (cp << 6) | (byte(i + static_cast<size_t>(k)) & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

bool RichText::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) ||   // Hangul jamo
           (c >= 0x2E80 && c <= 0x303F) ||   // CJK radicals, punctuation
           (c >= 0x3040 && c <= 0x30FF) ||   // kana
           (c >= 0x3130 && c <= 0x318F) ||   // Hangul compatibility jamo
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||  // ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||   // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF);     // full width forms
}

bool RichText::BreaksAnywhere(char32_t c) {
    const bool hangul = (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF);
    return IsWide(c) && !hangul;
}

// Case is ignored, and `out` is left alone when the name is not found.
bool RichText::NamedColor(std::string_view name, Color& out) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"white", Color::Rgb8(255, 255, 255)},  {"black", Color::Rgb8(0, 0, 0)},
        {"red", Color::Rgb8(255, 0, 0)},        {"green", Color::Rgb8(0, 128, 0)},
        {"blue", Color::Rgb8(0, 0, 255)},       {"yellow", Color::Rgb8(255, 255, 0)},
        {"orange", Color::Rgb8(255, 165, 0)},   {"grey", Color::Rgb8(128, 128, 128)},
        {"gray", Color::Rgb8(128, 128, 128)},   {"cyan", Color::Rgb8(0, 255, 255)},
        {"magenta", Color::Rgb8(255, 0, 255)},
    };
    for (const Named& n : kNames)
        if (EqualsNoCase(n.name, name)) {
            out = n.color;
            return true;
        }
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view markup, const TextStyle& base, bool richText) {
    std::vector<TextRun> runs;
    std::string text;
    if (!richText) {
        text.assign(markup);
        PushRun(runs, text, base);
        return runs;
    }
    StyleStack st;
    st.base = base;
    size_t i = 0;
    while (i < markup.size()) {
        const char c = markup[i];
        if (c == '<') {
            const size_t close = markup.find('>', i + 1);
            const size_t reopen = markup.find('<', i + 1);
            // A '<' opens a tag only if a '>' comes before the next '<'. In "a < b <b>c" the first
            // one is therefore plain text and the second is still recognised.
            if (close != std::string_view::npos && (reopen == std::string_view::npos || reopen > close)) {
                // Taken before ApplyTag changes the stack, because the text collected so far
                // belongs to the old style.
                const TextStyle before = st.Current();
                if (ApplyTag(markup.substr(i + 1, close - i - 1), st)) {
                    PushRun(runs, text, before);
                    i = close + 1;
                    continue;
                }
            }
        }
        // Copying byte by byte keeps UTF-8 intact, since '<' and '>' never occur inside a
        // multi-byte sequence.
        text.push_back(c);
        ++i;
    }
    PushRun(runs, text, st.Current());
    return runs;
}

std::string RichText::StripTags(std::string_view markup) {
    std::string out;
    for (const TextRun& r : Parse(markup, TextStyle{})) out += r.text;
    return out;
}

namespace {
// The first `count` characters of `runs`, trailing spaces dropped, then "…" in the style of the last one.
std::vector<TextRun> Shorten(const std::vector<TextRun>& runs, size_t count) {
    std::vector<TextRun> out;
    size_t left = count;
    for (const TextRun& r : runs) {
        if (left == 0) break;
        size_t i = 0;
        while (i < r.text.size() && left > 0) {
            RichText::NextCodepoint(r.text, i);
            --left;
        }
        out.push_back({r.text.substr(0, i), r.style});
    }
    // Trimming continues into earlier runs when a whole run turns out to be blank, so the ellipsis
    // follows a visible character, or stands alone if none is left.
    while (!out.empty()) {
        std::string& t = out.back().text;
        while (!t.empty() && (t.back() == ' ' || t.back() == '\n' || t.back() == '\t')) t.pop_back();
        if (!t.empty()) break;
        out.pop_back();
    }
    // Reads the first run when nothing remains, so `runs` must not be empty; Layout returns early
    // in that case.
    const TextStyle style = out.empty() ? runs.front().style : out.back().style;
    // U+2026 counts as closing punctuation, so no break is allowed between it and the character
    // before it.
    out.push_back({"\xE2\x80\xA6", style});
    return out;
}

// Counts with the same decoder as Shorten, so the total is a valid upper bound for its `count`.
size_t CountCodepoints(const std::vector<TextRun>& runs) {
    size_t n = 0;
    for (const TextRun& r : runs)
        for (size_t i = 0; i < r.text.size(); ++n) RichText::NextCodepoint(r.text, i);
    return n;
}
}  // namespace

// Tries full size first, then the smallest allowed scale, and searches between the two only if the
// first fails and the second fits. Text that fails even at the smallest scale is shortened when a
// readable size is set.
TextLayout RichText::Layout(const std::vector<TextRun>& input, const TextMeasurer& measurer,
                            const TextLayoutOptions& options) {
    // Nothing smaller than the readable size.
    std::vector<TextRun> raised;
    const float readable = std::max(options.readableSize, 0.0f);
    if (readable > 0.0f)
        for (const TextRun& r : input)
            if (r.style.size < readable) {
                raised = input;
                for (TextRun& each : raised) each.style.size = std::max(each.style.size, readable);
                break;
            }
    // `raised` is filled only if some run was too small; otherwise the input is used without a
    // copy.
    const std::vector<TextRun>& runs = raised.empty() ? input : raised;

    const std::vector<Token> tokens = Tokenize(runs);
    TextLayout layout = LayoutAt(runs, tokens, measurer, options, 1.0f);
    if (!options.bestFit || Fits(layout, options) || runs.empty()) return layout;
    float largest = 0.0f, smallest = runs.front().style.size;
    for (const TextRun& r : runs) {
        largest = std::max(largest, r.style.size);
        smallest = std::min(smallest, r.style.size);
    }
    // The largest run decides how far minSize lets the text shrink: size 40 with minSize 10 gives
    // 0.25. A readable size is instead held against the smallest run: 12 with a smallest run of 20
    // raises the limit to 0.6.
    float minScale = std::min(1.0f, options.minSize / std::max(largest, 1.0f));
    if (readable > 0.0f) minScale = std::min(1.0f, std::max(minScale, readable / std::max(smallest, 1.0f)));
    // Fonts come in whole pixel sizes, so a handful of halvings finds the largest size that fits.
    float lo = minScale, hi = 1.0f;
    TextLayout best = LayoutAt(runs, tokens, measurer, options, lo);
    if (!Fits(best, options)) {
        if (readable <= 0.0f) return best;
        // Still too long at the smallest readable size: the most characters that fit, then "…".
        size_t good = 0, bad = CountCodepoints(runs);
        TextLayout shortest;
        {
            const auto cut = Shorten(runs, 0);
            shortest = LayoutAt(cut, Tokenize(cut), measurer, options, lo);
        }
        while (bad - good > 1) {
            const size_t mid = good + (bad - good) / 2;
            const auto cut = Shorten(runs, mid);
            // Each cut has its own runs and needs its own tokens. The layout holds copies of the
            // text, so it can outlive `cut`.
            TextLayout l = LayoutAt(cut, Tokenize(cut), measurer, options, lo);
            if (Fits(l, options)) {
                good = mid;
                shortest = std::move(l);
            } else {
                bad = mid;
            }
        }
        return shortest;
    }
    // lo always fits and hi never does, and `best` is the layout at lo. The loop stops once the
    // gap is worth half a pixel of the largest size: for size 40 starting at 0.25, the gap of 0.75
    // falls below 0.0125 after six layouts.
    for (int k = 0; k < 10 && hi - lo > 0.5f / std::max(largest, 1.0f); ++k) {
        const float mid = 0.5f * (lo + hi);
        TextLayout l = LayoutAt(runs, tokens, measurer, options, mid);
        if (Fits(l, options)) {
            lo = mid;
            best = std::move(l);
        } else {
            hi = mid;
        }
    }
    return best;
}
