// Rich-text markup and line layout, measured with a fixed-advance fake so every position is worked out by hand:
// a Latin character is half the size wide, a Hangul syllable the full size, the ascent is 0.8 of the size and
// a line box 1.25 of it.

#include "platform/text/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The fake has no kerning: the width of a string is the plain sum of its characters, so cutting a
// word into pieces leaves its total width unchanged. The expected x positions below depend on
// that.
class FixedMeasurer : public TextMeasurer {
public:
    // NextCodepoint moves i forward itself, so the loop has no step of its own and would never end
    // if a byte were left unread. At size 20 the text "가b" is 20 + 10 = 30 wide, or 33 in bold.
    float Width(std::string_view utf8, float size, bool bold) const override {
        float w = 0.0f;
        size_t i = 0;
        while (i < utf8.size()) {
            const char32_t c = RichText::NextCodepoint(utf8, i);
            w += RichText::IsWide(c) ? size : size * 0.5f;
        }
        return bold ? w * 1.1f : w;
    }
    float Ascent(float size, bool) const override { return size * 0.8f; }
    float LineHeight(float size, bool) const override { return size * 1.25f; }
};

// Size 20 fixes the numbers used below: 10 px for a Latin character, 20 for a syllable, 16 of
// ascent and a line box of 25.
const TextStyle kBase{Color::white(), 20.0f, false};

// Joins the pieces of each line, so wrapping can be compared without regard to how a line was cut
// up. A blank line gives an empty string and still counts.
std::vector<std::string> LineTexts(const TextLayout& l) {
    std::vector<std::string> out;
    for (const TextLine& line : l.lines) {
        std::string s;
        for (const TextPiece& p : line.pieces) s += p.text;
        out.push_back(s);
    }
    return out;
}

// One measurer serves every call; it holds no state, so one layout cannot affect the next.
TextLayout Lay(std::string_view markup, TextLayoutOptions o) {
    static const FixedMeasurer m;
    return RichText::Layout(RichText::Parse(markup, kBase), m, o);
}

// A width of 0 means no wrapping, which is why tests about tabs and line breaks pass Box(0).
TextLayoutOptions Box(float w, float h = 0.0f, TextAlign a = TextAlign::UpperLeft) {
    TextLayoutOptions o;
    o.boxWidth = w;
    o.boxHeight = h;
    o.align = a;
    return o;
}

}  // namespace

TEST(RichTextParse, NestedTagsEachCloseTheNewestOfTheirKind) {
    const Color red = Color::Rgb8(255, 0, 0);
    const auto runs = RichText::Parse("<color=#ff0000>빨강<size=50>큰<b>굵은</b></size></color>끝", kBase);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "빨강");
    EXPECT_EQ(runs[0].style, (TextStyle{red, 20.0f, false}));
    EXPECT_EQ(runs[1].text, "큰");
    EXPECT_EQ(runs[1].style, (TextStyle{red, 50.0f, false}));
    EXPECT_EQ(runs[2].text, "굵은");
    EXPECT_EQ(runs[2].style, (TextStyle{red, 50.0f, true}));
    EXPECT_EQ(runs[3].text, "끝");
    EXPECT_EQ(runs[3].style, kBase);

    // Crossed closings: </color> ends the colour even though a size opened after it.
    const auto crossed = RichText::Parse("<color=red>a<size=50>b</color>c</size>d", kBase);
    ASSERT_EQ(crossed.size(), 4u);
    EXPECT_EQ(crossed[1].style, (TextStyle{red, 50.0f, false}));
    // The colour falls back to white while the size stays 50: a closing tag undoes its own kind
    // and leaves the others open.
    EXPECT_EQ(crossed[2].style, (TextStyle{Color::white(), 50.0f, false}));
    EXPECT_EQ(crossed[3].style, kBase);
}

