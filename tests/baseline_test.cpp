#include "tests/Baseline.h"

#include <gtest/gtest.h>

namespace {

class StoredPicture : public ::testing::TestWithParam<baseline::Picture> { };

// Every picture of every selection, pixel for pixel as it was drawn and
// checked by eye.
TEST_P(StoredPicture, EqualsItsBaseline)
{
    const auto bmp = baseline::draw(GetParam());
    ASSERT_TRUE(bmp) << baseline::describe(GetParam()) << ": no table for key " << GetParam().key;
    if (const std::string failure = baseline::check(bmp->toImage(), GetParam()); !failure.empty())
        ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(AllSelections, StoredPicture, ::testing::ValuesIn(baseline::allPictures()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

TEST(StoredPictures, FiftyDistinctPictures)
{
    // 10 radial pairs (R and P), 10 angular pairs, 20 orbitals.
    EXPECT_EQ(baseline::allPictures().size(), 50u);
    EXPECT_FALSE(baseline::storedFace().empty()) << "no face.txt in " << baseline::directory();
}

} // namespace
