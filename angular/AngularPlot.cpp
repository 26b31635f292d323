/*
 * Draws the polar curve of whatever angular::fill last left in ylm2, so the fill has to come
 * first.
 */
#include "angular/AngularPlot.h"

#include "angular/Angular.h"

namespace angular {

std::unique_ptr<TBitmap> plot()
{
    auto bmp = TBitmap::create(300, 200);
    TCanvas& c = bmp->Canvas;
    c.Brush.Color = clWhite;
    c.Pen.Color = clGray;
    // The frame starts at x = 40 to leave the strip on its left for the label.
    c.Rectangle(40, 0, 300, 200);
    c.Pen.Color = clRed;
    c.Pen.Width = 3;
    // Radii up to 70 keep the curve within y = 40 to 180, below the title.
    const Point start = curvePoint(0);
    c.MoveTo(start.x, start.y);
    for (int k = 1; k <= 360; ++k) {
        const Point p = curvePoint(k);
        c.LineTo(p.x, p.y);
    }
    c.TextOut(90, 3, QStringLiteral("The angular probability density"));
    // The label |Y l,m|^2: letter, subscript, two bars and the exponent.
    c.TextOut(6, 25, QStringLiteral("Y"));
    c.TextOut(13, 31, QStringLiteral("l,m"));
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.MoveTo(3, 26);
    c.LineTo(3, 40);
    c.MoveTo(28, 26);
    c.LineTo(28, 40);
    c.TextOut(31, 20, QStringLiteral("2"));
    return bmp;
}

} // namespace angular
