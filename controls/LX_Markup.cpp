#include "LX_Markup.h"

#include <array>

namespace brenlow {

namespace {

// Where a tag stands once its letter is read: after "<" or after "</".
enum class TState : std::uint8_t {
    stTagA,
    stTagB,
    stTagBR,
    stTagC,
    stTagI,
    stTagS,
    stTagU,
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

// One call of NextToken: the caption, the position it moves on, where the
// token started and the colour value read so far. A tag that breaks off
// starts no token of its own: its characters stay at the front of the token
// that follows, and the digits or letters of its colour value stay in Value.
struct TScan {
    std::u16string_view Caption;
    int& Position;
    const int Start;
    TNotation Notation = TNotation::None;
    std::u16string Value;

    TScan(std::u16string_view C, int& P) : Caption(C), Position(P), Start(P) {}

    bool AtEnd() const { return Position > static_cast<int>(Caption.size()); }

    // The character at Position, as tags read it: any wide character reads as "a".
    char16_t Peek() const
    {
        const char16_t raw = Caption[static_cast<std::size_t>(Position - 1)];
        return raw >= 256 ? u'a' : raw;
    }

    // Moves past the next character into C; false at the end of the caption.
    bool Take(char16_t& C)
    {
        if (AtEnd())
            return false;
        C = Peek();
        ++Position;
        return true;
    }

    // The characters from the token's start up to Position.
    std::u16string_view Read() const
    {
        return Caption.substr(static_cast<std::size_t>(Start - 1), static_cast<std::size_t>(Position - Start));
    }
};

// How the reading of a tag ended.
enum class TTagEnd : std::uint8_t {
    Token,   // a whole tag, its token made
    NoToken, // the caption ended inside the tag: no token at all
    Word,    // no tag letter after "<": the characters from "<" on start a word
    Dropped, // a character that does not fit: the token starts over after it
};

// A word: characters up to a blank, a "<" or the end of the caption.
bool ReadWord(TScan& S, TToken& Token)
{
    Token.Kind = TTokenKind::tkText;
    while (!S.AtEnd() && S.Peek() != u'<' && !IsBlank(S.Peek()))
        ++S.Position;
    Token.Text.assign(S.Read());
    return true;
}

// A run of blanks. Its text stays empty unless it reaches the end of the
// caption, where it holds every character from the token's start.
bool ReadBlanks(TScan& S, TToken& Token)
{
    Token.Kind = TTokenKind::tkSpace;
    while (!S.AtEnd() && IsBlank(S.Peek()))
        ++S.Position;
    if (S.AtEnd())
        Token.Text.assign(S.Read());
    return true;
}

// The ">" of a colour tag has been read. The colour is made when a character
// follows it; a value that is not a colour gives an empty word.
TTagEnd EndColor(const TScan& S, TToken& Token)
{
    if (S.AtEnd())
        return TTagEnd::NoToken;
    TColor color = 0;
    const bool valid = S.Notation == TNotation::Hex   ? HexToColor(S.Value, color)
                       : S.Notation == TNotation::Dec ? DecToColor(S.Value, color)
                                                      : ColorByName(S.Value, color);
    Token.Kind = valid ? TTokenKind::tkColorOn : TTokenKind::tkText;
    if (valid)
        Token.Value = color;
    return TTagEnd::Token;
}

// A colour's value after "<c:": blanks, then "$" and hexadecimal digits,
// decimal digits, or a name from "c" on; then blanks and ">".
TTagEnd ReadColor(TScan& S, TToken& Token)
{
    char16_t c = 0;
    for (;;) { // the value's first character tells its notation
        if (!S.Take(c))
            return TTagEnd::NoToken;
        if (c == u'$') {
            S.Notation = TNotation::Hex;
            break;
        }
        if (IsDigit(c) || Lower(c) == u'c') {
            S.Notation = IsDigit(c) ? TNotation::Dec : TNotation::Name;
            S.Value += c;
            break;
        }
        if (!IsBlank(c))
            return TTagEnd::Dropped;
    }
    auto member = [&S](char16_t C) {
        return S.Notation == TNotation::Hex ? IsHex(C) : S.Notation == TNotation::Dec ? IsDigit(C) : IsLetter(C);
    };
    for (;;) { // the rest of the value
        if (!S.Take(c))
            return TTagEnd::NoToken;
        if (!member(c))
            break;
        S.Value += c;
    }
    while (IsBlank(c)) // blanks after the value
        if (!S.Take(c))
            return TTagEnd::NoToken;
    return c == u'>' ? EndColor(S, Token) : TTagEnd::Dropped;
}

// The rest of a tag after its letter: blanks, the "r" of "<br", the ":" of
// a colour, and the closing ">".
TTagEnd ReadTagRest(TScan& S, TState State, TToken& Token)
{
    char16_t c = 0;
    for (;;) {
        if (!S.Take(c))
            return TTagEnd::NoToken;
        if (c == u'>') {
            Token.Kind = TagEnd(State); // tkNone for "<c>", which is no tag
            return Token.Kind == TTokenKind::tkNone ? TTagEnd::Dropped : TTagEnd::Token;
        }
        if (State == TState::stTagB && Lower(c) == u'r')
            State = TState::stTagBR;
        else if (State == TState::stTagC && c == u':')
            return ReadColor(S, Token);
        else if (!IsBlank(c))
            return TTagEnd::Dropped;
    }
}

// A tag from its "<": blanks, an optional "/" and the tag's letter, then the rest.
TTagEnd ReadTag(TScan& S, TToken& Token)
{
    ++S.Position; // the "<"
    bool close = false;
    char16_t c = 0;
    for (;;) {
        if (!S.Take(c))
            return TTagEnd::NoToken;
        if (IsBlank(c))
            continue;
        if (!close && c == u'/') {
            close = true;
            continue;
        }
        TState state{};
        if (!TagLetter(c, close, state))
            return TTagEnd::Word;
        return ReadTagRest(S, state, Token);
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

// A token is a run of blanks, a tag or a word. A tag that breaks off on a
// character that does not fit leaves its characters to the token that
// follows, which starts over after that character.
bool NextToken(std::u16string_view Caption, int& Position, TToken& Token)
{
    Token = TToken();
    TScan scan(Caption, Position);
    for (;;) {
        if (scan.AtEnd())
            return false;
        const char16_t c = scan.Peek();
        if (IsBlank(c))
            return ReadBlanks(scan, Token);
        if (c != u'<')
            return ReadWord(scan, Token);
        switch (ReadTag(scan, Token)) {
        case TTagEnd::Token: return true;
        case TTagEnd::NoToken: return false;
        case TTagEnd::Word: return ReadWord(scan, Token);
        case TTagEnd::Dropped: break;
        }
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
