// libFuzzer target: any bytes through the kept history's parser. The input's
// checksum line is made right first (the fuzzer would seldom guess one), so
// the inputs reach the fields. What parses, written out again, parses to the
// same history, and writing that gives the same bytes.
#include "BL_KeptHistory.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace brenlow;

#define CHECK(Condition) \
    ((Condition) ? static_cast<void>(0) : (std::fprintf(stderr, "check failed: %s\n", #Condition), std::abort()))

namespace {

// Text with its last "end" line (or, without one, a line more) carrying the
// right checksum.
QByteArray WithChecksum(QByteArray Text)
{
    if (const qsizetype end = Text.lastIndexOf("\nend "); end >= 0)
        Text.truncate(end + 1);
    else if (!Text.endsWith('\n'))
        Text += '\n';
    return Text + "end " + QByteArray::number(static_cast<qulonglong>(HistoryChecksum(Text.constData(), Text.size())), 16) + '\n';
}

bool Same(const TGridState& A, const TGridState& B)
{
    return A == B && A.Load == B.Load && A.Givens == B.Givens;
}

bool Same(const std::vector<TGridState>& A, const std::vector<TGridState>& B)
{
    if (A.size() != B.size())
        return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (!Same(A[i], B[i]))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const QByteArray raw(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    for (const QByteArray& text : {raw, WithChecksum(raw)}) {
        QString why;
        const std::optional<TKeptHistory> history = ParseHistory(text, why);
        CHECK(history.has_value() == why.isEmpty()); // a text that fails says why
        if (!history)
            continue;
        const QByteArray written = FormatHistory(*history);
        QString again;
        const std::optional<TKeptHistory> back = ParseHistory(written, again);
        CHECK(back.has_value());
        CHECK(back->Dropped == history->Dropped);
        CHECK(Same(back->Undo, history->Undo));
        CHECK(Same(back->Shown, history->Shown));
        CHECK(Same(back->Redo, history->Redo));
        CHECK(FormatHistory(*back) == written);
    }
    return 0;
}
