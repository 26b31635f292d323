// The numbers of each state, its random positions, its names and its cube
// file, each against a result worked out another way.
#include "hydrogen/CubeFile.h"
#include "hydrogen/NumberText.h"
#include "hydrogen/OrbitalNames.h"
#include "hydrogen/PositionSampler.h"
#include "hydrogen/RadialProfile.h"
#include "hydrogen/StateNumbers.h"
#include "hydrogen/StateReport.h"
#include "hydrogen/WaveFunction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <complex>
#include <cstring>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

using hydrogen::Form;
using hydrogen::State;
using hydrogen::WaveFunction;

namespace {

// The fraction of 1s within R: 1 - exp(-2R) (1 + 2R + 2R^2).
double within1s(double r)
{
    return 1 - std::exp(-2 * r) * (1 + 2 * r + 2 * r * r);
}

// The largest real root of a x^3 + b x^2 + c x + d by Newton's method from
// above, for the most probable radius of 3s: (r(27 - 18r + 2r^2) e^{-r/3})' = 0.
double largestRoot(double a, double b, double c, double d)
{
    double x = 100;
    for (int k = 0; k < 200; ++k)
        x -= (((a * x + b) * x + c) * x + d) / ((3 * a * x + 2 * b) * x + c);
    return x;
}

TEST(StateNumbers, KnownValues)
{
    struct Known {
        State state;
        double energyEV, mostProbable;
        std::vector<double> radialNodes, planes, cones;
    };
    const double s3 = std::sqrt(3.0);
    const double cone = std::acos(1 / s3) * 180 / std::numbers::pi;
    const Known known[] = {
        { { 1, 0, 0 }, -13.605693123, 1, {}, {}, {} },
        { { 2, 0, 0 }, -3.401423281, 3 + std::sqrt(5.0), { 2 }, {}, {} },
        { { 2, 1, 0 }, -3.401423281, 4, {}, {}, { 90 } },
        { { 2, 1, 1, Form::Real }, -3.401423281, 4, {}, { 90 }, {} },
        { { 2, 1, -1, Form::Real }, -3.401423281, 4, {}, { 0 }, {} },
        { { 3, 0, 0 }, -1.511743680, largestRoot(1, -18, 67.5, -40.5), { 1.5 * (3 - s3), 1.5 * (3 + s3) }, {}, {} },
        { { 3, 2, 0 }, -1.511743680, 9, {}, {}, { cone, 180 - cone } },
        { { 3, 2, -2, Form::Real }, -1.511743680, 9, {}, { 0, 90 }, {} },
        { { 3, 2, 2, Form::Real }, -1.511743680, 9, {}, { 45, 135 }, {} },
        { { 3, 2, 2 }, -1.511743680, 9, {}, {}, {} },
        { { 4, 3, -2, Form::Real }, -0.850355820, 16, {}, { 0, 90 }, { 90 } },
        { { 12, 11, 11 }, -0.094484, 144, {}, {}, {} },
    };
    for (const Known& k : known) {
        const hydrogen::StateNumbers v = hydrogen::numbersOf(k.state);
        const std::string name = hydrogen::nameOf(k.state);
        EXPECT_NEAR(v.energyEV, k.energyEV, 1e-6) << name;
        EXPECT_DOUBLE_EQ(v.energyHartree, -0.5 / (k.state.n * k.state.n)) << name;
        EXPECT_NEAR(v.mostProbableRadius, k.mostProbable, 1e-12 * k.mostProbable) << name;
        ASSERT_EQ(v.radialNodes.size(), k.radialNodes.size()) << name;
        for (std::size_t i = 0; i < k.radialNodes.size(); ++i)
            EXPECT_NEAR(v.radialNodes[i], k.radialNodes[i], 1e-12) << name;
        ASSERT_EQ(v.nodalPlanes.size(), k.planes.size()) << name;
        for (std::size_t i = 0; i < k.planes.size(); ++i)
            EXPECT_NEAR(v.nodalPlanes[i], k.planes[i], 1e-12) << name;
        ASSERT_EQ(v.nodalCones.size(), k.cones.size()) << name;
        for (std::size_t i = 0; i < k.cones.size(); ++i)
            EXPECT_NEAR(v.nodalCones[i], k.cones[i], 1e-9) << name;
    }
}

TEST(StateNumbers, EveryNodeIsASignChangeAndThereAreNMinusLMinusOne)
{
    for (int n = 1; n <= 12; ++n)
        for (int l = 0; l < n; ++l) {
            const hydrogen::RadialProfile profile(n, l);
            const std::vector<double> nodes = profile.nodes();
            ASSERT_EQ(int(nodes.size()), n - l - 1) << n << l;
            for (double r : nodes) {
                const double e = 1e-6 * r;
                EXPECT_LT(profile.radial(r - e) * profile.radial(r + e), 0) << n << l << " at " << r;
            }
        }
    for (int l = 0; l <= 11; ++l)
        for (int m = -l; m <= l; ++m) {
            const std::vector<double> cones = hydrogen::nodalCones(l, m);
            ASSERT_EQ(int(cones.size()), l - std::abs(m)) << l << m;
            const WaveFunction psi(State { l + 1, l, m });
            for (double theta : cones) {
                const double t = std::cos(theta * std::numbers::pi / 180), e = 1e-7;
                EXPECT_LT(psi.polar(t - e) * psi.polar(t + e), 0) << l << m << " at " << theta;
            }
            const State real { l + 1, l, m, Form::Real };
            const WaveFunction psiReal(real);
            for (double phi : hydrogen::nodalPlanes(real)) {
                const double a = phi * std::numbers::pi / 180;
                EXPECT_NEAR(psiReal(std::cos(a), std::sin(a), 0.4).real(), 0, 1e-14) << l << m << " at " << phi;
                EXPECT_NE(psiReal(std::cos(a + 0.1), std::sin(a + 0.1), 0.4).real(), 0);
            }
        }
}

TEST(StateNumbers, EnclosingRadiiAndIsovalues)
{
    const hydrogen::StateNumbers s1 = hydrogen::numbersOf(State { 1, 0, 0 });
    EXPECT_NEAR(within1s(s1.radius50), 0.5, 1e-12);
    EXPECT_NEAR(within1s(s1.radius90), 0.9, 1e-12);
    EXPECT_NEAR(within1s(s1.radius99), 0.99, 1e-12);
    // 1s is spherical: its 90 % surface is the sphere of the 90 % radius.
    EXPECT_NEAR(s1.isovalue90, std::exp(-2 * s1.radius90) / std::numbers::pi, 3e-6 * s1.isovalue90);
    for (int n = 1; n <= 12; ++n)
        for (int l = 0; l < n; ++l) {
            const hydrogen::RadialProfile profile(n, l);
            EXPECT_NEAR(profile.cumulative(profile.outerRadius()), 1.0, 1e-12) << n << l;
            for (double f : { 0.5, 0.9, 0.99 })
                EXPECT_NEAR(profile.cumulative(profile.radiusEnclosing(f)), f, 1e-12) << n << l << " " << f;
        }
}

// Bins of a sample against their exact probabilities: a chi-square well
// inside its distribution (mean bins - 1, sd sqrt(2 (bins - 1))).
template <class Cumulative, class Value>
void expectDistributed(const std::vector<hydrogen::Position>& sample, Cumulative cumulative, Value value, double lo,
                       double hi, int bins, const std::string& what)
{
    std::vector<double> counts(std::size_t(bins), 0.0);
    for (const hydrogen::Position& p : sample) {
        const int k = int((value(p) - lo) / (hi - lo) * bins);
        counts[std::size_t(std::clamp(k, 0, bins - 1))] += 1;
    }
    double chi2 = 0;
    for (int k = 0; k < bins; ++k) {
        const double a = lo + (hi - lo) * k / bins, b = lo + (hi - lo) * (k + 1) / bins;
        const double expected = (cumulative(k == bins - 1 ? 1e300 : b) - cumulative(k == 0 ? -1e300 : a)) * double(sample.size());
        if (expected > 0)
            chi2 += (counts[std::size_t(k)] - expected) * (counts[std::size_t(k)] - expected) / expected;
    }
    EXPECT_LT(chi2, bins - 1 + 5 * std::sqrt(2.0 * (bins - 1))) << what;
}

TEST(PositionSampler, PositionsAreDistributedAsTheDensity)
{
    const State states[] = { { 1, 0, 0 }, { 3, 0, 0 }, { 3, 2, 0, Form::Real }, { 4, 3, -2, Form::Real },
                             { 5, 4, 3 }, { 12, 6, 5, Form::Real } };
    const std::size_t count = 100000;
    for (const State& s : states) {
        const std::string name = hydrogen::nameOf(s);
        const hydrogen::PositionSampler sampler(s);
        const std::vector<hydrogen::Position> sample = sampler.draw(2024, count);
        const auto radius = [](const hydrogen::Position& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); };
        // The sample mean of r within four standard errors of <r>.
        double mean = 0;
        for (const auto& p : sample)
            mean += radius(p) / double(count);
        const double n = s.n, l = s.l;
        const double expectedMean = (3 * n * n - l * (l + 1)) / 2;
        const double variance = n * n * (5 * n * n + 1 - 3 * l * (l + 1)) / 2 - expectedMean * expectedMean;
        EXPECT_NEAR(mean, expectedMean, 4 * std::sqrt(variance / double(count))) << name;

        const hydrogen::RadialProfile profile(s.n, s.l);
        expectDistributed(sample, [&](double r) { return profile.cumulative(std::max(r, 0.0)); }, radius, 0,
                          profile.radiusEnclosing(0.999), 40, name + " r");
        // The polar angle's distribution, integrated by the midpoint rule.
        const WaveFunction psi(s);
        const auto polar = [&](double t) {
            t = std::clamp(t, -1.0, 1.0);
            double sum = 0;
            const int steps = 4000;
            for (int k = 0; k < steps; ++k) {
                const double u = -1 + (t + 1) * (k + 0.5) / steps;
                sum += psi.polar(u) * psi.polar(u) * (t + 1) / steps;
            }
            return sum * (s.form == Form::Real && s.m != 0 ? std::numbers::pi : 2 * std::numbers::pi);
        };
        expectDistributed(sample, polar, [&](const hydrogen::Position& p) { return p.z / radius(p); }, -1, 1, 30,
                          name + " cos theta");
        // The real forms' phi: cos^2(m phi) or sin^2(|m| phi) over a period.
        if (s.form == Form::Real && s.m != 0) {
            const int m = std::abs(s.m);
            const auto azimuth = [&](double phi) {
                phi = std::clamp(phi, 0.0, 2 * std::numbers::pi);
                const double c = s.m > 0 ? 1 : -1;
                return (phi + c * std::sin(2 * m * phi) / (2 * m)) / (2 * std::numbers::pi);
            };
            expectDistributed(sample, azimuth,
                              [](const hydrogen::Position& p) {
                                  const double a = std::atan2(p.y, p.x);
                                  return a < 0 ? a + 2 * std::numbers::pi : a;
                              },
                              0, 2 * std::numbers::pi, 36, name + " phi");
        }
        // 90 % of the positions lie where |psi|^2 exceeds the 90 % isovalue.
        const double iso = hydrogen::isovalue(s, 0.9);
        std::size_t inside = 0;
        for (const auto& p : sample)
            inside += psi.density(p.x, p.y, p.z) > iso;
        EXPECT_NEAR(double(inside) / double(count), 0.9, 4 * std::sqrt(0.09 / double(count))) << name;
    }
}

