// The orbital explorer: its slices against the window's grids and against
// the wave function pixel by pixel, its colours (also as people with the
// common colour-vision deficiencies see them), its rules for the choice of
// orbital, and the window: --render, following Plot, its settings, its keys.
#include "CommandLine.h"
#include "ExplorerWindow.h"
#include "Orbital.h"
#include "OrbitalChoice.h"
#include "OrbitalNames.h"
#include "PhasePalette.h"
#include "PictureLabels.h"
#include "RenderRun.h"
#include "SlicePicture.h"
#include "SliceRenderer.h"
#include "SliceView.h"
#include "OrbitView.h"
#include "Unit1.h"
#include "WaveFunction.h"
#include "WindowStyle.h"

#include <hwy/targets.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <cmath>
#include <cstdint>
#include <vector>

using explorer::BrightnessScale;
using explorer::Plane;
using explorer::Quantity;
using explorer::SliceSettings;
using hydrogen::Form;
using hydrogen::State;

namespace {

// A square image stored row after row without padding, so pixel (column, row) sits at row * size +
// column. at() does no bounds check, and callers keep both indices below size.
struct Picture {
    int size;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int column, int row) const { return pixels[std::size_t(row) * std::size_t(size) + std::size_t(column)]; }
};

// Renders one slice into a buffer it sizes first, since render() writes through the bare pointer;
// the stride equals the size, so rows are packed. densityAt(), peak() and extent() on the same
// renderer are read after this call and describe that drawing, so a test must read them before it
// draws something else.
Picture draw(explorer::SliceRenderer& renderer, const SliceSettings& settings, int size)
{
    Picture p { size, std::vector<std::uint32_t>(std::size_t(size) * std::size_t(size)) };
    renderer.render(settings, size, p.pixels.data(), std::size_t(size));
    return p;
}

// Takes one eight-bit channel out of a pixel: shift 16 is red, 8 green, 0 blue. For 0xff204060 and
// shift 8 the result is 0x40, which is 64. The result is a signed int so that two channels can be
// subtracted and passed to abs().
int channel(std::uint32_t pixel, int shift)
{
    return int(pixel >> shift & 0xff);
}

// The slice of the complex form, m = +|m|, in the xz plane through the
// nucleus at 301 x 301 pixels over the grid's own width: pixel (i, j) is
// cell (i + 1, j + 1). Each grid is |psi|^2 there up to its factor, within
// what its rounded coefficients allow (see the engine's test) and single
// precision.
TEST(ExplorerSlice, DensityIsEveryWindowGridUpToItsFactor)
{
    explorer::SliceRenderer renderer;
    for (const orbital::Row& row : orbital::kRows) {
        // Fills the window's grid for this key. It has to come before the psi2() calls below,
        // which read that grid.
        ASSERT_TRUE(orbital::fill(row.key));
        // The last two decimal digits of the key are l and m: for 432, 432 / 10 % 10 gives 3 and
        // 432 % 10 gives 2. The row stores n itself.
        const int n = row.n, l = row.key / 10 % 10, m = row.key % 10;
        SliceSettings settings;
        settings.state = { n, l, m, Form::Complex };
        // The extent is half the picture's width. Pixels lie 1 / s apart and the middle one, 150,
        // is centred on the nucleus, so the outer edge is 150.5 pixel widths away.
        settings.extent = 150.5 / row.s;
        draw(renderer, settings, 301);
        // Only keys 300, 400 and 420 to 429 get the allowance for rounded coefficients; every
        // other key has to match within the single-precision bound alone.
        const bool rounded = row.key == 300 || row.key == 400 || row.key / 10 == 42;
        // The samples are kept because the scale K between grid and slice is known only after all
        // of them have been summed.
        std::vector<std::array<double, 3>> cells;
        double num = 0, den = 0, peak = 0;
        // Every second pixel is sampled each way, 151 x 151 of them, and index 150 is even, so the
        // lines through the nucleus are included.
        for (int i = 0; i < 301; i += 2)
            for (int j = 0; j < 301; j += 2) {
                // Rows count downwards while z points up, hence 150 - j: row 0 is z = 150 / s and
                // row 300 is z = -150 / s.
                const double x = (i - 150) / row.s, z = (150 - j) / row.s;
                const double rho = std::hypot(x, z) / n;
                // The grid has a factor of its own beyond rho = 2.4. Dividing by the wrong one
                // would leave a step in the comparison at that radius.
                const double factor = rho > 2.4 ? row.outerFactor : row.factor;
                // Square roots are compared, not densities, because an error in a coefficient of
                // psi enters |psi| linearly, which lets the bound below be a plain sum.
                const double grid = std::sqrt(psi2(i + 1, j + 1) / factor);
                const double slice = std::sqrt(double(renderer.densityAt(i, j)));
                // An envelope for the size of the polynomial terms times the exponential. At the
                // nucleus it is 6, so a rounded key may be off by 5e-4 * 6 = 0.003 there, and by
                // less far out, where the exponential wins.
                const double terms = std::exp(-rho) * std::pow(1 + rho, n - 1) * 6;
                cells.push_back({ grid, slice, rounded ? 5e-4 * terms : 0.0 });
                num += grid * slice;
                den += slice * slice;
                peak = std::max(peak, grid);
            }
        // The least-squares scale: sum(grid * slice) / sum(slice^2) minimises the squared
        // differences of grid and K * slice. One K serves the whole grid, so the shape is tested
        // and the overall factor is not.
        const double K = num / den;
        // The second part of the bound is relative to the largest grid value, not to the cell's
        // own, so cells near a node are not held to a relative precision that floats can't give
        // there.
        for (const auto& [grid, slice, bound] : cells)
            ASSERT_NEAR(grid, K * slice, bound + 2e-5 * peak) << "key " << row.key;
    }
}

