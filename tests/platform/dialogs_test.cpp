/*
 * Checks that qtNameFilters turns description|pattern pairs into Qt name filters, one per pair,
 * with semicolons between patterns shown as spaces.
 */
#include "platform/dialogs.h"

#include <gtest/gtest.h>

using lumivex::platform::qtNameFilters;

TEST(QtNameFilters, DescriptionAndPatternPairsBecomeQtFilters)
{
    EXPECT_EQ(qtNameFilters("Action List files (*.fal)|*.fal"),
              QStringList{"Action List files (*.fal)"});
    // A description without parenthesised patterns gets its pair's patterns added in parentheses.
    EXPECT_EQ(qtNameFilters("Pictures|*.jpg;*.gif|All files|*.*"),
              (QStringList{"Pictures (*.jpg *.gif)", "All files (*.*)"}));
    EXPECT_EQ(qtNameFilters("Program files (*.com;*.exe)|*.com;*.exe"),
              QStringList{"Program files (*.com *.exe)"});
    EXPECT_TRUE(qtNameFilters("").isEmpty());
    // A description with no pattern after it yields no filter.
    EXPECT_TRUE(qtNameFilters("dangling description").isEmpty());
}
