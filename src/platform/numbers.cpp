/*
 * Converts numbers to and from text for user input, written files and file-size displays; the
 * functions share no state and take any locale as a parameter.
 */
#include "numbers.h"

#include <cmath>

namespace lumivex::platform {

std::optional<double> parseNumber(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = locale.toDouble(trimmed, &ok);
    // Text the locale rejects is tried again in the C locale, which takes "." as the decimal
    // point.
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

qint64 roundHalfToEven(double value)
{
    const double floor = std::floor(value);
    const double fraction = value - floor;
    // A fraction other than exactly one half rounds to nearest; a half goes to the even side: -2.5
    // has floor -3, odd, so gives -2.
    if (fraction != 0.5)
        return qint64(std::floor(value + 0.5));
    return std::fmod(floor, 2.0) == 0 ? qint64(floor) : qint64(floor) + 1;
}

QString fileNumberText(double value, int significantDigits)
{
    // -0 would read "-0".
    return QString::number(value == 0 ? 0.0 : value, 'g', significantDigits);
}

QString userNumberText(double value, int significantDigits, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value == 0 ? 0.0 : value, 'g', significantDigits);
}

QString kilobytesText(qint64 bytes, const QLocale &locale)
{
    // 1536 bytes round to 15 tenths and give "1.5"; 512 bytes give 5 tenths, no whole part, hence
    // ".5".
    const qint64 tenths = qint64(std::floor(double(bytes) / 1024.0 * 10.0 + 0.5));
    QString text = tenths >= 10 ? QString::number(tenths / 10) : QString();
    text += locale.decimalPoint();
    if (tenths % 10 != 0)
        text += QString::number(tenths % 10);
    return text;
}

QString wholeKilobytesText(qint64 bytes, const QLocale &locale)
{
    const qint64 kilobytes = qint64(std::floor(double(bytes) / 1024.0 + 0.5));
    if (kilobytes == 0)
        return {};
    QLocale grouped = locale;
    // Group separators are switched on even when the caller's locale omits them.
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::NumberOptions(QLocale::OmitGroupSeparator));
    return grouped.toString(kilobytes);
}

QString withFinalSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace lumivex::platform