// Every pixel, mirrored or not, against psi at its centre: the colour from
// the wave function's own value, within one step of 255.
TEST(ExplorerSlice, EveryPixelIsTheColourOfPsiAtItsCentre)
{
    struct Case {
        State state;
        Plane plane;
        double offset;
        int size;
    };
    // Odd and even sizes are mixed because an odd size puts a row and a column of pixel centres on
    // the middle lines and an even size puts none there. The offsets cover zero, positive and
    // negative, which changes what a mirrored half may reuse. States with three numbers take the
    // default form of State.
    const Case cases[] = {
        { { 2, 1, 1, Form::Real }, Plane::XY, 0.0, 64 },  { { 2, 1, -1, Form::Real }, Plane::XY, 0.7, 65 },
        { { 3, 2, 1, Form::Real }, Plane::XZ, -1.5, 64 }, { { 4, 3, -2, Form::Real }, Plane::XY, 2.0, 61 },
        { { 4, 3, 3, Form::Real }, Plane::YZ, 1.0, 64 },  { { 5, 3, -3, Form::Real }, Plane::YZ, -2.5, 63 },
        { { 3, 1, 1 }, Plane::XY, 0.0, 64 },              { { 4, 2, -1 }, Plane::XY, 1.0, 63 },
        { { 5, 4, 3 }, Plane::XZ, 0.5, 64 },              { { 6, 5, -2 }, Plane::YZ, 3.0, 62 },
    };
    explorer::SliceRenderer renderer;
    for (const Case& c : cases) {
        SliceSettings settings;
        settings.state = c.state;
        settings.plane = c.plane;
        settings.offset = c.offset;
        const Picture picture = draw(renderer, settings, c.size);
        const hydrogen::WaveFunction psi(c.state);
        // No case sets an extent, so the one the renderer used is read back after drawing;
        // pointAt() needs the same value to find the same pixel centres.
        const double extent = renderer.extent();
        for (int row = 0; row < c.size; ++row)
            for (int column = 0; column < c.size; ++column) {
                const explorer::Point p = explorer::pointAt(settings, extent, c.size, column, row);
                const std::complex<double> v = psi(p.x, p.y, p.z);
                const double d = std::norm(v);
                // The brightness is taken relative to the renderer's own peak, so this test
                // compares colours at a given peak and does not check the peak itself.
                const float brightness = explorer::brightnessOf(float(d), renderer.peak(), BrightnessScale::Linear);
                // The phase is passed on as the unit vector v / r. On a node r is 0 and the
                // division would give NaN, so the direction (0, 0) is passed there instead.
                const double r = std::abs(v);
                const std::uint32_t expected = explorer::pixel(
                    explorer::phaseColour(r > 0 ? float(v.real() / r) : 0.0f, r > 0 ? float(v.imag() / r) : 0.0f), brightness);
                const std::uint32_t got = picture.at(column, row);
                // Red, green and blue are compared; the alpha byte at shift 24 is left out.
                for (int shift : { 16, 8, 0 })
                    ASSERT_LE(std::abs(channel(got, shift) - channel(expected, shift)), 1)
                        << hydrogen::nameOf(c.state) << " " << explorer::planeName(c.plane) << " at " << column << ", " << row;
            }
    }
}

