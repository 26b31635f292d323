#pragma once

#include "explorer/model/Moment.h"
#include "explorer/model/SliceSettings.h"
#include "hydrogen/State.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>
#include <QStringList>

namespace explorer {

struct PictureOptions {
    bool plain = false;    // the picture alone: no key, scale bar, labels or caption
    double textScale = 1;  // the labels' size against the default font
    double pixelRatio = 1; // device pixels per point of text
};

// The labels that the explorer's pictures share, at a size that grows with
// the picture: a caption top left, a scale bar in a0 and pm bottom left and
// the colour key bottom right.
// Their texts, and those of the other pictures, go through Labels::tr.
struct Labels {
    Q_DECLARE_TR_FUNCTIONS(Labels)
public:
    Labels(QPainter& painter, int size, const PictureOptions& options);
    QPainter& painter;
    QFont font;
    int size;
    double ascent, descent, line, margin;

    double width(const QString& text) const;
    void draw(const QPointF& at, const QString& text) const;
    void caption(const QStringList& lines) const;
    // A bar of a round length in bohr, extent being in lengthUnit bohr.
    void scaleBar(double extent, double lengthUnit = 1) const;
    // Two swatches for a real psi, the phase wheel for a complex one, white
    // for |psi|^2 alone; the brightness scale named after them when the
    // picture has one.
    void colourKey(bool realValued, bool densityOnly, const QString& scaleName) const;
};

// What a picture shows: the state's name, or a superposition's terms
// ("1s + 2p_z"); and a picture's caption, that name, for a superposition
// its time ("t = 203 as") on a line of its own, then what the view is.
QString subjectName(const hydrogen::State& state, const Moment& moment);
QString momentName(const Moment& moment);
QStringList captionOf(const hydrogen::State& state, const Moment& moment, const QString& view);
// The same for an accessible description: the state's plain name.
QString describedName(const hydrogen::State& state, const Moment& moment);
// Whether psi is real everywhere, so that its sign alone colours it: never
// for a superposition, whose levels turn apart.
bool isRealValued(const hydrogen::State& state, const Moment& moment);
// A time in as, fs or ps, whichever reads best, to four digits.
QString timeText(double timeFs);

QString scaleName(BrightnessScale scale, const Exposure& exposure); // "linear", "log, 4.3 decades"
QString axisName(int axis); // "x", "y", "z"
QString number(double value, int digits = 4); // with a true minus sign

// The length of the scale bar for a picture of half-width extent: 1, 2 or 5
// times a power of ten, near 0.4 of the extent.
double scaleBarLength(double extent);
// The bar's words: "5 a0 (264.6 pm)", "200 a0 (10.58 nm)", "0.001 a0 (52.92 fm)".
QString scaleBarText(double lengthBohr);

} // namespace explorer
