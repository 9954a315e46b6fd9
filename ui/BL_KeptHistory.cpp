#include "BL_KeptHistory.h"

#include "BL_Const.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace brenlow {

namespace {

// The number belongs to the format: ParseHistory compares the whole line, so changing it makes
// files with the old line unreadable.
constexpr char Magic[] = "Brenlow history 1";
// More states than the window keeps is a damaged file, not a long history.
constexpr int MostStates = 100000;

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

// What a path that is no regular file is instead.
QString NotRegularWhy(const QFileInfo& Info)
{
    struct stat st {};
    const char* kind = "neither a file nor a folder";
    if (::stat(QFile::encodeName(Info.filePath()).constData(), &st) == 0) {
        if (S_ISFIFO(st.st_mode))
            kind = "a pipe (FIFO)";
        else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
            kind = "a device";
        else if (S_ISSOCK(st.st_mode))
            kind = "a socket";
    }
    return QStringLiteral("it is %1, not a regular file").arg(QLatin1String(kind));
}

// Reads up to Most bytes of the regular file at Path into Text. The open
// never waits (a pipe put there since the look gives no writer to wait
// for), and what was opened is looked at again before it is read.
bool ReadAtMost(const QString& Path, qint64 Most, QByteArray& Text, QString& Why)
{
    const int fd = ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        Why = QStringLiteral("it cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat st {};
    bool good = ::fstat(fd, &st) == 0;
    if (good && !S_ISREG(st.st_mode)) {
        Why = NotRegularWhy(QFileInfo(Path));
        good = false;
    }
    if (good) {
        Text.resize(static_cast<qsizetype>(std::min<qint64>(std::max<qint64>(st.st_size, 0) + 1, Most)));
        qsizetype have = 0;
        while (have < Most) {
            if (have == Text.size())
                Text.resize(static_cast<qsizetype>(std::min<qint64>(2 * static_cast<qint64>(have) + 4096, Most)));
            const ssize_t n = ::read(fd, Text.data() + have, static_cast<std::size_t>(Text.size() - have));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                Why = QStringLiteral("it cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
                good = false;
                break;
            }
            if (n == 0)
                break;
            have += n;
        }
        Text.truncate(have);
    }
    ::close(fd);
    return good;
}

// The reason for a failed write: from its errno where that tells, else
// from the disk and the folder as they are now.
TKeepFault FaultOf(int Error, const QString& Folder, qsizetype Needed)
{
    if (Error == ENOSPC || Error == EDQUOT)
        return TKeepFault::DiskFull;
    if (Error == EACCES || Error == EPERM || Error == EROFS)
        return TKeepFault::NoPermission;
    const QStorageInfo disk(Folder);
    if (disk.isValid() && disk.isReady() && Needed > 0 && disk.bytesAvailable() < Needed)
        return TKeepFault::DiskFull;
    if ((disk.isValid() && disk.isReadOnly()) || (QFileInfo(Folder).isDir() &&
                                                  ::access(QFile::encodeName(Folder).constData(), W_OK) != 0))
        return TKeepFault::NoPermission;
    return TKeepFault::Other;
}

// "the disk is full" and the like, for standard error; empty for Other.
QString FaultWords(TKeepFault Fault, const QString& Folder)
{
    switch (Fault) {
    case TKeepFault::DiskFull: return QStringLiteral("the disk is full");
    case TKeepFault::NoPermission: return QStringLiteral("no permission to write in %1").arg(Folder);
    case TKeepFault::None:
    case TKeepFault::Other: break;
    }
    return {};
}

} // namespace

std::uint64_t HistoryChecksum(const char* Data, qsizetype Size)
{
    std::uint64_t h = 14695981039346656037ULL; // FNV-1a
    for (qsizetype i = 0; i < Size; ++i) {
        h ^= static_cast<unsigned char>(Data[i]);
        h *= 1099511628211ULL;
    }
    return h;
}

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
    out += "end " + QByteArray::number(static_cast<qulonglong>(HistoryChecksum(out.constData(), out.size())), 16) + '\n';
    return out;
}

namespace {

// The frame of a history's text: its first line, its end line and the
// checksum there. The lines between, after the first, or nothing (and Why).
std::optional<QList<QByteArray>> HistoryLines(const QByteArray& Text, QString& Why)
{
    const qsizetype endAt = Text.lastIndexOf("\nend ");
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
    const std::uint64_t sum = Text.mid(endAt + 5, Text.size() - endAt - 6).toULongLong(&ok, 16);
    if (!ok || sum != HistoryChecksum(Text.constData(), endAt + 1)) {
        Why = QStringLiteral("it is damaged (its checksum does not match)");
        return std::nullopt;
    }
    QList<QByteArray> lines = Text.left(endAt).split('\n');
    lines.removeFirst();
    return lines;
}

// Reads a history's lines one at a time.
class THistoryReader {
public:
    explicit THistoryReader(const QList<QByteArray>& Lines) : FLines(Lines) {}
    [[nodiscard]] bool AtEnd() const { return FAt >= FLines.size(); }
    std::optional<QByteArray> Next()
    {
        if (AtEnd())
            return std::nullopt;
        return FLines[FAt++];
    }
    // "Key N", N from 0 to MostStates.
    std::optional<int> Count(const char* Key)
    {
        const std::optional<QByteArray> line = Next();
        if (!line || !line->startsWith(QByteArray(Key) + ' '))
            return std::nullopt;
        bool good = false;
        const int n = line->mid(static_cast<qsizetype>(qstrlen(Key)) + 1).toInt(&good);
        return good && n >= 0 && n <= MostStates ? std::optional<int>(n) : std::nullopt;
    }
    // N states, one a line, into Into.
    bool States(int N, std::vector<TGridState>& Into)
    {
        for (int i = 0; i < N; ++i) {
            const std::optional<QByteArray> line = Next();
            std::optional<TGridState> s = line ? ParseState(*line) : std::nullopt;
            if (!s)
                return false;
            Into.push_back(std::move(*s));
        }
        return true;
    }

private:
    const QList<QByteArray>& FLines;
    qsizetype FAt = 0;
};

} // namespace