// 2p_z: +z orange, -z blue, the nodal plane dark; d_xy: the quadrants
// alternate; the complex 2p, m = 1 turns round the wheel with phi.
TEST(ExplorerSlice, PhaseColours)
{
    explorer::SliceRenderer renderer;
    // Returns a bool instead of asserting, so that a failure is reported at the calling line with
    // its column. One step of difference per channel is allowed for rounding.
    const auto close = [](std::uint32_t pixel, const explorer::Rgb& colour, float brightness) {
        const std::uint32_t expected = explorer::pixel(colour, brightness);
        for (int shift : { 16, 8, 0 })
            if (std::abs(channel(pixel, shift) - channel(expected, shift)) > 1)
                return false;
        return true;
    };
    SliceSettings pz;
    pz.state = { 2, 1, 0, Form::Real };
    const Picture p = draw(renderer, pz, 101);
    // At 101 pixels the centre row is 50, so rows 30 and 70 lie equally far above and below the
    // nodal plane and must show the two opposite signs.
    for (int column = 20; column <= 80; column += 10) {
        EXPECT_TRUE(close(p.at(column, 30), explorer::kPositive, renderer.densityAt(column, 30) / renderer.peak())) << column;
        EXPECT_TRUE(close(p.at(column, 70), explorer::kNegative, renderer.densityAt(column, 70) / renderer.peak())) << column;
        // Exact equality is possible here: psi is zero on this row, so the pixel is opaque black
        // with no rounding to allow for.
        EXPECT_EQ(p.at(column, 50), 0xff000000u) << "the nodal plane z = 0";
    }
    SliceSettings dxy;
    dxy.state = { 3, 2, -2, Form::Real };
    dxy.plane = Plane::XY;
    const Picture q = draw(renderer, dxy, 100);
    // True where red exceeds blue, which is enough to tell the orange of a positive psi from the
    // blue of a negative one at any brightness above black.
    const auto hue = [&](int column, int row) { return channel(q.at(column, row), 16) > channel(q.at(column, row), 0); };
    EXPECT_TRUE(hue(70, 30));  // +x +y: orange
    EXPECT_FALSE(hue(30, 30)); // -x +y: blue
    EXPECT_TRUE(hue(30, 70));  // -x -y: orange
    EXPECT_FALSE(hue(70, 70)); // +x -y: blue
    SliceSettings wheel;
    wheel.state = { 2, 1, 1, Form::Complex };
    wheel.plane = Plane::XY;
    const Picture w = draw(renderer, wheel, 101);
    // psi ~ -(x + iy) (the Condon-Shortley phase): +x is the phase pi.
    const float b = renderer.densityAt(80, 50) / renderer.peak();
    // One brightness serves all four points: each lies 30 pixels from the centre, and |psi|^2 of
    // this state depends only on that distance in the xy plane. At (50, 20), for example, x = 0
    // and y > 0, so psi points along -i, which is the direction (0, -1).
    EXPECT_TRUE(close(w.at(80, 50), explorer::phaseColour(-1, 0), b));
    EXPECT_TRUE(close(w.at(20, 50), explorer::phaseColour(1, 0), b));
    EXPECT_TRUE(close(w.at(50, 20), explorer::phaseColour(0, -1), b));
    EXPECT_TRUE(close(w.at(50, 80), explorer::phaseColour(0, 1), b));
}

// Draws the same state twice with only the scale changed. Column 166 of 200 is 66.5 pixels right
// of the middle, about two thirds of the half width; there the linear picture must be nearly black
// in green, below 8 of 255, and the logarithmic one clearly visible, above 60.
TEST(ExplorerSlice, LogScaleShowsTheOuterShellsOf4s)
{
    explorer::SliceRenderer renderer;
    SliceSettings s;
    s.state = { 4, 0, 0 };
    const Picture linear = draw(renderer, s, 200);
    s.scale = BrightnessScale::Logarithmic;
    const Picture log = draw(renderer, s, 200);
    // Two thirds of the way out, in the outermost shell.
    const int column = 100 + 66, row = 100;
    EXPECT_LT(channel(linear.at(column, row), 8), 8);
    EXPECT_GT(channel(log.at(column, row), 8), 60);
}

