// The window's history kept on disk, so that a close, a crash or a logout
// loses nothing: the undo states oldest first, the state shown and the redo
// states, in one text file that is replaced whole on each write (a new file,
// then a rename), so that a reader never sees half of one and the last of
// two programs to write wins.
#pragma once

#include "BL_SecondPress.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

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

// $XDG_STATE_HOME/brenlow/history, else ~/.local/state/brenlow/history.
[[nodiscard]] QString DefaultHistoryPath();

// Reads the file at Path. A missing file gives nothing, silently; one that
// cannot be read or is damaged, truncated or of another version is renamed
// to Path + ".damaged" and one line on standard error says so.
[[nodiscard]] std::optional<TKeptHistory> ReadHistoryFile(const QString& Path);
// Writes the file at Path, creating its folder; false, with the reason in
// Why, when that fails.
bool WriteHistoryFile(const QString& Path, const TKeptHistory& History, QString& Why);

} // namespace brenlow
