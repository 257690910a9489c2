#include "navigation.h"

#include <cmath>

namespace lumivex::browse {

qint64 roundHalfAwayFromZero(double value)
{
    return qint64(std::round(value));
}

qint64 roundHalfToEven(double value)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even
    // unless someone changed it; the explicit form does not depend on that.
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction < 0.5)
        return qint64(floor);
    if (fraction > 0.5)
        return qint64(floor) + 1;
    return std::fmod(floor, 2.0) == 0 ? qint64(floor) : qint64(floor) + 1;
}

std::optional<double> parseNumber(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = locale.toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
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