// The same picture on every vector unit, within one step of 255.
TEST(ExplorerSlice, EveryVectorTargetDrawsTheSamePicture)
{
    // A complex state, a plane off the nucleus, the logarithmic scale and contours are combined,
    // so that one picture per target exercises the phase, brightness and contour steps together.
    SliceSettings s;
    s.state = { 5, 3, -1, Form::Complex };
    s.plane = Plane::XZ;
    s.offset = 1.25;
    s.scale = BrightnessScale::Logarithmic;
    s.contours = { 0.25, 0.5 };
    std::vector<Picture> pictures;
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
        // Restricts Highway's dispatch to one target. It is set before the renderer is made, so
        // that everything the renderer computes runs on that target.
        hwy::SetSupportedTargetsForTest(target);
        explorer::SliceRenderer renderer;
        pictures.push_back(draw(renderer, s, 157));
    }
    // Zero restores the normal detection. It comes before the assertions because a failed ASSERT
    // leaves the test at once and later tests would otherwise stay on the last target.
    hwy::SetSupportedTargetsForTest(0);
    // With a single target the loop below would compare a picture only with itself and prove
    // nothing.
    ASSERT_GE(pictures.size(), 2u);
    for (const Picture& p : pictures)
        for (std::size_t k = 0; k < p.pixels.size(); ++k)
            for (int shift : { 16, 8, 0 })
                ASSERT_LE(std::abs(channel(p.pixels[k], shift) - channel(pictures.front().pixels[k], shift)), 1) << k;
}

// The pair of the real form, simulated for protanopia, deuteranopia and
// tritanopia (Machado, Oliveira and Fernandes 2009, full severity, in linear
// RGB), stays far apart in CIELAB.
double toLinear(double c)
{
    // Decodes an sRGB channel of 0 to 255 into linear light of 0 to 1. Dark values use the
    // straight piece: 10 / 255 is 0.0392, below the limit, and gives 0.0392 / 12.92 = 0.0030. 255
    // gives 1.
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Converts linear RGB to CIELAB through XYZ, relative to the D65 white point. White (1, 1, 1)
// gives L near 100 with a and b near 0, and black gives L = 0. The input must already be linear,
// not gamma-encoded.
std::array<double, 3> lab(const std::array<double, 3>& rgb)
{
    const double X = 0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2];
    const double Y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double Z = 0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2];
    // Near black the cube root becomes infinitely steep, so a straight line replaces it below
    // 0.008856. The two pieces meet there at about 0.207.
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    const double fx = f(X / 0.95047), fy = f(Y), fz = f(Z / 1.08883);
    return { 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz) };
}

