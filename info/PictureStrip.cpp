#include "PictureStrip.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void onJpegError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void silence(j_common_ptr, int) { }

} // namespace

QByteArray stripJpeg()
{
    QFile file(QStringLiteral(":/info/strip.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage decodeJpeg(const QByteArray& data, JpegInfo* info)
{
    if (data.isEmpty())
        return {};
    jpeg_decompress_struct cinfo {};
    ErrorManager err {};
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = onJpegError;
    err.base.emit_message = silence;
    QImage image;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (info) {
        info->width = int(cinfo.image_width);
        info->height = int(cinfo.image_height);
        info->components = cinfo.num_components;
        info->baseline = !cinfo.progressive_mode && !cinfo.arith_code && cinfo.data_precision == 8;
        const bool perInch = cinfo.density_unit == 1;
        info->dpiX = perInch ? cinfo.X_density : 0;
        info->dpiY = perInch ? cinfo.Y_density : 0;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    image = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB888);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return image;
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
