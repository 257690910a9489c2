/*
 * Pure index arithmetic for stepping through a list of count entries, where -1 means nothing
 * changes; jumpChoice reads a typed number in the given locale and checks it against the count.
 */
#include "navigation.h"

#include <cmath>

namespace lumivex::browse {

qint64 roundHalfAwayFromZero(double value)
{
    return qint64(std::round(value));
}

int nextIndex(int selected, int count, bool wrap)
{
    if (count <= 0)
        return -1;
    if (wrap && selected == count - 1)
        return 0;
    if (selected < 0)
        return 0;
    return selected + 1 < count ? selected + 1 : -1;
}

int previousIndex(int selected, int count, bool wrap)
{
    if (count <= 0 || selected < 0 || selected >= count)
        return -1;
    if (selected == 0)
        return wrap ? count - 1 : -1;
    return selected - 1;
}

int middleIndex(int count)
{
    if (count <= 0)
        return -1;
    // For 10 entries, 9 / 2.0 = 4.5 rounds to 5, which gives index 4; for 2 entries, 0.5 rounds to
    // 1, which gives index 0; for 1 entry, m is 0 and index -1 is rejected.
    const qint64 m = roundHalfAwayFromZero((count - 1) / 2.0);
    const qint64 index = m - 1;
    return index >= 0 && index < count ? int(index) : -1;
}

JumpChoice jumpChoice(const QString &answer, int count, const QLocale &locale)
{
    if (answer.isEmpty())
        return {JumpChoice::Kind::Cancel, -1};
    const std::optional<double> n = parseNumber(answer, locale);
    if (!n || *n < 1 || *n > count)
        return {JumpChoice::Kind::AskAgain, -1};
    return {JumpChoice::Kind::Select, int(roundHalfToEven(*n - 1))};
}

} // namespace lumivex::browse
