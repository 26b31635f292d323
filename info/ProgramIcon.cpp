#include "info/ProgramIcon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

QIcon programIcon()
{
    // Title bars and task bars take 16 to 64 pixels; launchers read the larger
    // sizes from the installed icon theme. The pixels are raw RGBA, so that
    // the window shows without an image decoder being loaded first.
    QIcon icon;
    for (int size : { 16, 32, 48, 64 }) {
        const QResource file(QStringLiteral(":/icons/hydrogen-wave-functions-%1.rgba").arg(size));
        const QByteArray pixels = file.uncompressedData();
        if (pixels.size() != qsizetype(size) * size * 4)
            continue;
        const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size, size * 4,
                           QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