TEST(PositionSampler, TheSameSeedDrawsTheSamePositions)
{
    const hydrogen::PositionSampler sampler(State { 3, 2, 1, Form::Real });
    const auto a = sampler.draw(5, 1000), b = sampler.draw(5, 1000), c = sampler.draw(6, 1000);
    EXPECT_EQ(std::memcmp(a.data(), b.data(), sizeof(hydrogen::Position) * a.size()), 0);
    EXPECT_NE(std::memcmp(a.data(), c.data(), sizeof(hydrogen::Position) * a.size()), 0);
    EXPECT_EQ(sampler.at(5, 777).x, a[777].x);
}

// The quick draws for pictures follow the exact ones: position k of a seed
// lies within a hair of the exact position k, but for the odd draw where a
// quantile climbs steeply within a table step (at a node, at the nucleus,
// or in the last step, far out).
TEST(PositionSampler, QuickDrawsFollowTheExactOnes)
{
    const State states[] = { { 1, 0, 0 }, { 3, 0, 0 }, { 4, 3, -2, Form::Real }, { 5, 4, 3 }, { 12, 6, 5, Form::Real } };
    const std::size_t first = 1001, count = 20011; // a tail shorter than a vector
    for (const State& s : states) {
        const hydrogen::PositionSampler sampler(s);
        std::vector<float> x(count), y(count), z(count);
        sampler.drawQuickly(7, first, count, x.data(), y.data(), z.data());
        const double scale = hydrogen::RadialProfile(s.n, s.l).radiusEnclosing(0.999);
        std::vector<double> apart(count);
        for (std::size_t k = 0; k < count; ++k) {
            const hydrogen::Position p = sampler.at(7, first + k);
            apart[k] = std::hypot(x[k] - p.x, y[k] - p.y, z[k] - p.z) / scale;
        }
        std::sort(apart.begin(), apart.end());
        EXPECT_LT(apart[count * 999 / 1000], 1e-3) << hydrogen::nameOf(s);
        EXPECT_LT(apart[count * 9999 / 10000], 0.03) << hydrogen::nameOf(s);
    }
}

