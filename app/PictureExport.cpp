#include "PictureExport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace pictures {

QString fileStem(int n, int l, int m, Pane pane)
{
    return QStringLiteral("n%1-l%2-m%3-%4").arg(n).arg(l).arg(m).arg(QLatin1String(placeOf(pane).word));
}

QImage enlarged(const QImage& picture, int scale)
{
    if (scale <= 1 || picture.isNull())
        return picture;
    return picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage allFour(const std::array<QImage, 4>& panes, const QColor& background)
{
    QImage all(kAllFour.width, kAllFour.height, QImage::Format_RGB32);
    all.fill(background);
    QPainter painter(&all);
    for (std::size_t k = 0; k < kPanes.size(); ++k)
        painter.drawImage(kPanes[k].left, kPanes[k].top, panes[k]);
    return all;
}

bool makeFolder(const QString& folder)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder.toStdString()), error);
    if (!error && QFileInfo(folder).isDir())
        return true;
    std::fprintf(stderr, "hydrogen-wave-functions: cannot create the folder %s: %s\n", qPrintable(folder),
                 error ? error.message().c_str() : "a file of that name is in the way");
    return false;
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
