/*
 * Builds file names from the state's stem and the pane's word, and makes enlarged or joined copies
 * of pane pictures; the pictures passed in stay unaltered.
 */
#include "app/PictureExport.h"

#include "hydrogen/OrbitalNames.h"

#include <QPainter>

namespace pictures {

QString fileStem(int n, int l, int m, Pane pane)
{
    return QString::fromStdString(hydrogen::stemOf({ n, l, m })) + QLatin1Char('-') + QLatin1String(placeOf(pane).word);
}

QImage enlarged(const QImage& picture, int scale)
{
    if (scale <= 1 || picture.isNull())
        return picture;
    return picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage allFour(const std::array<QImage, 4>& panes, const QColor& background)
{
    QImage all(kAllFour.width, kAllFour.height, QImage::Format_RGB32);
    all.fill(background);
    QPainter painter(&all);
    // panes[k] goes to the place of kPanes[k], so the caller's order decides the layout.
    for (std::size_t k = 0; k < kPanes.size(); ++k)
        painter.drawImage(kPanes[k].left, kPanes[k].top, panes[k]);
    return all;
}


} // namespace pictures
