// The explorer's choices: the rules for the choice of orbital, the names
// of its files, the contour levels as typed and the automatic extent.
#include "explorer/model/ContourLevels.h"
#include "explorer/model/FileNames.h"
#include "explorer/model/OrbitalChoice.h"
#include "explorer/model/OrbitSettings.h"
#include "hydrogen/CubeFile.h"
#include "hydrogen/DensityShape.h"
#include "hydrogen/RadialProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using explorer::Plane;
using explorer::SliceSettings;
using hydrogen::Form;
using hydrogen::State;

namespace {

TEST(ExplorerChoice, InvalidChoicesMoveToTheNearestValidOne)
{
    for (int n = 1; n <= 12; ++n) {
        explorer::OrbitalChoice choice;
        choice.setState({ 12, 11, -11, Form::Real });
        choice.setN(n);
        EXPECT_EQ(choice.state(), (State { n, n - 1, -(n - 1), Form::Real })) << n;
        choice.setState({ 12, 11, 7 });
        choice.setN(n);
        EXPECT_EQ(choice.state(), (State { n, n - 1, std::min(7, n - 1) })) << n;
        choice.setM(100);
        EXPECT_EQ(choice.state().m, n - 1);
        choice.setL(-3);
        EXPECT_EQ(choice.state(), (State { n, 0, 0 }));
        for (int l = 0; l < n; ++l) {
            choice.setL(l);
            choice.setM(-l - 1);
            EXPECT_EQ(choice.state(), (State { n, l, -l }));
        }
    }
    explorer::OrbitalChoice choice;
    choice.setN(0);
    EXPECT_EQ(choice.state().n, 1);
    choice.setN(31);
    EXPECT_EQ(choice.state().n, 30);
}

TEST(ExplorerFiles, Names)
{
    SliceSettings s;
    s.state = { 5, 3, -2, Form::Real };
    EXPECT_EQ(explorer::sliceFileName(s), "n5-l3-m-2-slice-xz.png");
    s.state.form = Form::Complex;
    s.plane = Plane::YZ;
    EXPECT_EQ(explorer::sliceFileName(s), "n5-l3-m-2-complex-slice-yz.png");
}

TEST(ExplorerFiles, EveryFileOfAStateStartsWithItsStem)
{
    const State real { 4, 3, -2, Form::Real }, complex { 4, 3, -2, Form::Complex };
    explorer::OrbitSettings s;
    s.state = real;
    s.style = explorer::OrbitStyle::Surface;
    EXPECT_EQ(explorer::orbitFileName(s), "n4-l3-m-2-surface.png");
    EXPECT_EQ(explorer::orbitFrameFileName(s, 7, 36), "n4-l3-m-2-surface-007.png");
    EXPECT_EQ(explorer::orbitFrameFileName(s, 12, 3600), "n4-l3-m-2-surface-0012.png");
    s.state = complex;
    s.style = explorer::OrbitStyle::Dots;
    EXPECT_EQ(explorer::orbitFileName(s), "n4-l3-m-2-complex-dots.png");
    EXPECT_EQ(explorer::orbitVideoFileName(s, "webm"), "n4-l3-m-2-complex-dots.webm");
    explorer::SliceSettings slice;
    slice.state = real;
    EXPECT_EQ(explorer::sliceVideoFileName(slice, "mp4"), "n4-l3-m-2-slice-xz.mp4");
    EXPECT_EQ(explorer::cubeFileName(real), "n4-l3-m-2.cube");
    EXPECT_EQ(explorer::cubeFileName(complex), "n4-l3-m-2-complex.cube");
}

TEST(ExplorerContours, LevelsAsTypedInEitherDecimalMark)
{
    const struct {
        const char* text;
        char mark;
        std::vector<double> levels;
    } cases[] = {
        { explorer::kDefaultContourLevels, '.', { 0.10, 0.25, 0.50, 0.75 } },
        { explorer::kDefaultContourLevels, ',', { 0.10, 0.25, 0.50, 0.75 } },
        { "10,5 %", ',', { 0.105 } },          // a German decimal comma
        { "10,5 %", '.', { 0.10, 0.05 } },     // two levels where the point is the mark
        { "10.5;20 ,30", ',', { 0.105, 0.20, 0.30 } },
        { "2,5 %; 12,75", ',', { 0.025, 0.1275 } },
        { "0, 100, 150, -5, abc, 50%", '.', { 0.50 } }, // only levels inside (0, 100)
        { "", '.', {} },
    };
    for (const auto& c : cases) {
        const std::vector<double> levels = explorer::parseContourLevels(c.text, c.mark);
        ASSERT_EQ(levels.size(), c.levels.size()) << c.text << " with '" << c.mark << "'";
        for (std::size_t k = 0; k < levels.size(); ++k)
            EXPECT_DOUBLE_EQ(levels[k], c.levels[k]) << c.text;
    }
}

// "Auto" is the radius that holds 99 % of the probability, for the slice
// and the 3D views alike; a chosen extent is kept, and the zoom divides it.
TEST(ExplorerExtent, AutomaticIsThe99PercentRadius)
{
    const State s { 3, 2, 1, Form::Real };
    const double auto99 = hydrogen::RadialProfile(3, 2).radiusEnclosing(0.99);
    SliceSettings slice;
    slice.state = s;
    EXPECT_EQ(explorer::extentOf(slice), auto99);
    slice.extent = 7.5;
    EXPECT_EQ(explorer::extentOf(slice), 7.5);
    // The 3D views: the reach of the surface they show whole, a tenth more.
    const hydrogen::DensityShape shape = hydrogen::densityShapeOf(s);
    explorer::OrbitSettings orbit;
    orbit.state = s;
    orbit.zoom = 2;
    EXPECT_EQ(explorer::shownFraction(orbit), 0.99);
    EXPECT_EQ(explorer::extentOf(orbit, shape, 1e-5), 1.1 * shape.reach(1e-5) / 2);
    orbit.style = explorer::OrbitStyle::Surface;
    orbit.fraction = 0.7;
    EXPECT_EQ(explorer::shownFraction(orbit), 0.7);
    orbit.extent = 9;
    EXPECT_EQ(explorer::extentOf(orbit, shape, 1e-5), 4.5);
    EXPECT_EQ(hydrogen::defaultCubeExtent(s, hydrogen::infiniteMassHydrogen()), std::ceil(auto99));
}

} // namespace
