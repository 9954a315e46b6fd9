// How the program's own controls show themselves to screen readers: text
// labels as labels with their text, a markup label with links as a link
// that can be followed, the close box as the button "Close".
#pragma once

namespace brenlow {

// Makes Qt's accessibility use these interfaces. Idempotent.
void InstallControlsAccessibility();

} // namespace brenlow