// The colour difference as plain Euclidean distance in CIELAB, after both colours have passed
// through the matrix m.
double difference(const explorer::Rgb& a, const explorer::Rgb& b, const double (&m)[3][3])
{
    // The order matters: the matrices apply to linear light, so the channels are decoded first.
    // The product can leave the range 0 to 1, as pure blue does in the protan matrix with a red of
    // -0.204868, and is clamped to what a screen can show before the conversion.
    const auto simulate = [&](const explorer::Rgb& c) {
        const double v[3] = { toLinear(c.r), toLinear(c.g), toLinear(c.b) };
        std::array<double, 3> out {};
        for (int i = 0; i < 3; ++i)
            out[std::size_t(i)] = std::clamp(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2], 0.0, 1.0);
        return lab(out);
    };
    const auto p = simulate(a), q = simulate(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

TEST(ExplorerColours, PositiveAndNegativeStayApartUnderColourVisionDeficiencies)
{
    // The identity gives ordinary vision as the baseline. In each matrix every row adds up to 1
    // within rounding, so greys pass through unchanged; a mistyped coefficient would usually break
    // that sum.
    const double normal[3][3] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
    const double protan[3][3] = { { 0.152286, 1.052583, -0.204868 }, { 0.114503, 0.786281, 0.099216 }, { -0.003882, -0.048116, 1.051998 } };
    const double deutan[3][3] = { { 0.367322, 0.860646, -0.227968 }, { 0.280085, 0.672501, 0.047413 }, { -0.011820, 0.042940, 0.968881 } };
    const double tritan[3][3] = { { 1.255528, -0.076749, -0.178779 }, { -0.078411, 0.930809, 0.147602 }, { 0.004733, 0.691367, 0.303900 } };
    const struct {
        const char* name;
        // A reference to the array keeps its 3 x 3 type, which difference() requires; the matrices
        // above must therefore outlive this table.
        const double (&matrix)[3][3];
    } visions[] = { { "normal", normal }, { "protanopia", protan }, { "deuteranopia", deutan }, { "tritanopia", tritan } };
    for (const auto& v : visions) {
        const double e = difference(explorer::kPositive, explorer::kNegative, v.matrix);
        std::printf("orange and blue, %s: Delta E %.1f\n", v.name, e);
        EXPECT_GT(e, 40) << v.name;
        // The wheel's quarter points stay apart from each other too.
        const double q = difference(explorer::phaseColour(0, 1), explorer::phaseColour(0, -1), v.matrix);
        std::printf("wheel at +90 and -90 degrees, %s: Delta E %.1f\n", v.name, q);
        // The wheel's bound is half that of the sign pair.
        EXPECT_GT(q, 20) << v.name;
    }
}

TEST(ExplorerChoice, InvalidChoicesMoveToTheNearestValidOne)
{
    for (int n = 1; n <= 12; ++n) {
        explorer::OrbitalChoice choice;
        // Starts from the largest state with m at its negative end, so that lowering n has to pull
        // both l and m along and keep the sign of m: for n = 4 the result is l = 3, m = -3. At n =
        // 12 nothing may change.
        choice.setState({ 12, 11, -11, Form::Real });
        choice.setN(n);
        EXPECT_EQ(choice.state(), (State { n, n - 1, -(n - 1), Form::Real })) << n;
        // Here m = 7 moves only when it has to: n = 10 gives l = 9 and keeps m = 7, while n = 5
        // gives l = 4 and m = 4.
        choice.setState({ 12, 11, 7 });
        choice.setN(n);
        EXPECT_EQ(choice.state(), (State { n, n - 1, std::min(7, n - 1) })) << n;
        // At this point l is n - 1, so m is cut to that value. The negative l that follows goes to
        // 0 and takes m to 0 with it.
        choice.setM(100);
        EXPECT_EQ(choice.state().m, n - 1);
        choice.setL(-3);
        EXPECT_EQ(choice.state(), (State { n, 0, 0 }));
        for (int l = 0; l < n; ++l) {
            choice.setL(l);
            // One step below the lowest allowed m, which must stop at -l. For l = 0 that means -1
            // becomes 0.
            choice.setM(-l - 1);
            EXPECT_EQ(choice.state(), (State { n, l, -l }));
        }
    }
    explorer::OrbitalChoice choice;
    // The choice holds n within 1 to 12; a value outside moves to the nearer end.
    choice.setN(0);
    EXPECT_EQ(choice.state().n, 1);
    choice.setN(13);
    EXPECT_EQ(choice.state().n, 12);
}

// The bars are round lengths that take 24, 38, 20 and 38 percent of the four arguments. In the
// file names the real form adds no word and the complex form adds one, so the two never overwrite
// each other; the hyphen in "m-2" is the minus sign of m.
TEST(ExplorerPicture, ScaleBarAndFileName)
{
    EXPECT_EQ(explorer::scaleBarLength(4.2), 1.0);
    EXPECT_EQ(explorer::scaleBarLength(13), 5.0);
    EXPECT_EQ(explorer::scaleBarLength(49), 10.0);
    EXPECT_EQ(explorer::scaleBarLength(260), 100.0);
    SliceSettings s;
    s.state = { 5, 3, -2, Form::Real };
    EXPECT_EQ(explorer::sliceFileName(s), QStringLiteral("n5-l3-m-2-slice-xz.png"));
    s.state.form = Form::Complex;
    s.plane = Plane::YZ;
    EXPECT_EQ(explorer::sliceFileName(s), QStringLiteral("n5-l3-m-2-complex-slice-yz.png"));
}

// A real psi, whatever its m, has the two sign swatches as its key; only a
// complex one with m other than 0 has the phase wheel.
TEST(ExplorerPicture, KeyOfARealPsiIsItsTwoSigns)
{
    const struct {
        hydrogen::State state;
        bool wheel;
    } cases[] = { { { 2, 1, 1, Form::Real }, false }, { { 4, 3, -2, Form::Real }, false },
                  { { 2, 1, 0, Form::Complex }, false }, { { 2, 1, 1, Form::Complex }, true } };
    for (const auto& c : cases) {
        // The image starts black so that swatch colours found later can only come from the key.
        QImage image(300, 300, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            // The painter lives in a block of its own, so that painting has ended before the
            // pixels are read.
            QPainter painter(&image);
            explorer::Labels(painter, 300, {}).colourKey(c.state, false, QString());
        }
        std::set<QRgb> colours;
        // Only the lower right part, x from 100 and y from 200, is scanned for the key's colours.
        for (int y = 200; y < 300; ++y)
            for (int x = 100; x < 300; ++x)
                colours.insert(image.pixel(x, y));
        // Both swatch colours must occur exactly; blended edge pixels don't count. image.pixel()
        // on an RGB32 image and QColor::rgb() both report alpha 255, so the values compare
        // directly.
        const bool swatches = colours.count(QColor(int(explorer::kPositive.r), int(explorer::kPositive.g), int(explorer::kPositive.b)).rgb())
            && colours.count(QColor(int(explorer::kNegative.r), int(explorer::kNegative.g), int(explorer::kNegative.b)).rgb());
        EXPECT_EQ(swatches, !c.wheel) << hydrogen::nameOf(c.state);
    }
}

// The window, with its settings in a folder of the test's own.
class ExplorerWindowTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so each one gets an empty folder, which is
    // deleted when the fixture goes.
    QTemporaryDir config;
    // Must run before a window is constructed, since the settings location and contents have to be
    // in place by then. Clearing the store keeps values saved by an earlier test from reaching
    // this one.
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        QSettings(QStringLiteral("hydrogenatom.net"), QStringLiteral("hydrogen-wave-functions")).clear();
    }
};

