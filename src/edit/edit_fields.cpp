/*
 * Keeps each dialog number field's text and scroll-bar value in agreement under its kind's rules,
 * and links the Resize dialog's two fields. Every change passes through setText, which ignores an
 * unchanged text and otherwise runs handleChange. That may correct the text or move the bar, both
 * calling setText again, so a change settles over nested calls. ResizeFields hooks both fields'
 * onChanged to rewrite the other while the ratio box is ticked.
 */
#include "edit_fields.h"

#include "platform/numbers.h"

namespace lumivex::edit {
namespace {

// Width, Height and the two Resize fields: handleChange turns an empty, non-numeric, zero or
// negative text in them into "1".
bool neverBelowOne(FieldKind kind)
{
    return kind == FieldKind::Width || kind == FieldKind::Height || kind == FieldKind::ResizeWidth
           || kind == FieldKind::ResizeHeight;
}

bool isTarget(FieldKind kind) { return kind == FieldKind::TargetLeft || kind == FieldKind::TargetTop; }

} // namespace

EditField::EditField(FieldKind kind, const QLocale &locale) : kind_(kind), locale_(locale)
{
    if (!neverBelowOne(kind))
        text_ = QStringLiteral("0");
    // Only Height has a positive minimum, so its bar starts at 1 and every other bar at 0, Left
    // and Top included.
    bar_ = barMinimum() > 0 ? barMinimum() : 0;
}

int EditField::barMinimum() const
{
    switch (kind_) {
    case FieldKind::Left:
    case FieldKind::Top:
        return -32767;
    case FieldKind::Height:
        return 1;
    default:
        return 0;
    }
}

std::optional<double> EditField::value() const
{
    return platform::parseNumber(text_, locale_);
}

void EditField::setText(const QString &text)
{
    if (text == text_)
        return; // an unchanged text raises no change
    text_ = text;
    handleChange();
}

void EditField::handleChange()
{
    const std::optional<double> number = value();
    if (neverBelowOne(kind_)) {
        // Each correction returns right after its setText: the nested call handles the new text,
        // bar and onChanged. Example: "abc" in Width becomes "1", whose nested call moves the bar
        // from 0 to 1.
        if (!number || *number <= 0)
            return setText(QStringLiteral("1"));
    } else if (!number && (isTarget(kind_) || text_ != u"-")) {
        return setText(QStringLiteral("0"));
    }
    if (number) {
        const qint64 rounded = platform::roundHalfToEven(*number);
        // A bar that moves writes its value back: "300.5" with the bar at 200 becomes "300", whose
        // nested call finds the bar there and runs onChanged; onChanged then runs again below.
        if (rounded >= barMinimum() && rounded <= barMaximum() && rounded != bar_)
            moveBar(int(rounded));
    }
    if (onChanged)
        onChanged();
}

void EditField::moveBar(int value)
{
    bar_ = value;
    setText(QString::number(value));
}

void EditField::loseFocus()
{
    if (!isTarget(kind_) && !value())
        setText(QStringLiteral("0"));
}

ResizeFields::ResizeFields(QSize pictureSize, const QLocale &locale)
    : picture_(pictureSize), locale_(locale), width_(FieldKind::ResizeWidth, locale),
      height_(FieldKind::ResizeHeight, locale)
{
    width_.onChanged = [this] { follow(width_, height_, double(picture_.height()) / picture_.width()); };
    height_.onChanged = [this] { follow(height_, width_, double(picture_.width()) / picture_.height()); };
    width_.setText(QString::number(pictureSize.width()));
    height_.setText(QString::number(pictureSize.height()));
}

void ResizeFields::follow(EditField &changed, EditField &other, double ratio)
{
    // updating_ stops the write below from raising the other field's follow, which would write
    // back into the changed field.
    if (!maintainRatio_ || updating_)
        return;
    updating_ = true;
    other.setText(platform::userNumberText(changed.valueOrZero() * ratio, platform::doublePrecisionDigits, locale_));
    updating_ = false;
}

QString imageSizeLabel(QSizeF size, const QLocale &locale)
{
    return QStringLiteral("Image size: ")
           + platform::userNumberText(size.width(), platform::singlePrecisionDigits, locale) + u'x'
           + platform::userNumberText(size.height(), platform::singlePrecisionDigits, locale);
}

} // namespace lumivex::edit
