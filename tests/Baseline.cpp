/*
 * Names the stored pictures, draws them again from their keys and compares a drawn picture with
 * its stored PNG. A Picture ties a pane and a key to a file name: draw() fills the table for the
 * key and plots it, check() loads the PNG by the name. An exact match ends the comparison;
 * otherwise a walk over the pixels judges each difference by the text cells in cells.txt and the
 * face in face.txt. Filling and plotting share global tables, so a plot shows whichever key was
 * filled last.
 */
#include "tests/Baseline.h"

#include "angular/Angular.h"
#include "angular/AngularPlot.h"
#include "canvas/Fonts.h"
#include "orbital/DensityMap.h"
#include "orbital/Orbital.h"
#include "radial/Radial.h"
#include "radial/RadialPlot.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <map>
#include <sstream>

namespace baseline {

namespace {

// place is 1, 10 or 100: digit(321, 10) is 321 / 10 % 10 = 2.
std::string digit(int key, int place) { return std::to_string(key / place % 10); }

std::string mText(int m) { return m == 0 ? "0" : "±" + std::to_string(m); }

QString path(const std::string& file) { return QString::fromStdString(directory() + "/" + file); }

std::string hex(QRgb c)
{
    // Exactly '#', six digits and the ending zero; a channel stays within 255, so two digits
    // suffice.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", qRed(c), qGreen(c), qBlue(c));
    return text;
}

// The text cells of each stored picture, as the tool that drew them wrote them.
const std::map<std::string, std::vector<QRect>>& storedCells()
{
    // Read on the first call and kept for the run. An unreadable file gives an empty map, so no
    // cell is known for a picture.
    static const std::map<std::string, std::vector<QRect>> cells = [] {
        std::map<std::string, std::vector<QRect>> result;
        QFile file(path("cells.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return result;
        QTextStream in(&file);
        while (!in.atEnd()) {
            // A line is a picture name and then cells as x,y,width,height, parted by spaces, as in
            // "R-n1-l0 5,20,8,13".
            const QStringList fields = in.readLine().split(' ', Qt::SkipEmptyParts);
            if (fields.isEmpty())
                continue;
            auto& rects = result[fields[0].toStdString()];
            for (int k = 1; k < fields.size(); ++k) {
                const QStringList v = fields[k].split(',');
                // A field without four parts is skipped; QRect takes width and height here, not
                // the far corner.
                if (v.size() == 4)
                    rects.emplace_back(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
            }
        }
        return result;
    }();
    return cells;
}

// Both pictures must have the same size, since actual is read at expected's coordinates.
QImage differencePicture(const QImage& expected, const QImage& actual)
{
    QImage diff(expected.size(), QImage::Format_RGB32);
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb e = expected.pixel(x, y);
            if (e != actual.pixel(x, y)) {
                diff.setPixel(x, y, qRgb(255, 0, 255));
            } else {
                // Maps 0..255 to 192..255, so equal pixels turn pale and cannot be mistaken for
                // the magenta ones, whose green is 0.
                const auto fade = [](int v) { return 192 + v / 4; };
                diff.setPixel(x, y, qRgb(fade(qRed(e)), fade(qGreen(e)), fade(qBlue(e))));
            }
        }
    return diff;
}

std::string keep(const QImage& expected, const QImage& actual, const Picture& picture)
{
    QDir().mkpath(QStringLiteral("picture-failures"));
    const QString stem = QStringLiteral("picture-failures/") + QString::fromStdString(picture.name);
    expected.save(stem + QStringLiteral("-baseline.png"));
    actual.save(stem + QStringLiteral("-actual.png"));
    if (expected.size() == actual.size())
        differencePicture(expected, actual).save(stem + QStringLiteral("-diff.png"));
    return QDir::current().absoluteFilePath(stem).toStdString() + "-{baseline,actual,diff}.png";
}

} // namespace

// The same digits mean different things per pane: 32 is R-n3-l2 for Radial but angular-l3-m2 for
// Angular. Density leaves the switch for the last return, with three digits: 321 gives
// density-n3-l2-m1.
Picture picture(Pane pane, int key)
{
    switch (pane) {
    case Pane::Radial:
        return { pane, key, "R-n" + digit(key, 10) + "-l" + digit(key, 1) };
    case Pane::Probability:
        return { pane, key, "P-n" + digit(key, 10) + "-l" + digit(key, 1) };
    case Pane::Angular:
        return { pane, key, "angular-l" + digit(key, 10) + "-m" + digit(key, 1) };
    case Pane::Density:
    case Pane::All: // no stored picture of its own; callers never ask
        break;
    }
    return { pane, key, "density-n" + digit(key, 100) + "-l" + digit(key, 10) + "-m" + digit(key, 1) };
}

std::vector<Picture> allPictures()
{
    std::vector<Picture> pictures;
    for (const radial::Row& row : radial::kRows) {
        pictures.push_back(picture(Pane::Radial, row.key));
        pictures.push_back(picture(Pane::Probability, row.key));
    }
    for (const angular::Row& row : angular::kRows)
        pictures.push_back(picture(Pane::Angular, row.key));
    for (const orbital::Row& row : orbital::kRows)
        pictures.push_back(picture(Pane::Density, row.key));
    return pictures;
}

// Null when fill() does not know the key. The fill must come before the plot, which takes no key
// and reads the filled table; the table keeps this key's values afterwards.
std::unique_ptr<TBitmap> draw(const Picture& picture)
{
    switch (picture.pane) {
    case Pane::Radial:
        return radial::fill(picture.key) ? radial::plotR() : nullptr;
    case Pane::Probability:
        return radial::fill(picture.key) ? radial::plotP() : nullptr;
    case Pane::Angular:
        return angular::fill(picture.key) ? angular::plot() : nullptr;
    case Pane::Density:
    case Pane::All: // no stored picture of its own; callers never ask
        break;
    }
    return orbital::fill(picture.key) ? orbital::plot() : nullptr;
}

std::string describe(const Picture& picture)
{
    const int k = picture.key;
    switch (picture.pane) {
    case Pane::Radial:
        return "n = " + digit(k, 10) + ", l = " + digit(k, 1) + " (pane rys1, R)";
    case Pane::Probability:
        return "n = " + digit(k, 10) + ", l = " + digit(k, 1) + " (pane rys2, P)";
    case Pane::Angular:
        return "l = " + digit(k, 10) + ", m = " + mText(k % 10) + " (pane rys3, angular density)";
    case Pane::Density:
    case Pane::All: // no stored picture of its own; callers never ask
        break;
    }
    return "n = " + digit(k, 100) + ", l = " + digit(k, 10) + ", m = " + mText(k % 10) + " (pane rys4, density map)";
}

std::string directory()
{
    return HWF_BASELINE_DIR;
}

// Trimmed so that a line end in the file does not make two equal names differ; empty when the file
// cannot be opened.
std::string storedFace()
{
    QFile file(path("face.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed().toStdString();
}

// Tries the whole-image comparison first, then rules out a missing baseline and unequal sizes,
// because the pixel walk needs two images of one size.
std::string check(const QImage& actualIn, const Picture& picture, const std::string& context)
{
    const QString file = path(picture.name + ".png");
    // Each stored picture is read once per run; long runs check thousands.
    static std::map<std::string, QImage> stored;
    // A missing file is kept as a null image too, so one added during the run is not noticed.
    auto it = stored.find(picture.name);
    if (it == stored.end())
        it = stored.emplace(picture.name, QImage(file).convertToFormat(QImage::Format_RGB32)).first;
    const QImage& expected = it->second;
    const QImage actual = actualIn.convertToFormat(QImage::Format_RGB32);
    const auto forgetKept = [&] {
        // Pictures kept by an earlier failing run no longer describe anything.
        if (QDir(QStringLiteral("picture-failures")).exists())
            for (const char* kind : { "-baseline.png", "-actual.png", "-diff.png" })
                QFile::remove(QStringLiteral("picture-failures/") + QString::fromStdString(picture.name) + QLatin1String(kind));
    };
    // Two null images compare equal, so without the null test a missing baseline could pass.
    if (!expected.isNull() && actual == expected) {
        forgetKept();
        return {};
    }
    std::ostringstream out;
    out << (context.empty() ? "" : context + ": ") << describe(picture) << ": ";
    if (expected.isNull()) {
        out << "no baseline picture " << file.toStdString();
        return out.str();
    }
    if (expected.size() != actual.size()) {
        out << "size " << actual.width() << " x " << actual.height() << ", baseline " << expected.width() << " x "
            << expected.height() << "; pictures kept at " << keep(expected, actual, picture);
        return out.str();
    }

    // A copy, because the cells may be widened and added to below.
    std::vector<QRect> cells = storedCells().count(picture.name) ? storedCells().at(picture.name) : std::vector<QRect>();
    const std::string face = drawingFace().toStdString();
    const bool sameFace = face == storedFace();
    if (!sameFace) {
        // Another face makes other cells too: leave out both sets.
        if (const auto bmp = draw(picture))
            for (const TextCell& c : bmp->Canvas.TextCells())
                cells.emplace_back(c.x, c.y, c.width, c.height);
    }
    // Another face's glyphs may also overhang their cells by a pixel or two.
    if (!sameFace)
        for (QRect& r : cells)
            r.adjust(-2, -2, 2, 2);
    // After the widening, a cell at x 20 with width 10 covers columns 18 to 31 instead of 20 to
    // 29.
    const auto inCell = [&](int x, int y) {
        for (const QRect& r : cells)
            if (r.contains(x, y))
                return true;
        return false;
    };
    int differing = 0, outside = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            if (expected.pixel(x, y) == actual.pixel(x, y))
                continue;
            const bool glyph = inCell(x, y);
            // With the same face even glyph pixels must match, so only another face skips them.
            if (!sameFace && glyph)
                continue;
            // first moves at most once, from a glyph pixel to the first one outside the cells: (5,
            // 3) in a cell gives way to a later (40, 7) outside, which then stays.
            if (differing == 0 || (outside == 0 && !glyph))
                first = { x, y };
            ++differing;
            outside += !glyph;
        }
    // Reached when another face's glyphs were the whole difference.
    if (differing == 0) {
        forgetKept();
        return {};
    }

    out << differing << " pixels differ; first at (" << first.x() << ", " << first.y() << "): baseline "
        << hex(expected.pixel(first)) << ", actual " << hex(actual.pixel(first)) << ".";
    // Zero here means the same face, since with another one glyph pixels were not counted.
    if (outside == 0)
        out << " Only glyph pixels inside text cells differ: the baselines were drawn with the face '" << storedFace()
            << "' (Debian's fonts-wine), this run draws with '" << face << "'.";
    else if (!sameFace)
        out << " (Text cells were left out: this run draws with '" << face << "', not '" << storedFace() << "'.)";
    out << " Pictures kept at " << keep(expected, actual, picture);
    return out.str();
}

} // namespace baseline
