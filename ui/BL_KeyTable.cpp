#include "BL_KeyTable.h"

#include "BL_Keys.h"
#include "BL_Utils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace brenlow {

TKeyTable::TKeyTable(QObject* Parent, std::function<bool(int)> OnKey, std::function<void(TEditKey)> OnEdit)
    : QObject(Parent), FOnKey(std::move(OnKey)), FOnEdit(std::move(OnEdit))
{
    qApp->installEventFilter(this);
}

TKeyTable::~TKeyTable() { qApp->removeEventFilter(this); }

std::optional<TEditKey> TKeyTable::EditKeyOf(const QKeyEvent& Key)
{
    const auto modifiers = Key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    constexpr auto ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    switch (Key.key()) {
    case Qt::Key_V: return modifiers == ctrl ? std::optional(TEditKey::Paste) : std::nullopt;
    case Qt::Key_Insert:
        if (modifiers == shift)
            return TEditKey::Paste;
        return modifiers == ctrl ? std::optional(TEditKey::Copy) : std::nullopt;
    case Qt::Key_Z:
        if (modifiers == ctrl)
            return TEditKey::Undo;
        return modifiers == (ctrl | shift) ? std::optional(TEditKey::Redo) : std::nullopt;
    case Qt::Key_Y: return modifiers == ctrl ? std::optional(TEditKey::Redo) : std::nullopt;
    default: return std::nullopt;
    }
}

bool TKeyTable::eventFilter(QObject* Watched, QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(Event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            SetKeyboardNavigation(true); // from now on the focus is shown
        if (const auto edit = EditKeyOf(*key)) {
            FOnEdit(*edit);
            return true;
        }
        if (const int code = VirtualKeyOf(*key); code != 0 && FOnKey(code))
            return true;
        break;
    }
    case QEvent::ShortcutOverride:
        // Keys of the table are ours, not a shortcut's.
        if (const auto* key = static_cast<QKeyEvent*>(Event); VirtualKeyOf(*key) != 0 || EditKeyOf(*key))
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
