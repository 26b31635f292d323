// The explorer's choices: the rules for the choice of orbital and the names
// of its files.
#include "explorer/model/FileNames.h"
#include "explorer/model/OrbitalChoice.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    choice.setN(13);
    EXPECT_EQ(choice.state().n, 12);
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

} // namespace
