/*
 * Turns an undo/redo history into a line-based text and back, and keeps that text in one file. The
 * text holds a first line naming the format, a dropped flag, the undo states, the shown state and
 * the redo states, one line per state, then a checksum line. Reading takes the parts in the order
 * in which writing puts them out, so a change to one side needs the same change to the other. A
 * file that exists but cannot be used is reported on standard error and renamed where possible,
 * and the caller gets no history.
 */
#include "BL_KeptHistory.h"

#include "BL_Const.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <cstdint>
#include <cstdio>

namespace brenlow {

namespace {

// The number belongs to the format: ParseHistory compares the whole line, so changing it makes
// files with the old line unreadable.
constexpr char Magic[] = "Brenlow history 1";
// More states than the window keeps is a damaged file, not a long history.
constexpr int MostStates = 100000;

std::uint64_t Checksum(const char* Data, qsizetype Size)
{
    std::uint64_t h = 14695981039346656037ULL; // FNV-1a
    for (qsizetype i = 0; i < Size; ++i) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed and would
        // change the upper bits of the hash too.
        h ^= static_cast<unsigned char>(Data[i]);
        h *= 1099511628211ULL;
    }
    return h;
}

// number load phase cells(81 x 3 hex digits) givens(81 digits) =label
void FormatState(QByteArray& Out, const TGridState& S)
{
    Out += QByteArray::number(S.Number) + ' ' + QByteArray::number(S.Load) + ' ' + (S.Candidates ? "c " : "v ");
    // Bit d stands for digit d, so candidates 1, 4 and 9 are 2 + 16 + 512 = 530, written "212".
    // The padding keeps each cell three characters wide, as ParseState cuts by position.
    for (std::uint16_t m : S.Cells)
        Out += QByteArray::number(m, 16).rightJustified(3, '0');
    Out += ' ';
    // A given 7 is the mask 0x80, whose seven trailing zeros yield '7'. An empty mask is written
    // '0' explicitly, since countr_zero would return 16 for it.
    for (std::uint16_t g : S.Givens)
        Out += static_cast<char>('0' + (g ? std::countr_zero(g) : 0));
    // Percent-encoding keeps blanks and line breaks out of the label, which would otherwise split
    // the field or the line.
    Out += " =" + QUrl::toPercentEncoding(S.Label) + '\n';
}

std::optional<TGridState> ParseState(const QByteArray& Line)
{
    const QList<QByteArray> f = Line.split(' ');
    if (f.size() != 6 || (f[2] != "c" && f[2] != "v") || f[3].size() != 81 * 3 || f[4].size() != 81 ||
        !f[5].startsWith('='))
        return std::nullopt;
    TGridState s;
    bool ok = false;
    s.Number = f[0].toInt(&ok);
    if (!ok || s.Number < 0 || s.Number > SudokuCount)
        return std::nullopt;
    s.Load = f[1].toInt(&ok);
    if (!ok || s.Load < 0)
        return std::nullopt;
    s.Candidates = f[2] == "c";
    for (int i = 0; i < 81; ++i) {
        const unsigned m = f[3].mid(i * 3, 3).toUInt(&ok, 16);
        // Only bits 1 to 9 may be set; an empty mask passes.
        if (!ok || (m & ~0x3FEU) != 0)
            return std::nullopt;
        s.Cells[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(m);
        const char g = f[4][i];
        if (g < '0' || g > '9')
            return std::nullopt;
        s.Givens[static_cast<std::size_t>(i)] = g == '0' ? std::uint16_t{0} : static_cast<std::uint16_t>(1U << (g - '0'));
    }
    s.Label = QUrl::fromPercentEncoding(f[5].mid(1));
    if (s.Label.size() > 1000) // a label is a few words
        return std::nullopt;
    return s;
}

void SayOnStandardError(const QString& Text)
{
    std::fprintf(stderr, "brenlow: %s\n", Text.toLocal8Bit().constData());
}

} // namespace

QByteArray FormatHistory(const TKeptHistory& History)
{
    QByteArray out = QByteArray(Magic) + '\n';
    out += "dropped " + QByteArray(History.Dropped ? "1" : "0") + '\n';
    out += "undo " + QByteArray::number(History.Undo.size()) + '\n';
    for (const TGridState& s : History.Undo)
        FormatState(out, s);
    out += "shown\n";
    FormatState(out, History.Shown);
    out += "redo " + QByteArray::number(History.Redo.size()) + '\n';
    for (const TGridState& s : History.Redo)
        FormatState(out, s);
    // The sum covers all bytes so far, including the line break before "end"; it is computed
    // before the line is appended.
    out += "end " + QByteArray::number(static_cast<qulonglong>(Checksum(out.constData(), out.size())), 16) + '\n';
    return out;
}

std::optional<TKeptHistory> ParseHistory(const QByteArray& Text, QString& Why)
{
    const qsizetype endAt = Text.lastIndexOf("\nend ");
    // Checked before the checksum, so a file with another format number is named as such and not
    // as damaged.
    if (!Text.startsWith(QByteArray(Magic) + '\n')) {
        Why = Text.startsWith("Brenlow history ") ? QStringLiteral("it is from another version of Brenlow")
                                                   : QStringLiteral("it is no Brenlow history");
        return std::nullopt;
    }
    if (endAt < 0 || !Text.endsWith('\n')) {
        Why = QStringLiteral("it is cut short");
        return std::nullopt;
    }
    bool ok = false;
    // "\nend " takes 5 characters and the final line break 1: with endAt 100 and 16 hex digits the
    // size is 122, and 122 - 100 - 6 gives 16.
    const std::uint64_t sum = Text.mid(endAt + 5, Text.size() - endAt - 6).toULongLong(&ok, 16);
    if (!ok || sum != Checksum(Text.constData(), endAt + 1)) {
        Why = QStringLiteral("it is damaged (its checksum does not match)");
        return std::nullopt;
    }
    // Cutting before the last line break leaves no empty line at the end, which the final test of
    // at relies on.
    const QList<QByteArray> lines = Text.left(endAt).split('\n');
    // Stands for every failure below, and is cleared on success.
    Why = QStringLiteral("it is damaged");
    qsizetype at = 1;
    auto next = [&]() -> std::optional<QByteArray> {
        if (at >= lines.size())
            return std::nullopt;
        return lines[at++];
    };
    auto count = [&](const char* Key) -> std::optional<int> {
        const std::optional<QByteArray> line = next();
        if (!line || !line->startsWith(QByteArray(Key) + ' '))
            return std::nullopt;
        bool good = false;
        const int n = line->mid(static_cast<qsizetype>(qstrlen(Key)) + 1).toInt(&good);
        return good && n >= 0 && n <= MostStates ? std::optional<int>(n) : std::nullopt;
    };
    auto states = [&](int N, std::vector<TGridState>& Into) {
        for (int i = 0; i < N; ++i) {
            const std::optional<QByteArray> line = next();
            std::optional<TGridState> s = line ? ParseState(*line) : std::nullopt;
            if (!s)
                return false;
            Into.push_back(std::move(*s));
        }
        return true;
    };
    TKeptHistory h;
    const std::optional<int> dropped = count("dropped");
    if (!dropped || *dropped > 1)
        return std::nullopt;
    h.Dropped = *dropped == 1;
    const std::optional<int> undo = count("undo");
    // The operands run left to right and each consumes lines, so their order is the file's order.
    // A missing line compares unequal to "shown" and fails too.
    if (!undo || !states(*undo, h.Undo) || next() != QByteArray("shown"))
        return std::nullopt;
    std::vector<TGridState> shown;
    if (!states(1, shown))
        return std::nullopt;
    h.Shown = std::move(shown.front());
    const std::optional<int> redo = count("redo");
    // Lines left over after the redo states also make the text invalid.
    if (!redo || !states(*redo, h.Redo) || at != lines.size())
        return std::nullopt;
    Why.clear();
    return h;
}

QString DefaultHistoryPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state)) // relative paths are to be ignored
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/brenlow/history");
}