TEST_F(ExplorerWindowTest, RenderWritesThePictureTheWindowShows)
{
    ExplorerWindow window;
    window.showState({ 4, 3, -2, Form::Real });
    // The size is fixed before the window is shown, so the layout can't choose another one and the
    // picture matches --size 420 below.
    window.view()->setFixedSize(420, 420);
    window.show();
    QCoreApplication::processEvents();
    const QImage shown = window.view()->picture();
    ASSERT_EQ(shown.width(), 420);
    QTemporaryDir out;
    const CommandLine command = parseCommandLine({ "--render", out.path(), "--orbital", "4f_xyz", "--view", "slice", "--size", "420" });
    ASSERT_EQ(command.action, CommandLine::Action::Render) << command.text.toStdString();
    // Keeps what the run prints out of the test's output until GetCapturedStdout() ends the
    // capture.
    testing::internal::CaptureStdout();
    ASSERT_EQ(renderPictures(command), 0);
    testing::internal::GetCapturedStdout();
    const QImage written(QDir(out.path()).filePath("n4-l3-m-2-slice-xz.png"));
    ASSERT_FALSE(written.isNull());
    // Both sides are brought to one pixel format, as QImage may load the PNG in another. PNG loses
    // nothing, so exact equality can be asked for.
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));
}

TEST_F(ExplorerWindowTest, FollowsPlotInTheMainWindow)
{
    TForm1 form;
    // The global points to this local form while the test runs and is set back to null at the end,
    // so that it doesn't dangle once the form is destroyed.
    Form1 = &form;
    form.start();
    form.openExplorer();
    ASSERT_TRUE(form.explorer());
    EXPECT_EQ(form.explorer()->settings().state, (State { 1, 0, 0, Form::Complex }));
    form.select(4, 3, 2);
    form.Button1Click();
    EXPECT_EQ(form.explorer()->settings().state, (State { 4, 3, 2, Form::Complex }));
    form.select(3, 1, 1);
    // The menu action is a second way to plot and must reach the explorer just as the button does.
    form.Rysuj1->trigger();
    EXPECT_EQ(form.explorer()->settings().state, (State { 3, 1, 1, Form::Complex }));
    form.explorer()->close();
    // No event loop runs in the test, and a deferred deletion is not carried out by itself, so it
    // is delivered by hand before explorer() is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form.explorer());
    form.Button1Click(); // with the explorer closed, Plot alone
    Form1 = nullptr;
}

