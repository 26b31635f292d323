// Draws the decorative picture strip of the information windows and writes
// it as a baseline JPEG at 72 dots per inch:  make_strip OUTPUT.jpg
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {

constexpr int kWidth = 54;
constexpr int kHeight = 285;

QColor mix(const QColor& a, const QColor& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Pale cream in the upper right, warm golden tan in the upper left corner
// and more and more towards the bottom, with a faint light streak across the
// lower third.
void paintBackground(QImage& image)
{
    const QColor cream(251, 244, 219);
    const QColor tan(210, 163, 92);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double u = 1.0 - double(x) / (kWidth - 1);
            const double v = double(y) / (kHeight - 1);
            const double corner = 0.85 * u * u * std::pow(1.0 - v, 3.0);
            const double bottom = 0.9 * std::pow(v, 1.3) * (0.75 + 0.25 * u);
            QColor c = mix(cream, tan, std::max(corner, bottom));
            // Distance from the streak's axis, a line falling to the right.
            const double d = std::abs((y - 195.0) - 0.9 * x) / std::sqrt(1.0 + 0.81);
            const double glow = 0.35 * std::exp(-(d * d) / 40.0);
            c = mix(c, QColor(255, 250, 232), glow);
            image.setPixelColor(x, y, c);
        }
}

// A figure in dark blue pointing with a stick at a yellow, cross-hatched
// board shaped like a folder, on a white ground.
void paintPictogram(QImage& image)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(QRect(18, 54, 30, 32), Qt::white);

    QPainterPath board;
    board.moveTo(29, 60);
    board.lineTo(35, 60);
    board.lineTo(37, 62);
    board.lineTo(46, 62);
    board.lineTo(46, 79);
    board.lineTo(29, 79);
    board.closeSubpath();
    p.fillPath(board, QColor(250, 214, 40));
    p.save();
    p.setClipPath(board);
    p.setPen(QPen(QColor(196, 146, 20), 0.8));
    for (int k = -20; k < 30; k += 3) {
        p.drawLine(QPointF(29 + k, 60), QPointF(29 + k + 20, 80));
        p.drawLine(QPointF(29 + k + 20, 60), QPointF(29 + k, 80));
    }
    p.restore();
    p.setPen(QPen(QColor(150, 105, 10), 1.0));
    p.drawPath(board);

    const QColor navy(16, 24, 110);
    p.setPen(QPen(navy, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(navy);
    p.drawEllipse(QPointF(22.5, 63.5), 2.3, 2.3);
    p.drawLine(QPointF(22.5, 66.5), QPointF(22.5, 76));
    p.drawLine(QPointF(22.5, 76), QPointF(20.5, 83));
    p.drawLine(QPointF(22.5, 76), QPointF(25, 83));
    p.drawLine(QPointF(22.5, 68.5), QPointF(20, 74));
    p.drawLine(QPointF(22.5, 68.5), QPointF(26, 66));
    p.setPen(QPen(QColor(90, 60, 30), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(26, 66), QPointF(34, 66.5));
}

bool writeJpeg(const QImage& image, const char* path)
{
    std::FILE* out = std::fopen(path, "wb");
    if (!out)
        return false;
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr err {};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 92, TRUE);
    cinfo.write_JFIF_header = TRUE;
    cinfo.density_unit = 1;
    cinfo.X_density = 72;
    cinfo.Y_density = 72;
    jpeg_start_compress(&cinfo, TRUE);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(out) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.jpg\n", argv[0]);
        return 2;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    paintBackground(image);
    paintPictogram(image);
    if (!writeJpeg(image, argv[1])) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
