#include "info/PictureStrip.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>

#include <QBuffer>
#include <QImageReader>

QByteArray stripJpeg()
{
    QFile file(QStringLiteral(":/info/strip.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage decodeJpeg(const QByteArray& data)
{
    // The toolkit's JPEG reader gives the same pixels as libjpeg itself.
    QBuffer buffer;
    buffer.setData(data);
    if (data.isEmpty() || !buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    return reader.read();
}

QImage stripImage()
{
    return decodeJpeg(stripJpeg());
}

QLabel* addStrip(QWidget* parent, int left, int top)
{
    auto* picture = new QLabel(parent);
    const QImage image = stripImage();
    picture->setPixmap(QPixmap::fromImage(image));
    picture->setGeometry(left, top, image.width(), image.height());
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return picture;
}
