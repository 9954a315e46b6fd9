// The markup language of the label: its tokens, colours and word list.
// Plain C++ on UTF-16 text, with no painting, so that it can be tested and
// fuzzed on its own.
//
//   <b> </b>  <i> </i>  <u> </u>  <s> </s>   styles on and off (they do not nest)
//   <a> </a>                                 a link, numbered from 1
//   <c:VALUE> </c>                           push and pop a colour: $BBGGRR hex,
//                                            decimal, or a name such as clRed
//   <br>                                     a line break
#pragma once

#include "BL_Color.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brenlow {

enum class TTokenKind : std::int32_t {
    tkNone,
    tkText,
    tkBoldOn,
    tkBoldOff,
    tkItalicOn,
    tkItalicOff,
    tkUnderlineOn,
    tkUnderlineOff,
    tkStrikeOn,
    tkStrikeOff,
    tkColorOn,
    tkColorOff,
    tkLinkOn,
    tkLinkOff,
    tkSpace,
    tkBreak,
};

struct TToken {
    TTokenKind Kind = TTokenKind::tkNone;
    std::u16string Text; // the word of a tkText token
    TColor Value = 0;    // the colour of a tkColorOn token
};

// Reads the token of Caption that starts at Position (1-based). True with
// the token and Position on the character after it; false when none is left.
bool NextToken(std::u16string_view Caption, int& Position, TToken& Token);

// Colour values; each returns false for a value that is not valid.
bool HexToColor(std::u16string_view Digits, TColor& Color); // 1 to 6 hexadecimal digits
bool DecToColor(std::u16string_view Digits, TColor& Color); // up to 8 decimal digits, low 24 bits
bool ColorByName(std::u16string_view Name, TColor& Color);  // "clRed" and the other 22 names

// A word's style: bit 0 bold, 1 italic, 2 underline, 3 strike-out.
enum class TWordStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TWordStyles = std::uint8_t;

constexpr TWordStyles StyleBit(TWordStyle S) { return static_cast<TWordStyles>(S); }

struct TWordInfo {
    TWordStyles Style = 0; // outside links
    std::int32_t LinkIndex = 0; // 0 outside links, else the link's number from 1
    TColor TextColor = 0;   // outside links
    bool IsBreak = false;   // the word is "<br>"
    friend bool operator==(const TWordInfo&, const TWordInfo&) = default;
};

struct TWord {
    std::u16string Text; // the word, " " for blanks, "<br>" for a break, empty for a bad colour
    TWordInfo Info;
};
using TWordList = std::vector<TWord>;

// Empties Words and fills it from the tokens of Caption; FontColor is the
// bottom of the colour stack and FontStyle the starting style.
void BuildWordList(std::u16string_view Caption, TColor FontColor, TWordStyles FontStyle, TWordList& Words);

// True for a word that is empty once characters of code 32 or less are
// trimmed from both ends.
bool IsBlankWord(std::u16string_view Text);

// Of every run of blank words only the first remains.
void CollapseBlanks(TWordList& Words);

} // namespace brenlow