TEST_F(ExplorerWindowTest, SettingsSurviveAReopen)
{
    {
        auto* window = new ExplorerWindow;
        window->show();
        window->resize(1000, 800);
        // itemText() gives an empty string for an index that doesn't exist, so boxes with fewer
        // entries are simply passed over below.
        const QList<QComboBox*> boxes = window->findChildren<QComboBox*>();
        // The plane, the quantity and the scale, found by what they offer.
        for (QComboBox* box : boxes) {
            if (box->itemText(0) == "xy")
                box->setCurrentIndex(2);
            if (box->itemText(1) == "Logarithmic")
                box->setCurrentIndex(1);
        }
        window->close();
    }
    // Built with no event processing after close(), so the settings must already be stored when
    // close() returns.
    ExplorerWindow again;
    EXPECT_EQ(again.settings().plane, Plane::YZ);
    EXPECT_EQ(again.settings().scale, BrightnessScale::Logarithmic);
    EXPECT_EQ(again.size(), QSize(1000, 800));
}

TEST_F(ExplorerWindowTest, KeysStepNAndEveryControlHasAnAccessKey)
{
    ExplorerWindow window;
    window.show();
    window.showState({ 3, 2, -1, Form::Real });
    // Page Up and Page Down step n by one whichever control has the focus.
    QWidget* focus = window.findChild<QSpinBox*>();
    // Keyboard focus takes effect only in the active window, so this has to precede setFocus().
    QApplication::setActiveWindow(&window);
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_PageUp);
    EXPECT_EQ(window.settings().state, (State { 4, 2, -1, Form::Real }));
    // Two more controls of different kinds each take one Page Up, which brings n from 4 to 6.
    for (QWidget* w : { static_cast<QWidget*>(window.view()), static_cast<QWidget*>(window.findChildren<QComboBox*>().last()) }) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_PageUp);
    }
    EXPECT_EQ(window.settings().state.n, 6);
    // More steps than needed: five reach n = 1 and the other seven must leave it there. On the way
    // l and m are pulled down to 0 while the form stays real.
    for (int k = 0; k < 12; ++k)
        QTest::keyClick(focus, Qt::Key_PageDown);
    EXPECT_EQ(window.settings().state, (State { 1, 0, 0, Form::Real }));
    // Every label names its control and carries an access key; no two share one.
    QSet<QChar> keys;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->buddy())
            continue;
        const qsizetype amp = label->text().indexOf('&');
        ASSERT_GE(amp, 0) << label->text().toStdString();
        // Access keys ignore case, so the letters are compared in lower case; "&N" and "&n" would
        // collide.
        const QChar key = label->text().at(amp + 1).toLower();
        EXPECT_FALSE(keys.contains(key)) << label->text().toStdString();
        keys.insert(key);
    }
    // Guards the loop above, which would also pass if it found no labels with a control.
    EXPECT_GE(keys.size(), 10);
    // Arrow keys on a focused control step it.
    QSpinBox* n = nullptr;
    // The box is found through its label, because findChild() returns whichever spin box comes
    // first.
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->text() == "&n")
            n = qobject_cast<QSpinBox*>(label->buddy());
    ASSERT_TRUE(n);
    n->setFocus();
    QTest::keyClick(n, Qt::Key_Up);
    // n was 1 after the Page Down presses, so one step up makes it 2, and with l = 0 the text must
    // name 2s.
    EXPECT_EQ(window.settings().state.n, 2);
    EXPECT_FALSE(window.numbersText().isEmpty());
    EXPECT_TRUE(window.numbersText().contains("2s"));
}