TEST(RichTextParse, ColourForms) {
    struct Case {
        const char* markup;
        Color expected;
    };
    const Case cases[] = {
        {"<color=#102030>x", Color::Rgb8(0x10, 0x20, 0x30)},
        {"<color=#10203080>x", Color::Rgb8(0x10, 0x20, 0x30, 0x80)},
        {"<color=white>x", Color::Rgb8(255, 255, 255)},
        {"<color=grey>x", Color::Rgb8(128, 128, 128)},
        {"<color=gray>x", Color::Rgb8(128, 128, 128)},
        {"<color=orange>x", Color::Rgb8(255, 165, 0)},
        {"<color=\"yellow\">x", Color::Rgb8(255, 255, 0)},
        {"<COLOR=Cyan>x", Color::Rgb8(0, 255, 255)},
    };
    for (const Case& c : cases) {
        // The base is black because no case expects black, so a colour that was never applied
        // cannot pass by chance. The tag is left unclosed and holds to the end of the text.
        const auto runs = RichText::Parse(c.markup, TextStyle{Color::black(), 20, false});
        ASSERT_EQ(runs.size(), 1u) << c.markup;
        EXPECT_EQ(runs[0].text, "x") << c.markup;
        EXPECT_EQ(runs[0].style.color, c.expected) << c.markup;
    }
}

TEST(RichTextParse, TagsItDoesNotUnderstandStayAsText) {
    struct Case {
        const char* markup;
        const char* shown;
    };
    // A tag that is refused must lose nothing, brackets included. In the row with two opening
    // brackets the first stays as text and the second still starts a real tag. In the last row
    // both spaces around the closing tags survive.
    const Case cases[] = {
        {"<i>기울임</i>", "<i>기울임</i>"},
        {"<color=#zzzzzz>y", "<color=#zzzzzz>y"},
        {"<color=pink>y", "<color=pink>y"},
        {"끝</color>", "끝</color>"},          // nothing open to close
        {"<size=0>0", "<size=0>0"},
        {"<size=abc>a", "<size=abc>a"},
        {"<size=99999>a", "<size=99999>a"},    // a data error, not a request for giant glyphs
        {"a < b > c", "a < b > c"},
        {"<color=red", "<color=red"},
        {"<<b>굵게</b>", "<굵게"},
        {"<size=42><color=white>123 </color></size> 초당 피해", "123  초당 피해"},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::StripTags(c.markup), c.shown) << c.markup;
}

