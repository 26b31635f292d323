#pragma once

#include <QByteArray>
#include <QImage>

class QLabel;
class QWidget;

// The decorative strip of both information windows: a baseline JPEG kept as
// a resource of the program and decoded with libjpeg.
struct JpegInfo {
    int width = 0;
    int height = 0;
    int components = 0;
    bool baseline = false;
    int dpiX = 0;
    int dpiY = 0;
};

QByteArray stripJpeg();
// Decodes a JPEG into an RGB image; a null image when the data is no JPEG.
QImage decodeJpeg(const QByteArray& data, JpegInfo* info = nullptr);
QImage stripImage();

// A picture control showing the strip at its own size, top-left at (left, top).
QLabel* addStrip(QWidget* parent, int left, int top);
