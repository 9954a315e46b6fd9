// Writes the installed icons of the program from its one emblem drawing:
//
//   brenlow-make-icons OUTDIR ID
//
// makes OUTDIR/scalable/apps/ID.svg and OUTDIR/NxN/apps/ID.png for N = 16,
// 32, 48, 64, 128 and 256 (the hicolor theme's layout).
#include "BL_Emblem.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTDIR ID\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]), id = QString::fromLocal8Bit(argv[2]);

    const QString scalable = out + QStringLiteral("/scalable/apps");
    QDir().mkpath(scalable);
    QFile svg(scalable + QLatin1Char('/') + id + QStringLiteral(".svg"));
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) || svg.write(brenlow::EmblemSvg().toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString folder = out + QStringLiteral("/%1x%1/apps").arg(size);
        QDir().mkpath(folder);
        const QString file = folder + QLatin1Char('/') + id + QStringLiteral(".png");
        if (!brenlow::EmblemImage(size).save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
