#include "PictureExport.h"

#include <QBuffer>
#include <QPainter>
#include <QSaveFile>

namespace pictures {

QString fileStem(int n, int l, int m, Pane pane)
{
    static const char* const words[] = { "radial", "probability", "angular", "density", "all" };
    return QStringLiteral("n%1-l%2-m%3-%4").arg(n).arg(l).arg(m).arg(QLatin1String(words[int(pane)]));
}

QImage enlarged(const QImage& picture, int scale)
{
    if (scale <= 1 || picture.isNull())
        return picture;
    return picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage allFour(const QImage& r, const QImage& p, const QImage& angular, const QImage& density, const QColor& background)
{
    QImage all(660, 501, QImage::Format_RGB32);
    all.fill(background);
    QPainter painter(&all);
    painter.drawImage(0, 0, r);
    painter.drawImage(0, 201, p);
    painter.drawImage(360, 0, angular);
    painter.drawImage(360, 201, density);
    return all;
}

bool savePng(const QImage& picture, const QString& path, QString* reason)
{
    // Encoded in memory first, so that the encoder never meets a failing
    // disk; the bytes wait in the file's buffer until the flush, where a full
    // disk shows. The reason is read before cancelling, which would replace it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) {
        if (reason)
            *reason = QStringLiteral("the picture could not be encoded");
        return false;
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return true;
    if (reason)
        *reason = file.errorString();
    file.cancelWriting();
    return false;
}

} // namespace pictures
