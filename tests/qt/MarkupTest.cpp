/*
 * Runs label captions through the markup parser and compares the result with literal tables. The
 * main test sends captions through BuildWordList and CollapseBlanks and flattens the words to
 * strings, so style, link and colour carried from word to word show up as plain text. The other
 * two tests go below that level: one calls the colour readers directly, the other steps the
 * tokenizer and records where it stops.
 */
#include "LX_Markup.h"

#include <gtest/gtest.h>

#include <string>

namespace brenlow::test {
namespace {

// A word as "text|style|link|colour", break words as "<br>".
std::string Show(const TWord& W)
{
    // A break must carry the br tag as its own text; with other text the result is a string no
    // expected list contains, so the row fails.
    if (W.Info.IsBreak)
        return W.Text == u"<br>" ? "<br>" : "bad break";
    std::string text;
    // Works per UTF-16 unit, and units from 128 up print as a question mark, which is how U+4E00
    // appears in the expected lists.
    for (char16_t c : W.Text)
        text += c < 128 ? static_cast<char>(c) : '?';
    char tail[48];
    std::snprintf(tail, sizeof tail, "|%u|%d|%06X", unsigned(W.Info.Style), W.Info.LinkIndex, W.Info.TextColor);
    return text + tail;
}

std::vector<std::string> Words(std::u16string_view Caption, TWordStyles Style = 0)
{
    TWordList words;
    BuildWordList(Caption, 0x000000, Style, words);
    // Collapsing needs the finished list: with space, empty word, space, empty word between a and
    // b, only the first space stays.
    CollapseBlanks(words);
    std::vector<std::string> out;
    for (const TWord& w : words)
        out.push_back(Show(w));
    return out;
}

using V = std::vector<std::string>;

TEST(MarkupTest, WordLists)
{
    // Expected colours have red in the low byte, so clRed reads 0000FF. Style is a sum of bits:
    // bold alone gives 1, and italic, underline and strikeout together give 14. The decimal
    // 16777471 is 0x10000FF, and cutting it to 24 bits leaves 0000FF.
    struct Case {
        const char* Name;
        std::u16string Caption;
        V Expected;
        TWordStyles Style = 0; // of the label's font
    } cases[] = {
        {"empty caption", u"", {}},
        {"one word", u"x", {"x|0|0|000000"}},
        {"styles do not nest and a blank inside a span takes its style",
         u"Restore point<br><b>Note: </b>Only <b><b>one</b>",
         {"Restore|0|0|000000", " |0|0|000000", "point|0|0|000000", "<br>", "Note:|1|0|000000", " |1|0|000000",
          "Only|0|0|000000", " |0|0|000000", "one|1|0|000000"}},
        {"all four styles, off without on", u"</i><i><u><s>a</s></u></i>b",
         {"a|14|0|000000", "b|0|0|000000"}},
        {"a colour runs on across breaks", u"<br><br><c:clRed>If you<br>then",
         {"<br>", "<br>", "If|0|0|0000FF", " |0|0|0000FF", "you|0|0|0000FF", "<br>", "then|0|0|0000FF"}},
        {"colour notations and blanks inside tags",
         u"<c:clred>a</c><C:CLRED>b</c>< c : clRed >c</c><c:$0000ff>d</c><c:255>e</c><c:$f>f",
         {"a|0|0|0000FF", "b|0|0|0000FF", "c|0|0|0000FF", "d|0|0|0000FF", "e|0|0|0000FF", "f|0|0|00000F"}},
        {"colours nest and the base colour stays", u"<c:clBlue><c:clLime>a</c>b</c></c>c",
         {"a|0|0|00FF00", "b|0|0|FF0000", "c|0|0|000000"}},
        {"only the low 24 bits of a decimal count", u"<c:16777471>a", {"a|0|0|0000FF"}},
        {"a bad colour value leaves an empty word and no colour", u"<c:$>a<c:clorange>b<c:$1234567>c<c:123456789>d",
         {"|0|0|000000", "a|0|0|000000", "|0|0|000000", "b|0|0|000000", "|0|0|000000", "c|0|0|000000",
          "|0|0|000000", "d|0|0|000000"}},
        {"<c:red> is no tag", u"<c:red>x", {"<c:red>x|0|0|000000"}},
        {"links are counted from 1 and do not nest", u"x <a>one two</a> y <a>z<a>w",
         {"x|0|0|000000", " |0|0|000000", "one|0|1|000000", " |0|1|000000", "two|0|1|000000", " |0|0|000000",
          "y|0|0|000000", " |0|0|000000", "z|0|2|000000", "w|0|3|000000"}},
        {"runs of blanks become one space word", u"a   b \t c", {"a|0|0|000000", " |0|0|000000", "b|0|0|000000",
                                                                 " |0|0|000000", "c|0|0|000000"}},
        {"leading blanks keep one word", u"  a", {" |0|0|000000", "a|0|0|000000"}},
        {"text that only looks like a tag", u"a<5 <x> <bold> <b x>",
         {"a|0|0|000000", "<5|0|0|000000", " |0|0|000000", "<x>|0|0|000000", " |0|0|000000", "<bold>|0|0|000000",
          " |0|0|000000", "<b x>|0|0|000000"}},
        {"a broken tag before a blank is dropped", u"x <bo y", {"x|0|0|000000", " |0|0|000000", "y|0|0|000000"}},
        {"a broken tag before a tag is dropped", u"<bo<b>y", {"y|1|0|000000"}},
        {"a tag open at the end is dropped", u"x<b", {"x|0|0|000000"}},
        {"a lone < at the end is dropped", u"x <", {"x|0|0|000000", " |0|0|000000"}},
        {"a colour tag ending the caption gives nothing", u"x<c:clRed>", {"x|0|0|000000"}},
        {"blanks in tags, either case", u"< B >b</ b ><B R>< /A >", {"b|1|0|000000", "<br>"}},
        {"a wide character reads as a in tags", u"<\u4e00>l</a>\u4e00<c:c\u4e00>x",
         {"l|0|1|000000", "?|0|0|000000", "|0|0|000000", "x|0|0|000000"}},
        {"carriage return and line feed are word characters", u"a\r\nb", {"a\r\nb|0|0|000000"}},
        {"the font's style starts the list", u"a</b>b", {"a|1|0|000000", "b|0|0|000000"}, StyleBit(TWordStyle::fsBold)},
        {"blank words in a row keep only the first", u"a <c:$> <c:$>b", {"a|0|0|000000", " |0|0|000000", "b|0|0|000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Words(c.Caption, c.Style), c.Expected);
    }
}

TEST(MarkupTest, ColourValues)
{
    struct Case {
        const char* Name;
        bool (*Read)(std::u16string_view, TColor&);
        std::u16string Digits;
        bool Valid;
        // The rows accept hex up to six digits and decimal up to eight. 99999999 is 0x5F5E0FF, so
        // the masked result is 0xF5E0FF.
        TColor Color;
    } cases[] = {
        {"hex", HexToColor, u"0000FF", true, 0x0000FF},      {"hex, odd", HexToColor, u"abc", true, 0xABC},
        {"hex, none", HexToColor, u"", false, 0},             {"hex, seven", HexToColor, u"1234567", false, 0},
        {"decimal", DecToColor, u"255", true, 0xFF},          {"decimal, eight", DecToColor, u"99999999", true, 99999999 & 0xFFFFFF},
        {"decimal, nine", DecToColor, u"123456789", false, 0}, {"name", ColorByName, u"clMoneyGreen", true, 0xC0DCC0},
        {"name, shared colour", ColorByName, u"CLMAGENTA", true, 0xFF00FF}, {"name, unknown", ColorByName, u"clOrange", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts at a value no valid row expects, so a reader that returns true without storing a
        // colour fails.
        TColor color = 1;
        EXPECT_EQ(c.Read(c.Digits, color), c.Valid);
        // For refused input only the return value is checked; what the reader leaves in color
        // stays open.
        if (c.Valid) {
            EXPECT_EQ(color, c.Color);
        }
    }
}

TEST(MarkupTest, NextTokenPositions)
{
    const std::u16string caption = u"ab <b>  <c:clRed>";
    // Positions count from 1, and NextToken moves this one past the token it returns.
    int position = 1;
    TToken token;
    std::vector<std::pair<TTokenKind, int>> seen;
    while (NextToken(caption, position, token))
        seen.emplace_back(token.Kind, position);
    // Each pair holds the position after the token: ab fills 1 and 2, so 3 follows, and the two
    // blanks at 7 and 8 form one token. The colour tag at 9 closes the caption, so the call
    // returns false and adds no entry.
    EXPECT_EQ(seen, (std::vector<std::pair<TTokenKind, int>>{
                        {TTokenKind::tkText, 3}, {TTokenKind::tkSpace, 4}, {TTokenKind::tkBoldOn, 7},
                        {TTokenKind::tkSpace, 9}}));
}

} // namespace
} // namespace brenlow::test
