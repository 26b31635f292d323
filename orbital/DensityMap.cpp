#include "orbital/DensityMap.h"

#include "canvas/VectorState.h"
#include "orbital/Orbital.h"

namespace orbital {

namespace {

// Each row of cells is one row of pixels; the loop runs on whole vectors.
HWF_WITH_AVX2_CLONE
void paintCells(TCanvas& c)
{
    c.Paint(1, 1, DensityGrid::kSize + 1, DensityGrid::kSize + 1,
            [](int i, int j) { return mapColor(level(psi2(i, j))); });
}

} // namespace

std::unique_ptr<TBitmap> plot()
{
    auto bmp = TBitmap::create(300, 300);
    TCanvas& c = bmp->Canvas;
    // Cell (i, j) lands on pixel (i, j): column 0 and row 0 stay white and
    // the cells of columns and rows 300 and 301 fall outside the bitmap.
    settleVectorUnit();
    paintCells(c);
    c.Brush.Color = clNavy;
    c.Font.Color = clWhite;
    c.TextOut(50, 8, QStringLiteral("The probability density (2D visualization)"));
    return bmp;
}

} // namespace orbital