// The phase that comes with a quick draw is psi's at the drawn position:
// its sign for the real forms, its angle for the complex ones, whatever the
// nodes, cones and sign of m.
TEST(PositionSampler, QuickDrawsCarryPsisPhase)
{
    const State states[] = { { 1, 0, 0 }, { 3, 1, 0, Form::Real }, { 4, 3, -2, Form::Real }, { 5, 3, 1, Form::Real },
                             { 5, 4, 3 }, { 4, 2, -1 }, { 6, 3, 0 }, { 12, 6, -5, Form::Real } };
    const std::size_t count = 5003;
    for (const State& s : states) {
        const hydrogen::PositionSampler sampler(s);
        const hydrogen::WaveFunction psi(s);
        std::vector<float> x(count), y(count), z(count), c(count), sn(count);
        sampler.drawQuickly(3, 17, count, x.data(), y.data(), z.data(), c.data(), sn.data());
        std::vector<std::complex<double>> values(count);
        double largest = 0;
        for (std::size_t k = 0; k < count; ++k) {
            values[k] = psi(x[k], y[k], z[k]);
            largest = std::max(largest, std::abs(values[k]));
        }
        int compared = 0, wrong = 0;
        for (std::size_t k = 0; k < count; ++k) {
            // Too near a node for the float position to say.
            if (std::abs(values[k]) < 1e-3 * largest)
                continue;
            ++compared;
            const double apart = std::abs(std::arg(values[k] * std::complex<double>(c[k], -sn[k])));
            wrong += apart > (s.form == Form::Real ? 0.0 : 1e-3) || std::abs(std::hypot(c[k], sn[k]) - 1) > 1e-5;
        }
        EXPECT_GT(compared, int(count) * 9 / 10) << hydrogen::nameOf(s);
        EXPECT_EQ(wrong, 0) << hydrogen::nameOf(s);
    }
}

