#include "DensityMap.h"

#include "Orbital.h"

namespace orbital {

std::unique_ptr<TBitmap> plot()
{
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetHeight(300);
    bmp->SetWidth(300);
    TCanvas& c = bmp->Canvas;
    // Cell (i, j) lands on pixel (i, j): column 0 and row 0 stay white and
    // the cells of columns and rows 300 and 301 fall outside the bitmap.
    for (int i = 1; i <= DensityGrid::kSize; ++i)
        for (int j = 1; j <= DensityGrid::kSize; ++j)
            c.Pixels(i, j) = mapColor(level(psi2(i, j)));
    c.Brush.Color = clNavy;
    c.Font.Color = clWhite;
    c.TextOut(50, 8, QStringLiteral("The probability density (2D visualization)"));
    return bmp;
}

} // namespace orbital
