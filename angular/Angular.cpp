#include "Angular.h"

#include "KeyTable.h"
#include "Rounding.h"

#include <cmath>

std::array<double, 361> ylm2 {};

namespace angular {

namespace {

// The constant factors of the spherical harmonics are left out: the scaling
// to a largest entry of 70 makes them irrelevant.
const std::array<Row, 10> kRows { {
    { 0, nullptr },
    { 10, [](double, double c) { return c; } },
    { 11, [](double s, double) { return s; } },
    { 20, [](double, double c) { return 3 * c * c - 1; } },
    { 21, [](double s, double c) { return s * c; } },
    { 22, [](double s, double) { return s * s; } },
    { 30, [](double, double c) { return 5 * c * c * c - 3 * c; } },
    { 31, [](double s, double c) { return s * (5 * c * c - 1); } },
    { 32, [](double s, double c) { return s * s * c; } },
    { 33, [](double s, double) { return s * s * s; } },
} };

} // namespace

const Row* findRow(int key)
{
    return findByKey(kRows, key);
}

double theta(int k)
{
    return k * 3.1415 / 180;
}

bool fill(int key)
{
    const Row* row = findRow(key);
    if (!row)
        return false;
    if (!row->u) {
        ylm2.fill(70);
        return true;
    }
    double ylm_max = 0;
    for (int k = 0; k <= 360; ++k) {
        const double t = theta(k);
        const double u = row->u(std::sin(t), std::cos(t));
        ylm2[k] = u * u;
        if (ylm2[k] > ylm_max)
            ylm_max = ylm2[k];
    }
    for (double& d : ylm2)
        d = d * 70 / ylm_max;
    return true;
}

QPoint curvePoint(int k)
{
    const double t = theta(k);
    return { 170 + roundHalfEven(std::sin(t) * ylm2[k]), 110 - roundHalfEven(std::cos(t) * ylm2[k]) };
}

std::unique_ptr<TBitmap> plot()
{
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetHeight(200);
    bmp->SetWidth(300);
    TCanvas& c = bmp->Canvas;
    c.Brush.Color = clWhite;
    c.Pen.Color = clGray;
    c.Rectangle(40, 0, 300, 200);
    c.Pen.Color = clRed;
    c.Pen.Width = 3;
    const QPoint start = curvePoint(0);
    c.MoveTo(start.x(), start.y());
    for (int k = 1; k <= 360; ++k) {
        const QPoint p = curvePoint(k);
        c.LineTo(p.x(), p.y());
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

void rys_ylm(TPicture& rys3)
{
    rys3.Draw(0, 0, *plot());
}

} // namespace angular
