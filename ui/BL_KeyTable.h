// The program-wide key table: every key press of every window of the program
// passes it before the focused control sees it. Keys of the table and the
// paste keys (Ctrl+V, Shift+Insert) go to the main window's handlers. A
// click also gives its window the keyboard, where no window manager does.
#pragma once

#include <QObject>

#include <functional>

namespace brenlow {

class TKeyTable final : public QObject {
public:
    // OnKey gets the key's virtual-key code (BL_Keys.h) and says whether it
    // handled it; OnPaste runs for the paste keys. Installs itself on the
    // application until it is destroyed.
    TKeyTable(QObject* Parent, std::function<bool(int VirtualKey)> OnKey, std::function<void()> OnPaste);
    ~TKeyTable() override;
    TKeyTable(const TKeyTable&) = delete;
    TKeyTable& operator=(const TKeyTable&) = delete;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    std::function<bool(int)> FOnKey;
    std::function<void()> FOnPaste;
};

} // namespace brenlow