TEST(OrbitalNames, PrintAndParse)
{
    struct Case {
        const char* text;
        Form form;
        State expected;
        const char* printed;
    };
    const Case cases[] = {
        { "4dz2", Form::Real, { 4, 2, 0, Form::Real }, "4d_z2" },
        { "4d_xy", Form::Real, { 4, 2, -2, Form::Real }, "4d_xy" },
        { "3p_x", Form::Real, { 3, 1, 1, Form::Real }, "3p_x" },
        { "3P_Y", Form::Real, { 3, 1, -1, Form::Real }, "3p_y" },
        { "1s", Form::Complex, { 1, 0, 0 }, "1s" },
        { "3d_x\u00b2\u2212y\u00b2", Form::Real, { 3, 2, 2, Form::Real }, "3d_x2-y2" },
        { "4f_z(x2-y2)", Form::Real, { 4, 3, 2, Form::Real }, "4f_z(x2-y2)" },
        { "4f_x(x2-3y2)", Form::Real, { 4, 3, 3, Form::Real }, "4f_x(x2-3y2)" },
        { "4f_y(3x2-y2)", Form::Real, { 4, 3, -3, Form::Real }, "4f_y(3x2-y2)" },
        { "5f_xyz", Form::Real, { 5, 3, -2, Form::Real }, "5f_xyz" },
        { "5g, m = -2", Form::Real, { 5, 4, -2, Form::Real }, "5g, m = -2" },
        { "12o,m=11", Form::Complex, { 12, 11, 11 }, "12o, m = 11" },
        { "2p, m = -1", Form::Complex, { 2, 1, -1 }, "2p, m = -1" },
        { "2p_z", Form::Complex, { 2, 1, 0 }, "2p_z" },
        // A shell's name alone is its m = 0 state.
        { "3p", Form::Complex, { 3, 1, 0 }, "3p_z" },
        { "5g", Form::Real, { 5, 4, 0, Form::Real }, "5g, m = 0" },
        { " 3D ", Form::Real, { 3, 2, 0, Form::Real }, "3d_z2" },
    };
    for (const Case& c : cases) {
        const auto state = hydrogen::parseName(c.text, c.form);
        ASSERT_TRUE(state) << c.text;
        EXPECT_EQ(*state, c.expected) << c.text;
        EXPECT_EQ(hydrogen::nameOf(*state), c.printed);
    }
    for (const char* bad : { "", "s", "2d", "1p", "1p_x", "3d_q", "2p_x" /* complex */, "5g, m = 5", "0s", "3x" })
        EXPECT_FALSE(hydrogen::parseName(bad, Form::Complex)) << bad;
    EXPECT_EQ(hydrogen::displayNameOf(State { 3, 2, 0, Form::Real }), "3d_z\u00b2");
    EXPECT_EQ(hydrogen::displayNameOf(State { 5, 4, -2, Form::Real }), "5g, m = \u22122");
    // Every name reads back as its state.
    for (Form form : { Form::Real, Form::Complex })
        for (int n = 1; n <= 12; ++n)
            for (int l = 0; l < n; ++l)
                for (int m = -l; m <= l; ++m) {
                    const State s { n, l, m, form };
                    EXPECT_EQ(hydrogen::parseName(hydrogen::nameOf(s), form), s) << hydrogen::nameOf(s);
                    EXPECT_EQ(hydrogen::parseName(hydrogen::displayNameOf(s), form), s) << hydrogen::displayNameOf(s);
                }
}

