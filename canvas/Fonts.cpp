#include "canvas/Fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

void registerFaces()
{
    static bool done = false;
    if (done)
        return;
    done = true;

    // Debian's fonts-wine keeps these faces in a folder of its own.
    const QString dir = QStringLiteral("/usr/share/wine/fonts/");
    for (const char* file : { "tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf" }) {
        const QString path = dir + QLatin1String(file);
        if (QFile::exists(path))
            QFontDatabase::addApplicationFont(path);
    }

    // Metric-compatible or look-alike faces for the remaining names; each list
    // ends in a generic face so that a missing package still gives text.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               { QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans") });
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               { QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif") });
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               { QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans") });
    QFont::insertSubstitutions(QStringLiteral("Verdana"),
                               { QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans") });
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               { QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans") });
}

QString drawingFace(const QString& name)
{
    QFont font(name);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return QFontInfo(font).family();
}
