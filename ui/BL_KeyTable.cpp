/*
 * Turns key presses anywhere in the program into commands through an event filter on the
 * application. A key's shortcut override is accepted first, so Qt delivers it as a plain press;
 * that press is read by the same reader and offered to FRun. Returning true ends an event here.
 */
#include "BL_KeyTable.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace brenlow {

namespace {

bool IsEditing(TCommandId Id)
{
    return Id == TCommandId::Paste || Id == TCommandId::Copy || Id == TCommandId::Undo || Id == TCommandId::Redo;
}

} // namespace

TKeyTable::TKeyTable(QObject* Parent, std::function<bool(TCommand)> Run) : QObject(Parent), FRun(std::move(Run))
{
    qApp->installEventFilter(this);
}

TKeyTable::~TKeyTable() { qApp->removeEventFilter(this); }

bool TKeyTable::eventFilter(QObject* Watched, QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(Event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // From now on every window of the program shows its focus.
            for (QWidget* window : QApplication::topLevelWidgets())
                window->setAttribute(Qt::WA_KeyboardFocusChange);
        }
        if (const auto command = FKeys.CommandOf(*key)) {
            // A declined press that its widget ignores passes here again for the parent, so FRun
            // may be asked repeatedly.
            const bool taken = FRun(*command);
            // A declined digit, with no cell selected, goes on to the widget; a declined paste
            // would not.
            if (taken || IsEditing(command->Id))
                return true;
        }
        break;
    }
    case QEvent::ShortcutOverride:
        // Keys of the table are ours, not a shortcut's.
        if (FKeys.CommandOf(*static_cast<QKeyEvent*>(Event)))
            Event->accept();
        break;
    case QEvent::MouseButtonPress:
        if (Watched->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(Watched)->window();
            // The click itself is not consumed.
            if (!window->isActiveWindow() && window->isVisible())
                window->activateWindow();
        }
        break;
    default: break;
    }
    return QObject::eventFilter(Watched, Event);
}

} // namespace brenlow
