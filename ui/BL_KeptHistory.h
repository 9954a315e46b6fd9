// The window's history kept on disk, so that a close, a crash or a logout
// loses nothing: the undo states oldest first, the state shown and the redo
// states, in one text file that is replaced whole on each write (a new file,
// then a rename), so that a reader never sees half of one and the last of
// two programs to write wins.
#pragma once

#include "BL_SecondPress.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QSaveFile;

namespace brenlow {

struct TKeptHistory {
    std::vector<TGridState> Undo; // oldest first
    TGridState Shown;
    std::vector<TGridState> Redo; // as the window keeps them: the next redo last
    bool Dropped = false;         // the undo states lost their oldest ones to the limit
};

// The file's text, and back. Reading checks every field and the checksum
// at the end; a text that fails says why in Why.
[[nodiscard]] QByteArray FormatHistory(const TKeptHistory& History);
[[nodiscard]] std::optional<TKeptHistory> ParseHistory(const QByteArray& Text, QString& Why);
// The checksum the "end" line carries: FNV-1a over everything before it.
[[nodiscard]] std::uint64_t HistoryChecksum(const char* Data, qsizetype Size);

// $XDG_STATE_HOME/brenlow/history, else ~/.local/state/brenlow/history.
[[nodiscard]] QString DefaultHistoryPath();

// The largest file taken for a history: the window's 1000 steps take a few
// hundred kilobytes.
inline constexpr qint64 MostHistoryBytes = 64LL * 1024 * 1024;

// Reads the file at Path. A missing file gives nothing, silently. Only a
// regular file (or a link to one) is opened, never waiting on a pipe, and
// no more than MostHistoryBytes and one byte of it are read. A folder there
// is left alone, with one line on standard error. Anything else (one that
// cannot be read, is too large, damaged, truncated or of another version,
// a pipe, a device) is renamed to Path + ".damaged" (a link as a link) and
// one line on standard error says so.
[[nodiscard]] std::optional<TKeptHistory> ReadHistoryFile(const QString& Path);

// Why the history could not be written, as far as that can be told.
enum class TKeepFault : std::uint8_t {
    None,         // written
    DiskFull,     // no room left on the disk (or over the user's quota)
    NoPermission, // the folder may not be written to, or is on a read-only disk
    Other,
};
// What puts the text into the new file: File.write(Text) unless a test
// stands in a short or failing write. Returns what QIODevice::write does.
using THistoryWrite = std::function<qint64(QSaveFile& File, const QByteArray& Text)>;
// Writes the file at Path, creating its folder. A write that fails, also
// half-way (a full disk), leaves the file that was there as it was; the
// reason is in Why, in words for standard error.
[[nodiscard]] TKeepFault WriteHistoryFile(const QString& Path, const TKeptHistory& History, QString& Why,
                                          const THistoryWrite& Write = {});

} // namespace brenlow