TEST(CubeFile, ReadsBackAsItsHeaderAndTheWaveFunction)
{
    const State s { 3, 2, 0, Form::Real };
    hydrogen::CubeGrid grid;
    grid.points = 9;
    grid.extent = 12;
    std::string text;
    ASSERT_TRUE(hydrogen::writeCube(s, grid, hydrogen::infiniteMassHydrogen(), [&](std::string_view piece) { text += piece; return true; }));
    std::istringstream in(text);
    std::string comment;
    std::getline(in, comment);
    EXPECT_NE(comment.find("3d_z2"), std::string::npos) << comment;
    std::getline(in, comment);
    int atoms, k[3];
    double origin[3], axes[3][3];
    in >> atoms >> origin[0] >> origin[1] >> origin[2];
    EXPECT_EQ(atoms, 1);
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(origin[a], -12);
        in >> k[a] >> axes[a][0] >> axes[a][1] >> axes[a][2];
        EXPECT_EQ(k[a], 9);
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(axes[a][b], a == b ? 3.0 : 0.0);
    }
    int z;
    double charge, position[3];
    in >> z >> charge >> position[0] >> position[1] >> position[2];
    EXPECT_EQ(z, 1);
    EXPECT_EQ(charge, 1);
    const WaveFunction psi(s);
    int lines = 0;
    for (std::string line; std::getline(in, line);)
        lines += !line.empty();
    EXPECT_EQ(lines, 9 * 9 * 2); // each z row of 9 is a line of 6 and one of 3
    in.clear();
    in.str(text.substr(text.find("\n", text.find("1.000000")) + 1));
    for (int ix = 0; ix < 9; ++ix)
        for (int iy = 0; iy < 9; ++iy)
            for (int iz = 0; iz < 9; ++iz) {
                double value;
                ASSERT_TRUE(in >> value);
                const double expected = psi(-12 + 3 * ix, -12 + 3 * iy, -12 + 3 * iz).real();
                ASSERT_NEAR(value, expected, 5e-6 * std::abs(expected) + 1e-15) << ix << iy << iz;
            }
    EXPECT_EQ(hydrogen::defaultCubeExtent(s, hydrogen::infiniteMassHydrogen()), std::ceil(hydrogen::RadialProfile(3, 2).radiusEnclosing(0.99)));
}

