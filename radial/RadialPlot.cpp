#include "radial/RadialPlot.h"

#include "canvas/Rounding.h"
#include "radial/Radial.h"

namespace radial {

namespace {

// Grid lines and labels stand every g = r_scale * r_step pixels from column 30.
void drawFrameAndGrid(TCanvas& c)
{
    const int g = r_scale * r_step;
    c.Pen.Color = clGray;
    c.Rectangle(30, 0, 330, 200);
    c.Pen.Color = clSilver;
    for (int k = 1; k <= 4; ++k) {
        c.MoveTo(30 + k * g, 0);
        c.LineTo(30 + k * g, 200);
    }
}

// Sample j stands at column 31 + j, the value v on row base - v.
void drawCurve(TCanvas& c, const std::array<double, 301>& table, int base)
{
    c.Pen.Color = clRed;
    c.Pen.Width = 3;
    for (int j = 1; j <= 300; ++j)
        c.LineTo(31 + j, base - roundHalfEven(table[j]));
}

} // namespace

std::unique_ptr<TBitmap> plotR()
{
    auto bmp = TBitmap::create(330, 200);
    TCanvas& c = bmp->Canvas;
    c.Brush.Color = clWhite;
    drawFrameAndGrid(c);
    c.MoveTo(30, zero_row - 1);
    if (zero_row < 199)
        c.LineTo(330, zero_row - 1);
    const int base = zero_row - 2;
    c.MoveTo(31, base - roundHalfEven(rnl[0]));
    drawCurve(c, rnl, base);
    c.TextOut(5, 20, QStringLiteral("R"));
    c.TextOut(15, 26, QStringLiteral("n,l"));
    if (zero_row < 200)
        c.TextOut(20, zero_row - 13, QStringLiteral("0"));
    c.TextOut(70, 3, QStringLiteral("The radial part R of hydrogen wave fuction"));
    return bmp;
}

std::unique_ptr<TBitmap> plotP()
{
    auto bmp = TBitmap::create(330, 220);
    TCanvas& c = bmp->Canvas;
    drawFrameAndGrid(c);
    c.MoveTo(30, 198);
    drawCurve(c, pnl, 197);
    const int g = r_scale * r_step;
    // Before any fill there is no grid spacing, and so no axis labels.
    const int tick_count = g > 0 ? roundHalfEven(300.0 / g) : 0;
    for (int t = 0; t < tick_count; ++t)
        c.TextOut(28 + t * g, 204, QString::number(t * r_step));
    c.TextOut(310, 204, QStringLiteral("r/ r"));
    c.TextOut(324, 210, QStringLiteral("1"));
    c.TextOut(5, 20, QStringLiteral("P"));
    c.TextOut(15, 26, QStringLiteral("n,l"));
    c.TextOut(100, 3, QStringLiteral("The radial probability distribution P"));
    return bmp;
}

} // namespace radial
