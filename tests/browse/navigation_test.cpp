/*
 * Tests the pure navigation helpers: two rounding rules, stepping to the next, previous or middle
 * entry of a list, and turning a typed one-based number into a list index. All take plain values,
 * so each test is a table checked under SCOPED_TRACE.
 */
#include "browse/navigation.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace lumivex::browse {
namespace {

// Each half-way value is checked under both rules, for example 2.5 gives 3 away from zero and 2 to
// even.
TEST(Rounding, HalvesAwayFromZeroAndHalvesToEven)
{
    const struct {
        double value;
        qint64 awayFromZero;
        qint64 toEven;
    } cases[] = {
        {0.5, 1, 0},  {1.5, 2, 2},   {2.5, 3, 2},  {-0.5, -1, 0}, {-1.5, -2, -2},
        {4.5, 5, 4},  {0.49, 0, 0},  {0.51, 1, 1}, {3.0, 3, 3},   {-2.5, -3, -2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundHalfAwayFromZero(c.value), c.awayFromZero);
        EXPECT_EQ(roundHalfToEven(c.value), c.toEven);
    }
}

// Next, Previous and the arrows of the file list share these steps.
TEST(StepIndex, NextAndPreviousAtTheEndsWithAndWithoutWrapAround)
{
    const struct {
        const char *name;
        int selected, count;
        bool wrap;
        // With nothing selected, Next takes the first entry and Previous takes nothing, even with
        // wrap-around; an empty list gives -1 both ways.
        int next, previous; // -1: nothing new is selected
    } cases[] = {
        {"MiddleEntry", 2, 5, false, 3, 1},
        {"LastWithoutWrap", 4, 5, false, -1, 3},
        {"LastWithWrapGoesToFirst", 4, 5, true, 0, 3},
        {"FirstWithoutWrap", 0, 5, false, 1, -1},
        {"FirstWithWrapGoesToLast", 0, 5, true, 1, 4},
        {"OneFileWithWrapStaysOnIt", 0, 1, true, 0, 0},
        {"OneFileWithoutWrap", 0, 1, false, -1, -1},
        {"NothingSelected", -1, 5, false, 0, -1},
        {"NothingSelectedWithWrap", -1, 5, true, 0, -1},
        {"EmptyList", -1, 0, true, -1, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextIndex(c.selected, c.count, c.wrap), c.next);
        EXPECT_EQ(previousIndex(c.selected, c.count, c.wrap), c.previous);
    }
}

TEST(StepIndex, MiddleSelectsEntryMMinusOne)
{
    const struct {
        int count;
        int index;
    } cases[] = {{0, -1}, {1, -1}, {2, 0}, {3, 0}, {4, 1}, {10, 4}, {11, 4}, {12, 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(middleIndex(c.count), c.index);
    }
}

TEST(JumpAnswer, NumbersInRangeSelectOthersAskAgain)
{
    using Kind = JumpChoice::Kind;
    const struct {
        const char *name;
        QString answer;
        Kind kind;
        int index;
    } cases[] = {
        {"Empty", "", Kind::Cancel, -1},
        {"First", "1", Kind::Select, 0},
        {"Last", "10", Kind::Select, 9},
        {"BlanksAround", " 3 ", Kind::Select, 2},
        {"TwoAndAHalfGoesToEvenIndexTwo", "2.5", Kind::Select, 2},
        {"OneAndAHalfGoesToEvenIndexZero", "1.5", Kind::Select, 0},
        {"ThreeAndAHalf", "3.5", Kind::Select, 2},
        {"Zero", "0", Kind::AskAgain, -1},
        {"AboveTheCount", "11", Kind::AskAgain, -1},
        {"JustAboveTheCount", "10.2", Kind::AskAgain, -1},
        {"Negative", "-3", Kind::AskAgain, -1},
        {"Word", "five", Kind::AskAgain, -1},
        {"OnlyBlanks", "  ", Kind::AskAgain, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty answer cancels, while blanks alone are asked again.
        const JumpChoice choice = jumpChoice(c.answer, 10, QLocale::c());
        EXPECT_EQ(choice.kind, c.kind);
        if (c.kind == Kind::Select) {
            EXPECT_EQ(choice.index, c.index);
        }
    }
}

TEST(JumpAnswer, UserNumberFormatFirstThenThePlainForm)
{
    // "2,5" is read with the German decimal comma; "3.5" still gives 3.5 through the plain C form,
    // so index 2 in both.
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(jumpChoice("2,5", 10, german).index, 2);
    EXPECT_EQ(jumpChoice("3.5", 10, german).index, 2);
}

} // namespace
} // namespace lumivex::browse