// The grid mirrors a computed part into the rest, with each state's parity
// in x, y and z; every point must still be psi (or |psi|^2) there.
TEST(CubeFile, MirroredGridIsTheWaveFunctionEverywhere)
{
    const State states[] = { { 2, 1, 1, Form::Real },  { 2, 1, -1, Form::Real }, { 2, 1, 0, Form::Real },
                             { 4, 3, -2, Form::Real }, { 5, 3, 3, Form::Real },  { 6, 4, -3, Form::Real },
                             { 3, 2, 1 },              { 7, 5, -4 } };
    for (const State& s : states)
        for (int points : { 10, 11 }) {
            const WaveFunction psi(s);
            hydrogen::CubeGrid grid;
            grid.points = points;
            grid.extent = 2.0 * s.n * s.n;
            const std::size_t k = std::size_t(points);
            std::vector<double> all(k * k * k), slab(k * k);
            hydrogen::cubeValues(psi, grid, all.data());
            double peak = 0;
            for (double v : all)
                peak = std::max(peak, std::abs(v));
            for (std::size_t ix = 0; ix < k; ++ix) {
                hydrogen::cubeSlab(psi, grid, int(ix), slab.data());
                for (std::size_t iy = 0; iy < k; ++iy)
                    for (std::size_t iz = 0; iz < k; ++iz) {
                        const std::complex<double> v = psi(hydrogen::cubeCoordinate(grid, int(ix)),
                                                           hydrogen::cubeCoordinate(grid, int(iy)),
                                                           hydrogen::cubeCoordinate(grid, int(iz)));
                        const double expected = s.form == Form::Real ? v.real() : std::norm(v);
                        const double got = all[(ix * k + iy) * k + iz];
                        ASSERT_NEAR(got, expected, 1e-12 * peak) << hydrogen::nameOf(s) << " at " << ix << iy << iz;
                        ASSERT_EQ(slab[iy * k + iz], got);
                    }
            }
        }
}

