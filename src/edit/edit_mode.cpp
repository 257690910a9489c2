#include "edit_mode.h"

#include "platform/numbers.h"

namespace lumivex::edit {
namespace {

struct ModeTexts {
    SelectionMode mode;
    const char *caption;
    EditOperation operation;
    const char *name; // in the pointer title
};

// One row per mode, in the enum's order.
const ModeTexts modes[] = {
    {SelectionMode::Crop, "&Back to Crop...", EditOperation::Crop, "Crop"},
    {SelectionMode::Invert, "&Back to Invert...", EditOperation::InvertColours, "Invert"},
    {SelectionMode::FlipHorizontal, "&Back to Flip...", EditOperation::Flip, "Flip"},
    {SelectionMode::FlipVertical, "&Back to Flip... ", EditOperation::Flip, "Flip"},
    {SelectionMode::CloneSource, "&Back to Clone...", EditOperation::Clone, "Clone"},
    {SelectionMode::CloneTarget, "&Back to Clone... ", EditOperation::Clone, "Clone"},
};

const ModeTexts &textsOf(SelectionMode mode) { return modes[int(mode)]; }

} // namespace

QString titleWithoutEditSuffix(const QString &title)
{
    for (const EditOperation operation : {EditOperation::Crop, EditOperation::InvertColours, EditOperation::Flip,
                                          EditOperation::Clone, EditOperation::Resize}) {
        const QString suffix = QString::fromUtf8(textsOf(operation).titleSuffix);
        if (title.endsWith(suffix))
            return title.chopped(suffix.size());
    }
    return title;
}

QString titleAfterEdit(const QString &title, EditOperation operation)
{
    return titleWithoutEditSuffix(title) + QString::fromUtf8(textsOf(operation).titleSuffix);
}

QString returnCaption(SelectionMode mode)
{
    return QString::fromLatin1(textsOf(mode).caption);
}

std::optional<SelectionMode> selectionModeOf(const QString &caption)
{
    for (const ModeTexts &texts : modes) {
        if (caption == QLatin1String(texts.caption))
            return texts.mode;
    }
    return std::nullopt;
}

EditOperation operationOf(SelectionMode mode)
{
    return textsOf(mode).operation;
}

bool commandOpens(EditOperation command, std::optional<SelectionMode> pending)
{
    return command == EditOperation::Resize || !pending || operationOf(*pending) == command;
}

std::optional<bool> verticalAfterReturn(SelectionMode mode)
{
    if (mode == SelectionMode::FlipVertical)
        return true;
    if (mode == SelectionMode::FlipHorizontal)
        return false;
    return std::nullopt;
}

QString pointerTitle(SelectionMode mode, QPointF pointer, QSizeF frame, const QLocale &locale)
{
    const auto number = [&](double value) {
        return platform::userNumberText(value, platform::singlePrecisionDigits, locale);
    };
    const QString name = QString::fromLatin1(textsOf(mode).name);
    return QStringLiteral("Zorvan Lumivex · ") + name + QStringLiteral("... · Mouse Position: ") + number(pointer.x())
           + u'x' + number(pointer.y()) + QStringLiteral("  · ") + name + QStringLiteral(" size: ")
           + number(frame.width()) + u'x' + number(frame.height());
}

QSizeF draggedFrameSize(QSizeF current, QPointF frameTopLeft, QPointF pointer)
{
    const double width = pointer.x() - frameTopLeft.x();
    const double height = pointer.y() - frameTopLeft.y();
    return {width < 0 ? current.width() : width, height < 0 ? current.height() : height};
}

} // namespace lumivex::edit
