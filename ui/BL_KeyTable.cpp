#include "BL_KeyTable.h"

#include "BL_Keys.h"
#include "BL_Utils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace brenlow {

TKeyTable::TKeyTable(QObject* Parent, std::function<bool(int)> OnKey, std::function<void()> OnPaste)
    : QObject(Parent), FOnKey(std::move(OnKey)), FOnPaste(std::move(OnPaste))
{
    qApp->installEventFilter(this);
}

TKeyTable::~TKeyTable() { qApp->removeEventFilter(this); }

bool TKeyTable::eventFilter(QObject* Watched, QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(Event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            SetKeyboardNavigation(true); // from now on the focus is shown
        const auto modifiers = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if ((key->key() == Qt::Key_V && modifiers == Qt::ControlModifier) ||
            (key->key() == Qt::Key_Insert && modifiers == Qt::ShiftModifier)) {
            FOnPaste();
            return true;
        }
        if (const int code = VirtualKeyOf(*key); code != 0 && FOnKey(code))
            return true;
        break;
    }
    case QEvent::ShortcutOverride:
        // Keys of the table are ours, not a shortcut's.
        if (VirtualKeyOf(*static_cast<QKeyEvent*>(Event)) != 0)
            Event->accept();
        break;
    case QEvent::MouseButtonPress:
        if (Watched->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(Watched)->window();
            if (!window->isActiveWindow() && window->isVisible())
                window->activateWindow();
        }
        break;
    default: break;
    }
    return QObject::eventFilter(Watched, Event);
}

} // namespace brenlow
