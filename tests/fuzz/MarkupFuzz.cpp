// libFuzzer target: arbitrary UTF-16 captions through the tokenizer and the
// word list. Checks that tokenizing terminates and stays inside the caption,
// that every link index lies between 0 and the number of link tags, and that
// no two blank words stand side by side after CollapseBlanks.
#include "LX_Markup.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace brenlow;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    std::u16string caption(Size / 2, u'\0');
    std::memcpy(caption.data(), Data, caption.size() * 2);

    int position = 1, links = 0;
    TToken token;
    while (NextToken(caption, position, token)) {
        static_cast<void>(token);
        if (position < 1 || position > static_cast<int>(caption.size()) + 1)
            (std::fprintf(stderr, "check failed at line %d\n", __LINE__), std::abort());
        links += token.Kind == TTokenKind::tkLinkOn;
    }
    // Each token moves on by at least one character, so the loop above ends.

    TWordList words;
    BuildWordList(caption, 0x123456, 0, words);
    for (const TWord& w : words)
        if (w.Info.LinkIndex < 0 || w.Info.LinkIndex > links || (w.Info.IsBreak && w.Text != u"<br>"))
            (std::fprintf(stderr, "check failed at line %d\n", __LINE__), std::abort());
    CollapseBlanks(words);
    for (std::size_t i = 1; i < words.size(); ++i)
        if (IsBlankWord(words[i].Text) && IsBlankWord(words[i - 1].Text))
            (std::fprintf(stderr, "check failed at line %d\n", __LINE__), std::abort());
    return 0;
}