std::optional<TKeptHistory> ParseHistory(const QByteArray& Text, QString& Why)
{
    const std::optional<QList<QByteArray>> lines = HistoryLines(Text, Why);
    if (!lines)
        return std::nullopt;
    Why = QStringLiteral("it is damaged");
    THistoryReader in(*lines);
    TKeptHistory h;
    const std::optional<int> dropped = in.Count("dropped");
    if (!dropped || *dropped > 1)
        return std::nullopt;
    h.Dropped = *dropped == 1;
    const std::optional<int> undo = in.Count("undo");
    if (!undo || !in.States(*undo, h.Undo) || in.Next() != QByteArray("shown"))
        return std::nullopt;
    std::vector<TGridState> shown;
    if (!in.States(1, shown))
        return std::nullopt;
    h.Shown = std::move(shown.front());
    const std::optional<int> redo = in.Count("redo");
    if (!redo || !in.States(*redo, h.Redo) || !in.AtEnd())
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
    const QFileInfo info(Path); // follows a link; isSymLink() looks at the name itself
    if (!info.exists())
        return std::nullopt; // nothing there, or a link to nothing
    if (info.isDir()) {
        // Perhaps the user's own: not moved away, and nothing is kept there.
        SayOnStandardError(QStringLiteral("the kept history %1 is not used: it is a folder").arg(Path));
        return std::nullopt;
    }
    QString why;
    std::optional<TKeptHistory> history;
    if (!info.isFile()) {
        why = NotRegularWhy(info);
    } else if (info.size() > MostHistoryBytes) {
        why = QStringLiteral("it is too large");
    } else {
        QByteArray text;
        if (ReadAtMost(Path, MostHistoryBytes + 1, text, why)) {
            if (text.size() > MostHistoryBytes)
                why = QStringLiteral("it is too large");
            else
                history = ParseHistory(text, why);
        }
    }
    if (history)
        return history;
    // rename(2) itself: it moves a link, not what it points to, and never
    // opens a pipe to copy it.
    const QString aside = Path + QStringLiteral(".damaged");
    const bool moved = ::rename(QFile::encodeName(Path).constData(), QFile::encodeName(aside).constData()) == 0;
    SayOnStandardError(moved ? QStringLiteral("the kept history %1 was set aside as %2: %3").arg(Path, aside, why)
                             : QStringLiteral("the kept history %1 is not used: %2").arg(Path, why));
    return std::nullopt;
}

TKeepFault WriteHistoryFile(const QString& Path, const TKeptHistory& History, QString& Why, const THistoryWrite& Write)
{
    const QFileInfo info(Path);
    const QString folder = info.absolutePath();
    const QByteArray text = FormatHistory(History);
    errno = 0;
    if (!QDir().mkpath(folder)) {
        const TKeepFault fault = FaultOf(errno, folder, 0);
        Why = QStringLiteral("cannot make the folder %1").arg(folder);
        if (fault != TKeepFault::Other)
            Why += QStringLiteral(": ") + FaultWords(fault, folder);
        return fault;
    }
    // A link to a device or a pipe is never written through: the new file
    // would take the device's place.
    if (info.exists() && !info.isFile() && !info.isDir()) {
        Why = QStringLiteral("cannot write %1: %2").arg(Path, NotRegularWhy(info));
        return TKeepFault::Other;
    }
    // Unbuffered, so that a failing write says so at once, with its errno.
    QSaveFile file(Path);
    errno = 0;
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (written) {
        errno = 0;
        written = (Write ? Write(file, text) : file.write(text)) == text.size();
    }
    int error = errno;
    if (written) {
        errno = 0;
        written = file.commit(); // also what a full disk refuses at the end
        error = errno;
    } else {
        file.cancelWriting(); // the file there stays as it was
    }
    if (written)
        return TKeepFault::None;
    const TKeepFault fault = FaultOf(error, folder, text.size());
    Why = QStringLiteral("cannot write %1: %2").arg(Path, fault == TKeepFault::Other ? file.errorString()
                                                                                      : FaultWords(fault, folder));
    return fault;
}

} // namespace brenlow
