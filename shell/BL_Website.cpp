/*
 * Gives the web address fixed at compile time, and a shorter form for display made by cutting off
 * the scheme and one final slash.
 */
#include "BL_Website.h"

#ifndef BRENLOW_WEBSITE
#define BRENLOW_WEBSITE "https://brenlow.example.org"
#endif

namespace brenlow {

QString WebsiteAddress() { return QStringLiteral(BRENLOW_WEBSITE); }

QString WebsiteText()
{
    QString text = WebsiteAddress();
    for (const QLatin1String scheme : {QLatin1String("https://"), QLatin1String("http://")})
        if (text.startsWith(scheme))
            text.remove(0, scheme.size());
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

} // namespace brenlow
