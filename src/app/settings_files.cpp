/*
 * Converts the program folder's one-item-per-line text files to and from program values. readItems
 * and writeItems move whole lists of lines, and the item helpers turn numbers, Booleans,
 * check-mark pairs and lock sets into item text and back. SettingsRecord maps options.ini's lines
 * onto named fields through a single member-pointer table. Readers get their items already
 * trimmed, so they parse the same text the writers produced.
 */
#include "settings_files.h"

#include "platform/text_lines.h"

#include <array>
#include <cmath>

namespace lumivex::app {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Only blanks count: any other control character is part of the item.
QString trimBlanks(QStringView text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && isBlank(text[first]))
        ++first;
    while (end > first && isBlank(text[end - 1]))
        --end;
    return text.sliced(first, end - first).toString();
}

// The record's fields in their line order.
constexpr std::array<QString SettingsRecord::*, SettingsRecord::itemCount> recordFields{
    &SettingsRecord::autohideAndShareColours,
    &SettingsRecord::slideInterval,
    &SettingsRecord::fileTypeKey,
    &SettingsRecord::background,
    &SettingsRecord::openAllFiles,
    &SettingsRecord::openNoPreview,
    &SettingsRecord::captureDelay,
    &SettingsRecord::visibleFrame,
    &SettingsRecord::startZoom,
    &SettingsRecord::favoriteDirectory,
    &SettingsRecord::editingProgram,
    &SettingsRecord::fullScreenOnOpen,
    &SettingsRecord::fullScreenTitle,
    &SettingsRecord::logoImage,
    &SettingsRecord::oneClickFolder,
    &SettingsRecord::cornerPreview,
    &SettingsRecord::bestFitOnStart,
    &SettingsRecord::lastDirectoryMode,
    &SettingsRecord::slideMode,
    &SettingsRecord::listTextColour,
    &SettingsRecord::listBackColour,
    &SettingsRecord::keyMoveStep,
    &SettingsRecord::galleryImageSize,
    &SettingsRecord::alwaysShowMouse,
    &SettingsRecord::positionLock,
    &SettingsRecord::normalOpenDialog,
    &SettingsRecord::middleButtonAction,
    &SettingsRecord::autoGifViewer,
    &SettingsRecord::loopInFolder,
    &SettingsRecord::hideShortcutBar,
};

} // namespace

// A negative count reserves nothing and returns an empty list. Otherwise the result always has
// exactly count items: count 5 on a two-line file gives the two trimmed lines and three empty
// items.
QStringList readItems(const QString &path, int count)
{
    // A file that cannot be opened reads like a missing one: every item empty.
    const QStringList lines = platform::readTextLines(path);
    QStringList items;
    items.reserve(qMax(count, 0));
    for (int index = 0; index < count; ++index)
        items.append(index < lines.size() ? trimBlanks(lines[index]) : QString());
    return items;
}

bool writeItems(const QString &path, const QStringList &items)
{
    return platform::writeTextLines(path, items).ok;
}

QString numericItem(qint64 value)
{
    const QString digits = QString::number(value);
    // The blank padding round-trips, because numericValue trims first: " 1000 " becomes "1000" and
    // then 1000.
    return value < 0 ? digits + u' ' : u' ' + digits + u' ';
}

QString booleanItem(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

std::optional<qint64> numericValue(const QString &item)
{
    const QString text = trimBlanks(item);
    qsizetype digitsStart = 0;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-'))
        digitsStart = 1;
    // A lone sign or an empty item leaves no digits to read: "+" has digitsStart 1, equal to its
    // size.
    if (digitsStart == text.size())
        return std::nullopt;
    // Only ASCII digits pass, so "12.5", "1e3" and "1 000" are rejected before conversion.
    for (qsizetype index = digitsStart; index < text.size(); ++index) {
        if (text[index] < u'0' || text[index] > u'9')
            return std::nullopt;
    }
    bool converted = false;
    const qint64 value = text.toLongLong(&converted);
    if (!converted) // out of range
        return std::nullopt;
    return value;
}

std::optional<qint64> numericValueWithin(const QString &item, qint64 lowest, qint64 highest)
{
    const std::optional<qint64> value = numericValue(item);
    // Both bounds are inclusive: within 0 to 2, "2" is returned and "3" gives nothing.
    if (!value || *value < lowest || *value > highest)
        return std::nullopt;
    return value;
}

QString pairCode(bool first, bool second)
{
    // The first mark weighs 1 and the second 2, so (false, true) gives "2" and (true, true) gives
    // "3".
    return QString::number((first ? 1 : 0) + (second ? 2 : 0));
}

CheckPair pairFromCode(const QString &code)
{
    CheckPair pair;
    // Any code other than "1", "2" or "3", an empty item included, clears both marks.
    pair.first = code == u"1" || code == u"3";
    pair.second = code == u"2" || code == u"3";
    return pair;
}

QString positionLockCode(const PositionLocks &locks)
{
    // The lock commands never leave top and bottom (or left and right) on
    // together; should a caller pass such a pair anyway, top and left win.
    const bool top = locks.top;
    const bool bottom = locks.bottom && !top;
    const bool left = locks.left;
    const bool right = locks.right && !left;

    // Codes 5 to 8 pair a vertical lock with a horizontal one. Top with right gives "6", and so do
    // top, bottom and right together, since bottom was dropped above.
    if (top)
        return left ? QStringLiteral("5") : right ? QStringLiteral("6") : QStringLiteral("1");
    if (bottom)
        return left ? QStringLiteral("7") : right ? QStringLiteral("8") : QStringLiteral("2");
    if (left)
        return QStringLiteral("3");
    if (right)
        return QStringLiteral("4");
    return QStringLiteral("0");
}

PositionLocks positionLocksFromCode(const QString &code)
{
    const auto oneOf = [&code](std::initializer_list<const char16_t *> codes) {
        for (const char16_t *candidate : codes) {
            if (code == QStringView(candidate))
                return true;
        }
        return false;
    };
    PositionLocks locks;
    locks.top = oneOf({u"1", u"5", u"6"});
    locks.bottom = oneOf({u"2", u"7", u"8"});
    locks.left = oneOf({u"3", u"5", u"7"});
    locks.right = oneOf({u"4", u"6", u"8"});
    return locks;
}

QStringList placementItems(const Placement &placement)
{
    QStringList items{numericItem(placement.state)};
    // A non-zero state ends the list after one item, so no size or place is written.
    if (placement.state != 0)
        return items;
    for (const double twips : {placement.width, placement.height, placement.left, placement.top})
        items.append(numericItem(std::llround(twips)));
    return items;
}

SettingsRecord SettingsRecord::fromItems(const QStringList &items)
{
    SettingsRecord record;
    // Fields past the end of a short list keep their empty default; items beyond itemCount are
    // ignored.
    for (int index = 0; index < itemCount && index < items.size(); ++index)
        record.*recordFields[index] = items[index];
    return record;
}

QStringList SettingsRecord::toItems() const
{
    QStringList items;
    items.reserve(itemCount);
    // The recordFields order, not the struct's declaration order, fixes each field's line.
    for (QString SettingsRecord::*field : recordFields)
        items.append(this->*field);
    return items;
}

} // namespace lumivex::app
