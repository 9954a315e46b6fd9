// The typefaces the program asks for by name: "Tahoma" for the windows and
// "Arial" for a few labels.
#pragma once

#include <QFont>
#include <QString>

namespace brenlow {

// Makes "Tahoma" available: when the font database has no Tahoma, registers
// the Tahoma-compatible faces of Debian's fonts-wine, if they are installed.
// Call once, after the application object exists and before the first window.
void RegisterFonts();

// A font of the family by name, at a size in pixels (points x 96 / 72).
QFont ProgramFont(const QString& Family, int PixelSize, bool Bold = false);

// The family the font system actually draws for Family.
QString ResolvedFamily(const QString& Family);

} // namespace brenlow
