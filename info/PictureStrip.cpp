#include "PictureStrip.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>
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

namespace {

// The libjpeg side of a decode: plain C data only, since an error leaves
// through longjmp and would skip any C++ destructor on the way.
struct RawJpeg {
    JpegInfo info;
    unsigned width = 0, height = 0;
    std::vector<unsigned char>* rgb = nullptr; // filled row after row
};

bool decodeRaw(const unsigned char* data, unsigned long size, RawJpeg& raw)
{
    jpeg_decompress_struct cinfo {};
    ErrorManager err {};
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = onJpegError;
    err.base.emit_message = silence;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    raw.info.width = int(cinfo.image_width);
    raw.info.height = int(cinfo.image_height);
    raw.info.components = cinfo.num_components;
    raw.info.baseline = !cinfo.progressive_mode && !cinfo.arith_code && cinfo.data_precision == 8;
    const bool perInch = cinfo.density_unit == 1;
    raw.info.dpiX = perInch ? cinfo.X_density : 0;
    raw.info.dpiY = perInch ? cinfo.Y_density : 0;
    cinfo.out_color_space = JCS_RGB;
    if (!jpeg_start_decompress(&cinfo) || cinfo.output_components != 3 || cinfo.output_width == 0
        || cinfo.output_height == 0 || cinfo.output_width > 4096 || cinfo.output_height > 4096) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    raw.width = cinfo.output_width;
    raw.height = cinfo.output_height;
    raw.rgb->resize(std::size_t(raw.width) * raw.height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = raw.rgb->data() + std::size_t(cinfo.output_scanline) * raw.width * 3;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) {
            jpeg_destroy_decompress(&cinfo);
            return false;
        }
    }
    const bool finished = jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return finished;
}

} // namespace

QImage decodeJpeg(const QByteArray& data, JpegInfo* info)
{
    if (data.isEmpty())
        return {};
    // The pixel buffer lives here, outside the jump's reach; libjpeg only
    // writes into memory it was given.
    std::vector<unsigned char> rgb;
    RawJpeg raw;
    raw.rgb = &rgb;
    if (!decodeRaw(reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()), raw))
        return {};
    if (info)
        *info = raw.info;
    QImage image(int(raw.width), int(raw.height), QImage::Format_RGB888);
    for (unsigned y = 0; y < raw.height; ++y)
        std::memcpy(image.scanLine(int(y)), rgb.data() + std::size_t(y) * raw.width * 3, std::size_t(raw.width) * 3);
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
