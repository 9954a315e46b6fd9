// The program-wide key table: every key press of every window of the program
// passes it before the focused control sees it. Keys of the table and the
// editing keys (paste: Ctrl+V, Shift+Insert; copy: Ctrl+Insert; undo: Ctrl+Z;
// redo: Ctrl+Y, Ctrl+Shift+Z) go to the main window's handlers. A click also
// gives its window the keyboard, where no window manager does.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>

class QKeyEvent;

namespace brenlow {

enum class TEditKey : std::uint8_t { Paste, Copy, Undo, Redo };

class TKeyTable final : public QObject {
public:
    // OnKey gets the key's virtual-key code (BL_Keys.h) and says whether it
    // handled it; OnEdit runs for the editing keys. Installs itself on the
    // application until it is destroyed.
    TKeyTable(QObject* Parent, std::function<bool(int VirtualKey)> OnKey, std::function<void(TEditKey)> OnEdit);
    ~TKeyTable() override;
    // The editing key Key is, if any.
    [[nodiscard]] static std::optional<TEditKey> EditKeyOf(const QKeyEvent& Key);
    TKeyTable(const TKeyTable&) = delete;
    TKeyTable& operator=(const TKeyTable&) = delete;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    std::function<bool(int)> FOnKey;
    std::function<void(TEditKey)> FOnEdit;
};

} // namespace brenlow
