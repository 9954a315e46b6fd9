// How the program's own controls show themselves to screen readers: text
// labels as labels with their text, a markup label with links as a link
// that can be followed, the close box as the button "Close".
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace brenlow {

// The factory Qt's accessibility takes these interfaces from
// (QAccessible::installFactory); nullptr for any other object.
QAccessibleInterface* ControlsAccessible(const QString& ClassName, QObject* Object);

} // namespace brenlow
