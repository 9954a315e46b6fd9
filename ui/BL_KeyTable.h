// The program-wide key table: every key press of every window of the program
// passes it before the focused control sees it. A key that names a command
// (BL_Keys.h) goes to the handler, which says whether it took it; the
// editing keys are always taken. A click also gives its window the keyboard,
// where no window manager does.
#pragma once

#include "BL_Command.h"
#include "BL_Keys.h"

#include <QObject>

#include <functional>

namespace brenlow {

class TKeyTable final : public QObject {
public:
    // Installs itself on the application until it is destroyed.
    TKeyTable(QObject* Parent, std::function<bool(TCommand)> Run);
    ~TKeyTable() override;
    TKeyTable(const TKeyTable&) = delete;
    TKeyTable& operator=(const TKeyTable&) = delete;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    std::function<bool(TCommand)> FRun;
    TKeyReader FKeys;
};

} // namespace brenlow
