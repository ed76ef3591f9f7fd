/*
 * Checks that text comparison follows the current culture, which is shared static state.
 */
#include "platform/app/Culture.h"

#include <gtest/gtest.h>

using platform::Culture;

TEST(Culture, ComparesTextAsPeopleOfTheCultureOrderIt)
{
    const std::string previous = Culture::CurrentName();
    Culture::SetCurrent("en-US");
    EXPECT_LT(Culture::Compare("abigail", "Zoe"), 0);
    // A negative product means the two calls have opposite signs, whichever case sorts first.
    EXPECT_LT(Culture::Compare("Zoe", "zoe") * Culture::Compare("zoe", "Zoe"), 0);
    EXPECT_EQ(Culture::Compare("Zoe", "Zoe"), 0);
    EXPECT_LT(Culture::Compare("cote", "côte"), 0);
    EXPECT_LT(Culture::Compare("côte", "coter"), 0);
    // Invariant ordering is still linguistic, not byte order.
    Culture::SetCurrent("");
    EXPECT_LT(Culture::Compare("apple", "Banana"), 0);
    // Swedish puts "ö" after "z".
    Culture::SetCurrent("sv-SE");
    EXPECT_GT(Culture::Compare("ö", "z"), 0);
    // EXPECT failures don't leave the test, so this restore still runs after one.
    Culture::SetCurrent(previous);
}
