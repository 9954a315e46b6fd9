/*
 * Scans caption markup into tokens and turns these into a flat list of styled words. NextToken is
 * a state machine that reads one token per call from a 1-based position, which the caller passes
 * back unchanged; BuildWordList calls it until it returns false, keeping the current style, colour
 * stack and link number between tokens. Colour values are gathered as text during the scan and
 * converted once the tag is closed. CollapseBlanks is a separate pass over the finished list,
 * needed because blanks on either side of a tag arrive as separate words.
 */
#include "LX_Markup.h"

#include <array>

namespace brenlow {

namespace {

// A tag state records how much of a tag has been read, so blanks can be skipped inside it without
// losing the place. stColorDone is entered after the closing ">" has already been passed.
enum class TState : std::uint8_t {
    stText,
    stBlank,
    stTagOpen,
    stTagA,
    stTagB,
    stTagBR,
    stTagC,
    stTagI,
    stTagS,
    stTagU,
    stColorValue,
    stColorHex,
    stColorDec,
    stColorName,
    stColorEnd,
    stColorDone,
    stCloseTag,
    stCloseA,
    stCloseB,
    stCloseC,
    stCloseI,
    stCloseS,
    stCloseU,
};

// Set by the first character of a colour value and kept apart from the state, which has moved on
// to stColorDone by the time the value is converted.
enum class TNotation : std::uint8_t { None, Hex, Dec, Name };

// Line feeds are not blanks here and stay part of a word.
bool IsBlank(char16_t C) { return C == u' ' || C == u'\t'; }
bool IsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }
bool IsHex(char16_t C) { return IsDigit(C) || (C >= u'a' && C <= u'f') || (C >= u'A' && C <= u'F'); }
bool IsLetter(char16_t C) { return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z'); }
char16_t Lower(char16_t C) { return C >= u'A' && C <= u'Z' ? static_cast<char16_t>(C + 32) : C; }

struct TColorName {
    std::u16string_view Name;
    TColor Color;
};

// Tried in this order; some names share a colour.
constexpr std::array<TColorName, 23> ColorNames = {{
    {u"clblack", 0x000000},  {u"clmaroon", 0x000080},  {u"clgreen", 0x008000},  {u"clolive", 0x008080},
    {u"clnavy", 0x800000},   {u"clpurple", 0x800080},  {u"clteal", 0x808000},   {u"clgray", 0x808080},
    {u"clsilver", 0xC0C0C0}, {u"clred", 0x0000FF},     {u"cllime", 0x00FF00},   {u"clyellow", 0x00FFFF},
    {u"clblue", 0xFF0000},   {u"clfuchsia", 0xFF00FF}, {u"clmagenta", 0xFF00FF}, {u"claqua", 0xFFFF00},
    {u"clltgray", 0xC0C0C0}, {u"cldkgray", 0x808080},  {u"clwhite", 0xFFFFFF},  {u"clmoneygreen", 0xC0DCC0},
    {u"clskyblue", 0xF0CAA6}, {u"clcream", 0xF0FBFF},  {u"clmedgray", 0xA4A0A0},
}};

// The state a tag letter leads to, after "<" or after "</".
bool TagLetter(char16_t C, bool Close, TState& State)
{
    // State is written only when the letter is known; on false the caller still has its old state.
    switch (Lower(C)) {
    case u'a': State = Close ? TState::stCloseA : TState::stTagA; return true;
    case u'b': State = Close ? TState::stCloseB : TState::stTagB; return true;
    case u'c': State = Close ? TState::stCloseC : TState::stTagC; return true;
    case u'i': State = Close ? TState::stCloseI : TState::stTagI; return true;
    case u's': State = Close ? TState::stCloseS : TState::stTagS; return true;
    case u'u': State = Close ? TState::stCloseU : TState::stTagU; return true;
    default: return false;
    }
}

// The kind a ">" completes in a tag state; tkNone where ">" does not end the tag.
TTokenKind TagEnd(TState State)
{
    switch (State) {
    case TState::stTagB: return TTokenKind::tkBoldOn;
    case TState::stTagBR: return TTokenKind::tkBreak;
    case TState::stTagI: return TTokenKind::tkItalicOn;
    case TState::stTagU: return TTokenKind::tkUnderlineOn;
    case TState::stTagS: return TTokenKind::tkStrikeOn;
    case TState::stTagA: return TTokenKind::tkLinkOn;
    case TState::stCloseB: return TTokenKind::tkBoldOff;
    case TState::stCloseI: return TTokenKind::tkItalicOff;
    case TState::stCloseU: return TTokenKind::tkUnderlineOff;
    case TState::stCloseS: return TTokenKind::tkStrikeOff;
    case TState::stCloseC: return TTokenKind::tkColorOff;
    case TState::stCloseA: return TTokenKind::tkLinkOff;
    default: return TTokenKind::tkNone;
    }
}

} // namespace

// The digits are not checked, so callers must pass hex digits only, as NextToken does. "1F" gives
// 1, then 1 * 16 + 15 = 31. Six digits are the limit, which keeps the result within 0xFFFFFF; an
// empty value fails.
bool HexToColor(std::u16string_view Digits, TColor& Color)
{
    Color = 0;
    if (Digits.empty() || Digits.size() > 6)
        return false;
    for (char16_t c : Digits) {
        const char16_t l = Lower(c);
        Color = Color * 16 + static_cast<TColor>(IsDigit(l) ? l - u'0' : l - u'a' + 10);
    }
    return true;
}

// Eight digits can exceed a 24-bit colour, so the mask keeps the low 24 bits: 16777217 becomes 1.
// An empty value would count as 0, but NextToken passes at least the digit that chose this
// notation.
bool DecToColor(std::u16string_view Digits, TColor& Color)
{
    Color = 0;
    if (Digits.size() > 8)
        return false;
    for (char16_t c : Digits)
        Color = Color * 10 + static_cast<TColor>(c - u'0');
    Color &= 0xFFFFFF;
    return true;
}

bool ColorByName(std::u16string_view Name, TColor& Color)
{
    Color = 0;
    for (const TColorName& entry : ColorNames) {
        if (entry.Name.size() != Name.size())
            continue;
        bool equal = true;
        // Only the caller's letters are lowered, so the names in the table must be written in
        // lower case to be found.
        for (std::size_t i = 0; i < Name.size() && equal; ++i)
            equal = Lower(Name[i]) == entry.Name[i];
        if (equal) {
            Color = entry.Color;
            return true;
        }
    }
    return false;
}

// On success Position is on the first character not yet used, ready for the next call. For "Hi
// <b>you" the calls give the text "Hi" (Position 3), a space (4), bold on (7) and the text "you"
// (10), then false.
bool NextToken(std::u16string_view Caption, int& Position, TToken& Token)
{
    Token = TToken();
    const int start = Position;
    const int length = static_cast<int>(Caption.size());
    TState state = TState::stText;
    TNotation notation = TNotation::None;
    std::u16string value;
    // Position counts from 1 and the view from 0, hence start - 1. With start 1 and End 3 this
    // takes the two characters at 0 and 1.
    auto textUpTo = [&](int End) { // the characters from start up to, not including, End
        Token.Text.assign(Caption.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(End - start)));
    };
    for (;;) {
        if (Position > length) {
            // Nothing is left, or the caption stops inside an unfinished tag; a tail such as "<b"
            // is not returned as text.
            if (Token.Kind == TTokenKind::tkNone)
                return false;
            textUpTo(length + 1);
            return true;
        }
        const char16_t raw = Caption[static_cast<std::size_t>(Position - 1)];
        const char16_t c = raw >= 256 ? u'a' : raw; // inside tags, any wide character reads as "a"
        const bool blank = IsBlank(c);
        // Gives up on a tag but leaves start at its "<", so what was read so far becomes part of
        // the word: "<bold>" fails at "o" and comes out as the text "<bold>".
        auto fallBack = [&] {
            state = TState::stText;
            ++Position;
        };
        switch (state) {
        case TState::stText:
            if (c == u'<' || blank) {
                // The character that ends a word is not consumed; the next call begins with it.
                if (Token.Kind == TTokenKind::tkText) {
                    textUpTo(Position);
                    return true;
                }
                if (c == u'<') {
                    state = TState::stTagOpen;
                } else {
                    Token.Kind = TTokenKind::tkSpace;
                    Token.Text.clear();
                    state = TState::stBlank;
                }
            } else {
                Token.Kind = TTokenKind::tkText;
            }
            ++Position;
            continue;
        case TState::stBlank:
            // A run of blanks makes one token, and the character after it is left for the next
            // call.
            if (!blank)
                return true;
            ++Position;
            continue;
        case TState::stTagOpen:
        case TState::stCloseTag: {
            // Saved before TagLetter runs, because that call overwrites state.
            const bool close = state == TState::stCloseTag;
            // Blanks are allowed before the tag letter, so "< b>" and "</ b>" work like "<b>" and
            // "</b>".
            if (blank) {
            } else if (!close && c == u'/') {
                state = TState::stCloseTag;
            } else if (!TagLetter(c, close, state)) {
                Token.Kind = TTokenKind::tkText; // the characters from "<" on start a word
                state = TState::stText;
            }
            ++Position;
            continue;
        }
        case TState::stColorDone:
            Token.Kind = TTokenKind::tkText;
            {
                // No character is consumed here, since Position is already past the ">". A value
                // that cannot be converted, such as "$" without digits, yields a text token with
                // empty text, so the tag's own characters do not appear.
                TColor color = 0;
                const bool valid = notation == TNotation::Hex   ? HexToColor(value, color)
                                   : notation == TNotation::Dec ? DecToColor(value, color)
                                                                : ColorByName(value, color);
                if (valid) {
                    Token.Kind = TTokenKind::tkColorOn;
                    Token.Value = color;
                }
            }
            return true;
        default:
            break;
        }
        // The tag states.
        if (c == u'>') {
            // The state alone decides the tag, so blanks before the ">" do not matter.
            if (const TTokenKind kind = TagEnd(state); kind != TTokenKind::tkNone) {
                Token.Kind = kind;
                ++Position;
                return true;
            }
            if (state == TState::stColorHex || state == TState::stColorDec || state == TState::stColorName ||
                state == TState::stColorEnd) {
                state = TState::stColorDone;
                ++Position;
                continue;
            }
            // A ">" that completes nothing, as in "<c>", turns the characters into text.
            fallBack();
            continue;
        }
        switch (state) {
        case TState::stTagB:
            // "b" alone is bold, and an "r" after it makes the tag a break instead.
            if (Lower(c) == u'r') {
                state = TState::stTagBR;
                ++Position;
                continue;
            }
            break;
        case TState::stTagC:
            if (c == u':') {
                state = TState::stColorValue;
                ++Position;
                continue;
            }
            break;
        case TState::stColorValue:
            // The first character picks the notation: "$FF" is hex, "255" decimal and "clRed" a
            // name. The "$" is not stored, while the first digit or letter belongs to the value
            // and is.
            if (c == u'$') {
                notation = TNotation::Hex;
                state = TState::stColorHex;
            } else if (IsDigit(c)) {
                notation = TNotation::Dec;
                value += c;
                state = TState::stColorDec;
            } else if (Lower(c) == u'c') {
                notation = TNotation::Name;
                value += c;
                state = TState::stColorName;
            } else {
                break;
            }
            ++Position;
            continue;
        case TState::stColorHex:
        case TState::stColorDec:
        case TState::stColorName: {
            const bool member = state == TState::stColorHex   ? IsHex(c)
                                : state == TState::stColorDec ? IsDigit(c)
                                                              : IsLetter(c);
            if (member) {
                value += c;
                ++Position;
                continue;
            }
            // After a blank the value is finished; stColorEnd accepts more blanks or the ">", and
            // anything else makes the tag text.
            if (blank) {
                state = TState::stColorEnd;
                ++Position;
                continue;
            }
            fallBack();
            continue;
        }
        default:
            break;
        }
        if (blank && state != TState::stColorHex && state != TState::stColorDec && state != TState::stColorName) {
            ++Position; // blanks inside a tag
            continue;
        }
        fallBack();
    }
}

