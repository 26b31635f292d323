#include "Radial.h"

#include "KeyTable.h"
#include "Rounding.h"

#include <cmath>

int r_scale = 0;
int r_step = 0;
int zero_row = 0;
std::array<double, 301> rnl {};
std::array<double, 301> pnl {};

namespace radial {

namespace {

// R without its normalisation, in rho = r / n; the decimal 0.667, 0.333 and
// 0.2 are the program's own coefficients, not 2/3 and 1/3.
const std::array<Row, 10> kRows { {
    { 10, 1, 60, 1, [](double p) { return std::exp(-p); } },
    { 20, 2, 15, 4, [](double p) { return (1 - p) * std::exp(-p); } },
    { 21, 2, 15, 4, [](double p) { return p * std::exp(-p); } },
    { 30, 3, 10, 5, [](double p) { return ((1 - 2 * p) + 0.667 * p * p) * std::exp(-p); } },
    { 31, 3, 10, 5, [](double p) { return ((2 - p) * p) * std::exp(-p); } },
    { 32, 3, 10, 5, [](double p) { return (p * p) * std::exp(-p); } },
    { 40, 4, 6, 10, [](double p) { return (((1 - 3 * p) + 2 * p * p) - 0.333 * p * p * p) * std::exp(-p); } },
    { 41, 4, 6, 10, [](double p) { return (((1 - p) + 0.2 * p * p) * p) * std::exp(-p); } },
    { 42, 4, 6, 10, [](double p) { return ((1 - 0.333 * p) * (p * p)) * std::exp(-p); } },
    { 43, 4, 6, 10, [](double p) { return ((p * p) * p) * std::exp(-p); } },
} };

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

const Row* findRow(int key)
{
    return findByKey(kRows, key);
}

bool fill(int key)
{
    const Row* row = findRow(key);
    if (!row)
        return false;
    r_scale = row->rScale;
    r_step = row->rStep;
    double r_max = 0, r_min = 0, p_max = 0, p_min = 0;
    for (int j = 0; j <= 300; ++j) {
        const double rho = double(j) / r_scale / row->n;
        const double R = row->R(rho);
        rnl[j] = R;
        const double P = rho * rho * R * R;
        pnl[j] = P;
        if (R > r_max)
            r_max = R;
        if (R < r_min)
            r_min = R;
        if (P > p_max)
            p_max = P;
        if (P < p_min)
            p_min = P;
    }
    const double rFactor = 160 / (r_max - r_min);
    const double pFactor = 160 / (p_max - p_min);
    zero_row = roundHalfEven(r_max * 200 / (r_max - r_min));
    for (int j = 0; j <= 300; ++j) {
        rnl[j] *= rFactor;
        pnl[j] *= pFactor;
    }
    return true;
}

std::unique_ptr<TBitmap> plotR()
{
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetHeight(200);
    bmp->SetWidth(330);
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
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetHeight(220);
    bmp->SetWidth(330);
    TCanvas& c = bmp->Canvas;
    drawFrameAndGrid(c);
    c.MoveTo(30, 198);
    drawCurve(c, pnl, 197);
    const int g = r_scale * r_step;
    const int tick_count = roundHalfEven(300.0 / (r_step * r_scale));
    for (int t = 0; t < tick_count; ++t)
        c.TextOut(28 + t * g, 204, QString::number(t * r_step));
    c.TextOut(310, 204, QStringLiteral("r/ r"));
    c.TextOut(324, 210, QStringLiteral("1"));
    c.TextOut(5, 20, QStringLiteral("P"));
    c.TextOut(15, 26, QStringLiteral("n,l"));
    c.TextOut(100, 3, QStringLiteral("The radial probability distribution P"));
    return bmp;
}

void rys_rnl(TPicture& rys1, TPicture& rys2)
{
    rys1.Draw(0, 0, *plotR());
    rys2.Draw(0, 0, *plotP());
}

} // namespace radial