TEST(RichTextParse, PlainModeKeepsEverything) {
    // The third argument turns markup off, so the tags come back as ordinary characters in a
    // single run.
    const auto runs = RichText::Parse("<b>x</b>", kBase, false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>x</b>");
    // Empty text gives no run at all, not one run with empty text.
    EXPECT_TRUE(RichText::Parse("", kBase).empty());
}

TEST(RichTextLayout, TabsReachTheNextStopFromTheLineStart) {
    // With stops every 40 px, "abcde" ends at 50 and the tab goes to 80. "abcd" ends at 40,
    // exactly on a stop, and must still move on to 80.
    TextLayoutOptions o = Box(0);
    o.tabWidth = 40;
    struct Case {
        const char* text;
        float secondX;  // x of the piece after the tab
    };
    // 'a' is 10 px wide at size 20.
    const Case cases[] = {{"a\tb", 40}, {"abcde\tf", 80}, {"abcd\tx", 80}, {"\tx", 40}, {"a\t\tb", 80}};
    for (const Case& c : cases) {
        const TextLayout l = Lay(c.text, o);
        ASSERT_EQ(l.lines.size(), 1u) << c.text;
        ASSERT_GE(l.lines[0].pieces.size(), 1u) << c.text;
        // The last piece is the one after the tab. Its index is not fixed, since "\tx" has nothing
        // before the tab.
        EXPECT_FLOAT_EQ(l.lines[0].pieces.back().x, c.secondX) << c.text;
    }
    // Stops restart on every line, and the default stop is four spaces (4 x 10 px).
    const TextLayout two = Lay("abcdef\nab\tc", Box(0));
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_FLOAT_EQ(two.lines[1].pieces.back().x, 40);
}

TEST(RichTextLayout, LineBreaksAndEmptyLines) {
    const TextLayout l = Lay("가\n\nb", Box(0));
    ASSERT_EQ(l.lines.size(), 3u);
    // The blank line has no piece but takes a full box of 20 x 1.25 = 25, so the third line starts
    // at 50.
    EXPECT_TRUE(l.lines[1].pieces.empty());
    EXPECT_FLOAT_EQ(l.lines[1].height, 25);
    EXPECT_FLOAT_EQ(l.lines[2].y, 50);
    EXPECT_FLOAT_EQ(l.height, 75);
    // The layout is as wide as its widest line: 20 for the syllable against 10 for the letter.
    EXPECT_FLOAT_EQ(l.width, 20);
}

TEST(RichTextLayout, KoreanAndLatinWrapAtSpacesChineseAndJapaneseAtAnyCharacter) {
    // A Korean word moves to the next line whole, however much room the line has left.
    EXPECT_EQ(LineTexts(Lay("공격 반지름 증가", Box(100))), (std::vector<std::string>{"공격", "반지름", "증가"}));
    EXPECT_EQ(LineTexts(Lay("보상이 지급됩니다", Box(130))), (std::vector<std::string>{"보상이", "지급됩니다"}));
    // A number and its unit are one word: "1.2만" never loses its 만 to the next line.
    EXPECT_EQ(LineTexts(Lay("골드 1.2만", Box(60))), (std::vector<std::string>{"골드", "1.2만"}));
    // Only a word longer than the line is broken, between syllables.
    EXPECT_EQ(LineTexts(Lay("가나다라마", Box(50))), (std::vector<std::string>{"가나", "다라", "마"}));
    // Chinese and Japanese do not space their words: any two characters may part.
    EXPECT_EQ(LineTexts(Lay("ab 一二三", Box(60))), (std::vector<std::string>{"ab 一", "二三"}));
    EXPECT_EQ(LineTexts(Lay("ab 가나다", Box(60))), (std::vector<std::string>{"ab", "가나다"}));
    EXPECT_EQ(LineTexts(Lay("hello world foo", Box(110))), (std::vector<std::string>{"hello world", "foo"}));
    const TextLayout l = Lay("hello world foo", Box(100));
    EXPECT_EQ(LineTexts(l), (std::vector<std::string>{"hello", "world foo"}));
    EXPECT_FLOAT_EQ(l.lines[0].width, 50);  // the space at the break does not count
    // Closing punctuation stays with the syllable before it, also where an over-long word is broken.
    EXPECT_EQ(LineTexts(Lay("가나다.", Box(60))), (std::vector<std::string>{"가나", "다."}));
    EXPECT_EQ(LineTexts(Lay("一二三。", Box(60))), (std::vector<std::string>{"一二", "三。"}));
    EXPECT_EQ(LineTexts(Lay("공격력 증가", Box(70))), (std::vector<std::string>{"공격력", "증가"}));
    // A Latin word wider than the box is broken between characters.
    EXPECT_EQ(LineTexts(Lay("abcdefghij", Box(45))), (std::vector<std::string>{"abcd", "efgh", "ij"}));
    // Wrap off: one long line.
    TextLayoutOptions off = Box(50);
    off.wrap = false;
    EXPECT_EQ(Lay("가나다라마", off).lines.size(), 1u);
}

TEST(RichTextLayout, AWordAcrossColourRunsMovesAsOne) {
    // "aaaa 12" is exactly 70 and fits, but the percent sign would end at 80. The change of colour
    // is no place to break, so "12%" moves down whole.
    const TextLayout l = Lay("aaaa <color=red>12</color>%", Box(70));
    ASSERT_EQ(l.lines.size(), 2u);
    ASSERT_EQ(l.lines[1].pieces.size(), 2u);
    EXPECT_EQ(l.lines[1].pieces[0].text, "12");
    EXPECT_EQ(l.lines[1].pieces[0].style.color, Color::Rgb8(255, 0, 0));
    EXPECT_FLOAT_EQ(l.lines[1].pieces[0].x, 0);
    EXPECT_FLOAT_EQ(l.lines[1].pieces[1].x, 20);
}

TEST(RichTextLayout, AlignmentOffsets) {
    struct Case {
        TextAlign align;
        float x, y;
    };
    // "ab" is 20 x 25 in a 100 x 100 box.
    const Case cases[] = {{TextAlign::UpperLeft, 0, 0},       {TextAlign::UpperCenter, 40, 0},
                          {TextAlign::MiddleCenter, 40, 37.5f}, {TextAlign::MiddleRight, 80, 37.5f},
                          {TextAlign::LowerLeft, 0, 75},        {TextAlign::LowerRight, 80, 75}};
    for (const Case& c : cases) {
        const TextLayout l = Lay("ab", Box(100, 100, c.align));
        EXPECT_FLOAT_EQ(l.lines[0].pieces[0].x, c.x) << static_cast<int>(c.align);
        EXPECT_FLOAT_EQ(l.lines[0].y, c.y) << static_cast<int>(c.align);
        EXPECT_FLOAT_EQ(l.lines[0].pieces[0].baselineY, c.y + 16) << static_cast<int>(c.align);
    }
    // Each line is centred on its own.
    const TextLayout two = Lay("가나다라\nab", Box(100, 0, TextAlign::UpperCenter));
    // The first line is 80 wide and starts at (100 - 80) / 2 = 10, the second is 20 wide and
    // starts at 40.
    EXPECT_FLOAT_EQ(two.lines[0].x, 10);
    EXPECT_FLOAT_EQ(two.lines[1].x, 40);
}

TEST(RichTextLayout, MixedSizesShareABaseline) {
    const TextLayout l = Lay("a<size=40>B</size>c", Box(0));
    ASSERT_EQ(l.lines.size(), 1u);
    ASSERT_EQ(l.lines[0].pieces.size(), 3u);
    // The size 40 letter decides the line: ascent 32 and a box of 50. The small letters are
    // lowered to the same baseline.
    EXPECT_FLOAT_EQ(l.lines[0].height, 50);
    for (const TextPiece& p : l.lines[0].pieces) EXPECT_FLOAT_EQ(p.baselineY, 32);
    EXPECT_FLOAT_EQ(l.lines[0].pieces[1].x, 10);
    EXPECT_FLOAT_EQ(l.lines[0].pieces[2].x, 30);
    // A piece keeps its own ascent, so the top of the small letter lies at 32 - 16 = 16.
    EXPECT_FLOAT_EQ(l.lines[0].pieces[0].ascent, 16);
}

TEST(RichTextLayout, BestFitShrinksUntilItFitsButNotBelowTheMinimum) {
    TextLayoutOptions o = Box(50, 100);
    // With wrapping on, the text would break into two lines of 50 px, fit the box at full size and
    // never shrink.
    o.wrap = false;
    o.bestFit = true;
    o.minSize = 5;
    const TextLayout fitted = Lay("abcdefghij", o);  // 100 px at size 20
    // The range allows for a search that stops a little short of the exact factor 0.5, but never
    // for an overflow.
    EXPECT_LE(fitted.width, 50.01f);
    EXPECT_GT(fitted.width, 45.0f);
    EXPECT_NEAR(fitted.scale, 0.5f, 0.05f);
    o.minSize = 15;
    const TextLayout floor = Lay("abcdefghij", o);
    // The smallest size wins over fitting: 15 / 20 = 0.75, which leaves the text 75 px wide in a
    // 50 px box.
    EXPECT_FLOAT_EQ(floor.scale, 0.75f);
    // Text that fits is left alone.
    EXPECT_FLOAT_EQ(Lay("ab", o).scale, 1.0f);
}

TEST(RichTextLayout, MalformedUtf8AndEmptyTextAreHarmless) {
    // Two bytes that cannot start a character, a good syllable, then a sequence cut off at the end
    // of the text. Both the parser and the measurer have to get past them; how they are shown is
    // not checked.
    const TextLayout bad = Lay("\xff\xfe가\xe3", Box(30));
    EXPECT_FALSE(bad.lines.empty());
    const TextLayout empty = Lay("", Box(30));
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_FLOAT_EQ(empty.height, 0);
}