std::optional<TKeptHistory> ReadHistoryFile(const QString& Path)
{
    QFile file(Path);
    if (!file.exists())
        return std::nullopt;
    QString why;
    std::optional<TKeptHistory> history;
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("it cannot be read (%1)").arg(file.errorString());
    } else if (file.size() > 64LL * 1024 * 1024) {
        why = QStringLiteral("it is too large");
    } else {
        history = ParseHistory(file.readAll(), why);
        if (!history && why.isEmpty())
            why = QStringLiteral("it cannot be read (%1)").arg(file.errorString());
    }
    file.close();
    if (history)
        return history;
    const QString aside = Path + QStringLiteral(".damaged");
    // QFile::rename does not overwrite an existing file, so an earlier one set aside has to go
    // first; only the latest is kept.
    QFile::remove(aside);
    const bool moved = QFile::rename(Path, aside);
    SayOnStandardError(moved ? QStringLiteral("the kept history %1 was set aside as %2: %3").arg(Path, aside, why)
                             : QStringLiteral("the kept history %1 is not used: %2").arg(Path, why));
    return std::nullopt;
}

bool WriteHistoryFile(const QString& Path, const TKeptHistory& History, QString& Why)
{
    const QFileInfo info(Path);
    if (!QDir().mkpath(info.absolutePath())) {
        Why = QStringLiteral("cannot make the folder %1").arg(info.absolutePath());
        return false;
    }
    QSaveFile file(Path);
    // QSaveFile writes to a temporary file and replaces Path only in commit, so a failed write
    // leaves the previous history in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(FormatHistory(History)) < 0 || !file.commit()) {
        Why = QStringLiteral("cannot write %1: %2").arg(Path, file.errorString());
        return false;
    }
    return true;
}

} // namespace brenlow