// Link numbers start at 1, so 0 can mean no link. Each opening link tag takes a new number, even
// inside an open link, and one closing tag ends linking.
void BuildWordList(std::u16string_view Caption, TColor FontColor, TWordStyles FontStyle, TWordList& Words)
{
    Words.clear();
    // Colours nest: a closing colour tag returns to the colour before it. The label's own colour
    // stays at the bottom, so back() is valid however many closing tags there are.
    std::vector<TColor> colors{FontColor};
    TWordStyles style = FontStyle;
    bool inLink = false;
    std::int32_t links = 0;
    int position = 1;
    TToken token;
    auto word = [&](std::u16string Text) {
        Words.push_back({std::move(Text), TWordInfo{style, inLink ? links : 0, colors.back(), false}});
    };
    // Styles do not nest. In "<b><b>x</b>y" the first closing tag ends bold, so y is plain, and it
    // would also clear a bold that came from FontStyle.
    auto set = [&](TWordStyle S, bool On) {
        style = On ? static_cast<TWordStyles>(style | StyleBit(S)) : static_cast<TWordStyles>(style & ~StyleBit(S));
    };
    while (NextToken(Caption, position, token)) {
        switch (token.Kind) {
        case TTokenKind::tkText: word(std::move(token.Text)); break;
        case TTokenKind::tkSpace: word(u" "); break;
        // The text "<br>" is not blank, so CollapseBlanks keeps the break and the blanks on both
        // sides of it.
        case TTokenKind::tkBreak: Words.push_back({u"<br>", TWordInfo{0, 0, 0, true}}); break;
        case TTokenKind::tkBoldOn: set(TWordStyle::fsBold, true); break;
        case TTokenKind::tkBoldOff: set(TWordStyle::fsBold, false); break;
        case TTokenKind::tkItalicOn: set(TWordStyle::fsItalic, true); break;
        case TTokenKind::tkItalicOff: set(TWordStyle::fsItalic, false); break;
        case TTokenKind::tkUnderlineOn: set(TWordStyle::fsUnderline, true); break;
        case TTokenKind::tkUnderlineOff: set(TWordStyle::fsUnderline, false); break;
        case TTokenKind::tkStrikeOn: set(TWordStyle::fsStrikeOut, true); break;
        case TTokenKind::tkStrikeOff: set(TWordStyle::fsStrikeOut, false); break;
        case TTokenKind::tkColorOn: colors.push_back(token.Value); break;
        case TTokenKind::tkColorOff:
            if (colors.size() > 1)
                colors.pop_back();
            break;
        case TTokenKind::tkLinkOn:
            ++links;
            inLink = true;
            break;
        case TTokenKind::tkLinkOff: inLink = false; break;
        case TTokenKind::tkNone: break;
        }
    }
}

// An empty word counts as blank, as do control characters; a no-break space (160) does not.
bool IsBlankWord(std::u16string_view Text)
{
    for (char16_t c : Text)
        if (c > 32)
            return false;
    return true;
}

void CollapseBlanks(TWordList& Words)
{
    // One pass: a blank word right after a blank word goes.
    auto kept = Words.begin();
    // In "a <b> b" the tag splits the blanks into two words. The first one stays, with the style
    // from before the tag, and the second goes.
    bool previousBlank = false;
    for (auto word = Words.begin(); word != Words.end(); ++word) {
        const bool blank = IsBlankWord(word->Text);
        if (!(blank && previousBlank)) {
            // Until a word has been dropped both iterators point at the same element, and moving a
            // string onto itself could lose its text.
            if (kept != word)
                *kept = std::move(*word);
            ++kept;
        }
        previousBlank = blank;
    }
    Words.erase(kept, Words.end());
}

} // namespace brenlow
