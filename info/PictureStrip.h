#pragma once

#include <QByteArray>
#include <QImage>

class QLabel;
class QWidget;

// The decorative strip of both information windows: a baseline JPEG kept as
// a resource of the program.
QByteArray stripJpeg();
// Decodes a JPEG; a null image when the data is no JPEG.
QImage decodeJpeg(const QByteArray& data);
QImage stripImage();

// A picture control showing the strip at its own size, top-left at (left, top).
QLabel* addStrip(QWidget* parent, int left, int top);