// Waits, events flowing, until the view shows its final picture.
bool waitForFinal(OrbitView* view)
{
    // Gives up after 60 seconds. The return value is the view's state, not the reason for leaving,
    // so callers assert on it to catch a timeout.
    QElapsedTimer clock;
    clock.start();
    while (!view->isFinal() && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return view->isFinal();
}

TEST_F(ExplorerWindowTest, DragFramesGiveWayToTheFinalPicture)
{
    ExplorerWindow window;
    window.showState({ 4, 3, -2, Form::Real });
    window.setViewStyle(explorer::OrbitStyle::Surface);
    OrbitView* view = window.orbitView();
    view->setFixedSize(160, 160);
    window.show();
    ASSERT_TRUE(waitForFinal(view));
    EXPECT_EQ(view->settings().camera, explorer::OrbitCamera::standard());

    // A drag shows quick frames, and the final picture once it ends.
    QSignalSpy shown(view, &OrbitView::frameShown);
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(80, 80));
    // Five moves of 6 right and 2 down end at (110, 90), the point where the button is released,
    // so the release adds no turn of its own.
    for (int k = 1; k <= 5; ++k) {
        QTest::mouseMove(view, QPoint(80 + 6 * k, 80 + 2 * k));
        QCoreApplication::processEvents();
    }
    QElapsedTimer clock;
    clock.start();
    // A frame may arrive after the last move, so events are run until the spy has one. The button
    // is still down, which is why this frame can't be the final one.
    while (shown.isEmpty() && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_FALSE(shown.isEmpty());
    // The signal's first argument tells whether the frame is final.
    EXPECT_FALSE(shown.first().first().toBool());
    EXPECT_EQ(view->shownFrame()->sampling, explorer::kDragSampling);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(110, 90));
    ASSERT_TRUE(waitForFinal(view));
    const explorer::OrbitSettings turned = view->settings();
    EXPECT_FALSE(turned.camera == explorer::OrbitCamera::standard());
    explorer::OrbitRenderer renderer(1);
    // A separate renderer given the view's own settings must produce identical pixels, which shows
    // that nothing from the drag frames is left in the final picture.
    EXPECT_EQ(view->shownFrame()->pixels, renderer.render(turned, explorer::kFinalSampling, 160)->pixels);

    // The keys turn and reset it; Spin turns it until a key press.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(view->settings().camera, explorer::OrbitCamera::standard());
    QTest::keyClick(view, Qt::Key_Right);
    explorer::OrbitCamera right = explorer::OrbitCamera::standard();
    // One press of the Right key is a turn of 5 about the up axis, starting from the standard
    // camera that Home restored.
    right.rotateAboutUp(5);
    EXPECT_EQ(view->settings().camera, right);
    view->setSpinning(true);
    // qWait() keeps events running, so the spin can advance; a plain sleep would leave the camera
    // where it was.
    QTest::qWait(120);
    EXPECT_FALSE(view->settings().camera == right);
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_FALSE(view->spinning());
    ASSERT_TRUE(waitForFinal(view));
}

TEST_F(ExplorerWindowTest, RenderWritesThe3DPictureTheWindowShows)
{
    ExplorerWindow window;
    window.showState({ 3, 2, 0, Form::Real });
    window.setViewStyle(explorer::OrbitStyle::Cloud);
    window.findChild<QAction*>(QString(), Qt::FindChildrenRecursively); // the menus exist
    // The command line below says nothing about perspective, and its picture is compared with the
    // window at perspective off. The text includes the ampersand of the access key.
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == "&Perspective")
            action->setChecked(false);
    window.orbitView()->setFixedSize(200, 200);
    window.show();
    // The picture is taken only once the final frame is shown; an earlier one could be a coarser
    // frame and differ from the file.
    ASSERT_TRUE(waitForFinal(window.orbitView()));
    const QImage shown = window.orbitView()->picture();
    QTemporaryDir out;
    const CommandLine command = parseCommandLine({ "--render", out.path(), "--orbital", "3d_z2", "--view", "cloud", "--size", "200" });
    ASSERT_EQ(command.action, CommandLine::Action::Render) << command.text.toStdString();
    testing::internal::CaptureStdout();
    ASSERT_EQ(renderPictures(command), 0);
    testing::internal::GetCapturedStdout();
    const QImage written(QDir(out.path()).filePath("n3-l2-m0-cloud.png"));
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));

    // A turntable from the window: its frames, the first one the picture shown.
    QTemporaryDir frames;
    ASSERT_TRUE(window.saveTurntableTo(frames.path(), 4));
    // entryList() sorts by name, and the three-digit numbers keep that the order of the frames.
    // Comparing the whole list also catches extra files.
    EXPECT_EQ(QDir(frames.path()).entryList(QDir::Files),
              QStringList({ "n3-l2-m0-cloud-000.png", "n3-l2-m0-cloud-001.png", "n3-l2-m0-cloud-002.png", "n3-l2-m0-cloud-003.png" }));
    EXPECT_EQ(QImage(QDir(frames.path()).filePath("n3-l2-m0-cloud-000.png")).convertToFormat(QImage::Format_RGB32),
              shown.convertToFormat(QImage::Format_RGB32));
    // Without this check four copies of one picture would pass.
    EXPECT_NE(QImage(QDir(frames.path()).filePath("n3-l2-m0-cloud-001.png")).convertToFormat(QImage::Format_RGB32),
              shown.convertToFormat(QImage::Format_RGB32));
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which is when Qt loads its platform plugin;
    // offscreen lets the windows work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    useProgramLook();
    ::testing::InitGoogleTest(&argc, argv);
    // The application object stays alive until all tests have run, as widgets can't exist without
    // it.
    return RUN_ALL_TESTS();
}
