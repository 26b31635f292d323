#include "app/Selection.h"

#include <gtest/gtest.h>

using namespace selection;
using Items = std::vector<std::string>;

TEST(Selection, ListsFollowTheQuantumNumberRules)
{
    EXPECT_EQ(lItems(1), (Items { "0" }));
    EXPECT_EQ(lItems(4), (Items { "0", "1", "2", "3" }));
    EXPECT_EQ(mItems(0), (Items { "0" }));
    EXPECT_EQ(mItems(3), (Items { "0", "(+/-) 1", "(+/-) 2", "(+/-) 3" }));
}

TEST(Selection, MDigitsDropThePlusMinusPrefix)
{
    EXPECT_EQ(mDigits("0"), "0");
    EXPECT_EQ(mDigits("(+/-) 2"), "2");
    // Six characters that are not the prefix give no digits, so no key.
    for (const char* other : { "[+/-] 2", "(-/+) 2", "(+/-)2", "+/- 2" })
        EXPECT_EQ(mDigits(other), "") << other;
    EXPECT_FALSE(orbitalKey("3", "2", "xxxxx 1").has_value());
    EXPECT_FALSE(angularKey("2", "(+/-) ").has_value());
}

TEST(Selection, DecimalValueAcceptsDigitsOnly)
{
    EXPECT_EQ(decimalValue("00"), 0);
    EXPECT_EQ(decimalValue("433"), 433);
    for (const char* bad : { "", " 1", "1 ", "+1", "-1", "(+/-) 1", "1a", "0x1", "1234567890" })
        EXPECT_FALSE(decimalValue(bad).has_value()) << '"' << bad << '"';
}

TEST(Selection, KeysJoinTheSelectedTexts)
{
    const struct {
        const char* n;
        const char* l;
        const char* m;
        int radial, angular, orbital;
    } cases[] = {
        { "1", "0", "0", 10, 0, 100 },
        { "3", "2", "(+/-) 2", 32, 22, 322 },
        { "4", "3", "(+/-) 3", 43, 33, 433 },
        { "2", "1", "(+/-) 1", 21, 11, 211 },
        { "3", "1", "(+/-) 1", 31, 11, 311 },
        { "4", "2", "(+/-) 1", 42, 21, 421 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(radialKey(c.n, c.l), c.radial);
        EXPECT_EQ(angularKey(c.l, c.m), c.angular);
        EXPECT_EQ(orbitalKey(c.n, c.l, c.m), c.orbital);
    }
    EXPECT_FALSE(radialKey("", "").has_value());
}