TEST(StateReport, JsonHasEveryKey)
{
    const State s { 3, 2, 0, Form::Real };
    const std::string json = hydrogen::reportJson(s, hydrogen::numbersOf(s));
    for (const char* key : { "name", "n", "l", "m", "form", "energy_eV", "energy_hartree", "mean_radius",
                             "most_probable_radius", "radial_nodes", "nodal_planes", "nodal_cones", "radius_50",
                             "radius_90", "radius_99", "isovalue_90" })
        EXPECT_NE(json.find("\"" + std::string(key) + "\": "), std::string::npos) << key;
    EXPECT_NE(json.find("\"name\": \"3d_z2\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"mean_radius\": 10.5,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"form\": \"real\""), std::string::npos) << json;
}

// The angular nodes as a teacher says them: planes by their names, cones by
// their half-angles, and for a complex state with m other than 0 the z axis
// and the count of its real orbitals' nodes (l, as the main window says).
TEST(StateReport, AngularNodesInWords)
{
    const struct {
        State state;
        const char* planes;
        const char* cones;
    } cases[] = {
        { { 1, 0, 0, Form::Real }, "none", "none" },
        { { 2, 1, 0, Form::Real }, "one, the xy plane", "none" },
        { { 2, 1, 1, Form::Real }, "one, the yz plane", "none" },
        { { 3, 2, -2, Form::Real }, "two, the xz and yz planes", "none" },
        { { 3, 2, 2, Form::Real }, "two, the planes at phi = 45 deg and 135 deg", "none" },
        { { 3, 2, 0, Form::Real }, "none", "two, half-angle 54.7356 deg about +z and about -z" },
        { { 4, 3, -2, Form::Real }, "three, the xy, xz and yz planes", "none" },
        { { 6, 5, 3, Form::Real }, "three, the yz plane and the planes at phi = 30 deg and 150 deg",
          "two, half-angle 70.5288 deg about +z and about -z" }, // cos theta = 1/3
        { { 3, 2, 1, Form::Complex }, "one, the xy plane; psi vanishes on the z axis; its real orbitals have two angular nodes",
          "none" },
        { { 4, 3, -2, Form::Complex }, "one, the xy plane; psi vanishes on the z axis; its real orbitals have three angular nodes",
          "none" },
        { { 3, 1, -1, Form::Complex }, "psi vanishes on the z axis; its real orbitals have one angular node", "none" },
    };
    for (const auto& c : cases) {
        const hydrogen::AngularNodeText text = hydrogen::angularNodeText(c.state, hydrogen::numbersOf(c.state, false), 6);
        EXPECT_EQ(text.planes, c.planes) << hydrogen::nameOf(c.state);
        EXPECT_EQ(text.cones, c.cones) << hydrogen::nameOf(c.state);
    }
}

// What other programs read is written with a decimal point under any
// locale, as a window's application object sets it from the environment.
TEST(Files, CubeFilesAndReportsAreTheSameBytesInADecimalCommaLocale)
{
    const State state { 3, 2, -1, Form::Real };
    const auto written = [&] {
        hydrogen::CubeGrid grid;
        grid.points = 3;
        grid.extent = 12.5;
        std::string text;
        hydrogen::writeCube(state, grid, hydrogen::infiniteMassHydrogen(), [&](std::string_view piece) {
            text += piece;
            return true;
        });
        const hydrogen::StateNumbers numbers = hydrogen::numbersOf(state);
        return text + hydrogen::reportText(state, numbers) + hydrogen::reportJson(state, numbers)
            + hydrogen::fixedText(-0.5, 3, 8) + hydrogen::generalText(1.5e-7, 4) + hydrogen::scientificText(-2.25, 2, 10);
    };
    const std::string plain = written();
    ASSERT_NE(plain.find("  -12.500000"), std::string::npos);
    ASSERT_NE(plain.find("  -0.500" "1.5e-07" " -2.25E+00"), std::string::npos);
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "the locale de_DE.UTF-8 is not on this machine";
    char check[16];
    std::snprintf(check, sizeof check, "%.1f", 0.5);
    const std::string german = written();
    std::setlocale(LC_ALL, before.c_str());
    ASSERT_STREQ(check, "0,5") << "the locale has no decimal comma";
    EXPECT_EQ(german, plain);
}

} // namespace
