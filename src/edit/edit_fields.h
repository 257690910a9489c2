#pragma once

#include <QLocale>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

namespace lumivex::edit {

// The number fields of the edit dialogs, each with its partner scroll bar,
// as plain objects: the dialog forwards typing, bar moves and focus changes
// and shows text() and barValue(); the selection frame follows value().

enum class FieldKind {
    Left,        // may be negative; a lone "-" is kept while typing
    Top,         // likewise
    Width,       // never below 1
    Height,      // never below 1
    TargetLeft,  // the clone target; a lone "-" is not kept
    TargetTop,
    ResizeWidth, // the Resize dialog's fields: never below 1
    ResizeHeight,
};

class EditField {
public:
    /// A field as its dialog loads: Left, Top and the target fields "0",
    /// Width and Height empty, the Resize fields empty; bars at their rest.
    explicit EditField(FieldKind kind, const QLocale &locale = QLocale::system());

    FieldKind kind() const { return kind_; }
    const QString &text() const { return text_; }
    int barValue() const { return bar_; }
    int barMinimum() const;
    int barMaximum() const { return 32767; }

    /// The number the text holds; nothing for a lone "-" or an empty text.
    std::optional<double> value() const;
    /// value(), or 0 where the field holds none (a lone "-" when the action
    /// runs: the edit then takes 0).
    double valueOrZero() const { return value().value_or(0); }

    /// The text changes (typed, pasted or set by the program): the field's
    /// rule corrects it ("abc" in Width becomes "1", "abc" in Left "0"), then
    /// the bar takes the value rounded (halves to even) when that is within
    /// its range, and a bar that moved writes its value back as the text, so
    /// 300.5 shows as 300 when the bar was elsewhere.
    void setText(const QString &text);

    /// The user moves the bar: its value becomes the text.
    void moveBar(int value);

    /// The field loses the focus: a text that is not a number becomes "0"
    /// (then "1" in the fields that never go below 1). The target fields
    /// keep their text.
    void loseFocus();

    /// Called after every change of the text has been handled (the Resize
    /// dialog keeps its ratio through it).
    std::function<void()> onChanged;

private:
    void handleChange();

    FieldKind kind_;
    QLocale locale_;
    QString text_;
    int bar_ = 0;
};

/// The Resize dialog's Width and Height for a picture of `pictureSize`, with
/// its "&Maintain Width/Height ratio" box: while it is ticked, each edit of
/// one field writes the other as value × the picture's ratio in full
/// precision (1000 × 750: Width 500 gives Height 375; 800 × 601: Width 400
/// gives 300.5, which the Height bar rounds to 300). Ticking the box
/// changes nothing by itself.
class ResizeFields {
public:
    explicit ResizeFields(QSize pictureSize, const QLocale &locale = QLocale::system());
    ResizeFields(const ResizeFields &) = delete;
    ResizeFields &operator=(const ResizeFields &) = delete;

    EditField &width() { return width_; }
    EditField &height() { return height_; }
    bool maintainRatio() const { return maintainRatio_; }
    void setMaintainRatio(bool on) { maintainRatio_ = on; }
    /// The size to resize to: the two fields' values.
    QSizeF size() const { return {width_.valueOrZero(), height_.valueOrZero()}; }

private:
    void follow(EditField &changed, EditField &other, double ratio);

    QSize picture_;
    QLocale locale_;
    EditField width_;
    EditField height_;
    bool maintainRatio_ = false;
    bool updating_ = false;
};

/// "Image size: 640x480", the dialogs' label for a picture of `size` pixels.
QString imageSizeLabel(QSizeF size, const QLocale &locale = QLocale::system());

} // namespace lumivex::edit
