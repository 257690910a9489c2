/*
 * Holds the pure geometry and text rules for moving the picture, all in twips. They decide whether
 * the picture exceeds the image area, how large a key step is, where a key, step or drag move
 * leaves its top or left, and how the key-step setting is shown and read back. Each move function
 * adds the move to the current place, then pins it between a lowest place that keeps the far edge
 * inside the area and a highest place at the area's near edge, with margins that differ from one
 * function to the next. The setting is text: a fraction "/D" or a number of twips, shown in the
 * dialog as pixels at 15 twips each.
 */
#include "picture_moves.h"

#include "navigation.h"

#include <cmath>

namespace lumivex::browse {

namespace {

// A stored number as the settings file holds it; 0 when it does not convert.
double storedNumber(const QString &text)
{
    bool ok = false;
    // The C locale reads the stored text the same way whatever the user's locale is.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // A value that is not finite, such as inf, also gives 0.
    return ok && std::isfinite(value) ? value : 0;
}

// Keeps a moved edge between its lowest and highest place, the lowest bound
// applied first (so the highest wins where the two cross).
double pinBetween(double value, double lowest, double highest)
{
    // For example, with lowest 100 and highest 50, a value of 70 first becomes 100 and then 50.
    if (value <= lowest)
        value = lowest;
    if (value >= highest)
        value = highest;
    return value;
}

} // namespace

bool tooWide(const ImageArea &area, double width)
{
    // For example, with W 12000 and the open bar shown, a width of 10000 is too wide, since it
    // exceeds 9830, although it is below 11870.
    return width > area.W - 130 || (area.openBarShown && width > area.W - 2170);
}

bool tooTall(const ImageArea &area, double height)
{
    return height > area.H - 685 + area.T;
}

bool isFractionStep(const QString &setting)
{
    // Either slash marks a fraction, and only its first character is tested.
    return setting.startsWith(u'/') || setting.startsWith(u'\\');
}

MoveStep keyMoveStep(const QString &setting, double width, double height, double zoomFactor)
{
    MoveStep step;
    if (isFractionStep(setting)) {
        // For example, "/4" with width 8000 gives 2000 sideways; a divisor that does not convert
        // reads as 0 and leaves the step at 0.
        const double divisor = storedNumber(setting.mid(1));
        if (divisor != 0) {
            step.x = width / divisor;
            step.y = height / divisor;
        }
    } else {
        step.x = step.y = storedNumber(setting);
    }
    step.x *= zoomFactor;
    step.y *= zoomFactor;
    return step;
}

double keyMoveTop(const ImageArea &area, double top, double height, double delta)
{
    return pinBetween(top + delta, area.H - height - 685, area.T);
}

double keyMoveRight(const ImageArea &area, double left, double width, double step)
{
    return pinBetween(left + step, area.W - width - (area.openBarShown ? 2170 : 115), area.openBarShown ? 2055 : 15);
}

double keyMoveLeft(const ImageArea &area, double left, double width, double step)
{
    return pinBetween(left - step, area.W - width - 115, 15);
}

double stepMoveTop(const ImageArea &area, double top, double height, double delta)
{
    return pinBetween(top + delta, area.H - height - 685 + area.T, area.T);
}

double stepMoveLeft(const ImageArea &area, double left, double width, double delta)
{
    return pinBetween(left + delta, area.W - width - 115, 15);
}

double dragLeft(const ImageArea &area, double x, double grabX, double width)
{
    // Unlike pinBetween, the edge is applied first and the lowest place last, so where the two
    // cross the lowest place wins.
    double left = x - grabX;
    const double edge = area.openBarShown ? 2055 : 15;
    if (left >= edge)
        left = edge;
    const double lowest = area.W - width - 115;
    if (left <= lowest)
        left = lowest;
    return left;
}

double dragTop(const ImageArea &area, double y, double grabY, double height)
{
    return pinBetween(y - grabY, area.H - height - 685, area.T);
}

double clampToScreen(double position, double size, double screen)
{
    // For example, with screen 9000 and size 12000, a position of 500 becomes 0 and one of -4000
    // becomes -3000.
    if (position < screen - size)
        position = screen - size;
    if (position > 0)
        position = 0;
    return position;
}

QString keyMovePrompt(const QString &setting)
{
    const QString paragraph = QStringLiteral("\r\n\r\n");
    const QString current = isFractionStep(setting)
                                ? QStringLiteral("Value for key image moving is now 1") + setting
                                : QStringLiteral("Value for key image moving is now ") + keyMoveDefaultAnswer(setting);
    return QStringLiteral("Enter the new value for key image moving in pixels. Or /X for moving 1/X of the image size.") +
           paragraph + current + paragraph +
           QStringLiteral("(Note: This value is how much the image moves when using the keys. Use negative value to "
                          "invert keys. Example: ''-100'' or ''/-6'')");
}

QString keyMoveDefaultAnswer(const QString &setting)
{
    // Twips are shown as pixels by dividing by 15 with up to 15 significant digits, so 1500 shows
    // as 100.
    return isFractionStep(setting) ? setting : QString::number(storedNumber(setting) / 15, 'g', 15);
}

std::optional<QString> keyMoveSettingFromAnswer(const QString &answer, const QLocale &locale)
{
    // A fraction is stored as typed, without checking its divisor.
    if (isFractionStep(answer))
        return answer;
    // The number is read in the user's locale, which differs from the C locale of the stored text;
    // "100" is stored as "1500".
    const std::optional<double> pixels = parseNumber(answer, locale);
    if (!pixels)
        return std::nullopt;
    return QString::number(*pixels * 15, 'g', 15);
}

} // namespace lumivex::browse
