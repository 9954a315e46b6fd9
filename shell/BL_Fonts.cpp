#include "BL_Fonts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>

namespace brenlow {

void RegisterFonts()
{
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive))
        return;
    for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
        if (QFileInfo::exists(QString::fromLatin1(file)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
}

QFont ProgramFont(const QString& Family, int PixelSize, bool Bold)
{
    QFont font(Family);
    font.setPixelSize(PixelSize);
    font.setBold(Bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QString ResolvedFamily(const QString& Family)
{
    return QFontInfo(ProgramFont(Family, 11)).family();
}

} // namespace brenlow
