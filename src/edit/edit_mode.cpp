/*
 * Runs the Editing menu's commands: opens a modal edit dialog, tracks a pending manual selection
 * through the menu's return item, moves the frames as the mouse presses and drags on the picture,
 * turns the picture by quarters and puts an edit's result on show. A mode table maps each
 * selection mode to its return caption, operation and title name, and the free functions look
 * modes up there. EditMode reads the pending selection from the menu state each time instead of
 * storing it, so hiding the return item ends the selection. The dialog, a friend, calls commit to
 * put a finished edit on show.
 */
#include "edit_mode.h"

#include "edit_dialog.h"
#include "platform/numbers.h"
#include "view/twips.h"

#include <cmath>

namespace lumivex::edit {

using menus::MenuItem;

namespace {

// One row of the mode table; `second` tells apart the two rows sharing an operation, which
// manualMode chooses between.
struct ModeTexts {
    SelectionMode mode;
    const char *caption;
    EditOperation operation;
    bool second; // Flip's vertical selection, Clone's target
    const char *name; // in the pointer title
};

// One row per mode, in the enum's order.
const ModeTexts modes[] = {
    {SelectionMode::Crop, "&Back to Crop...", EditOperation::Crop, false, "Crop"},
    {SelectionMode::Invert, "&Back to Invert...", EditOperation::InvertColours, false, "Invert"},
    {SelectionMode::FlipHorizontal, "&Back to Flip...", EditOperation::Flip, false, "Flip"},
    {SelectionMode::FlipVertical, "&Back to Flip... ", EditOperation::Flip, true, "Flip"},
    {SelectionMode::CloneSource, "&Back to Clone...", EditOperation::Clone, false, "Clone"},
    {SelectionMode::CloneTarget, "&Back to Clone... ", EditOperation::Clone, true, "Clone"},
};

// Indexes the table by the enum's value, so the rows must stay in SelectionMode's order.
const ModeTexts &textsOf(SelectionMode mode) { return modes[int(mode)]; }

} // namespace

QString returnCaption(SelectionMode mode)
{
    return QString::fromLatin1(textsOf(mode).caption);
}

std::optional<SelectionMode> selectionModeOf(const QString &caption)
{
    for (const ModeTexts &texts : modes) {
        // An exact match: the trailing blank is all that tells the vertical flip and the clone
        // target from the horizontal flip and the clone source.
        if (caption == QLatin1String(texts.caption))
            return texts.mode;
    }
    return std::nullopt;
}

EditOperation operationOf(SelectionMode mode)
{
    return textsOf(mode).operation;
}

SelectionMode manualMode(EditOperation operation, bool second)
{
    const ModeTexts *found = nullptr;
    for (const ModeTexts &texts : modes) {
        // The operation's first row is taken whatever its `second`, then a row whose `second`
        // matches replaces it: Flip with true ends on FlipVertical, with false on FlipHorizontal;
        // Crop, with one row, gives Crop either way.
        if (texts.operation == operation && (!found || texts.second == second))
            found = &texts;
    }
    // Resize has no selection; it never asks.
    return found ? found->mode : SelectionMode::Crop;
}

bool commandOpens(EditOperation command, std::optional<SelectionMode> pending)
{
    // Example: with CloneSource pending, Clone opens (reopening it) and so does Resize, while Crop
    // does nothing.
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
    // Example: top-left (100, 100) and pointer (80, 150) give width -20, so the width stays as it
    // was, and height 50.
    return {width < 0 ? current.width() : width, height < 0 ? current.height() : height};
}

// ------------------------------------------------------------------ EditMode

EditMode::EditMode(EditModeHost &host, QObject *parent) : QObject(parent), m_host(host) {}

EditMode::~EditMode() = default;

std::optional<SelectionMode> EditMode::pendingSelection() const
{
    const menus::MenuState &menus = m_host.menus();
    // A hidden return item means no selection, and so does a visible caption that names no mode.
    if (!menus.visible(MenuItem::ReturnToEditDialog))
        return std::nullopt;
    return selectionModeOf(menus.caption(MenuItem::ReturnToEditDialog));
}

void EditMode::zoomTo100()
{
    if (!m_host.menus().checked(MenuItem::Zoom100))
        m_host.commands().run(MenuItem::Zoom100);
}

void EditMode::turn(TurnDirection direction)
{
    // A turn is refused while a dialog is on show, as well as while a selection is pending.
    if (m_dialog || pendingSelection())
        return;
    view::ImageView &view = m_host.view();
    if (view.image.picture.isNull()) {
        m_host.dialogs().messageBox(QString::fromLatin1(noImageMessage),
                                    direction == TurnDirection::Left ? QStringLiteral("Rotate Left")
                                                                     : QStringLiteral("Rotate Right"),
                                    platform::MessageIcon::Critical, platform::MessageButtons::Ok);
        return;
    }
    view.ensureFullPicture();
    // The count goes on only if the picture on show is the one the last turn made, matched by
    // cache key; otherwise it restarts from the file this picture was loaded from.
    const bool turnedBefore = !m_turnedFile.isEmpty() && view.image.picture.cacheKey() == m_turnedPicture;
    if (!turnedBefore) {
        m_turnedFile = view.image.loadedFrom;
        m_quarterTurns = 0;
    }
    // Right adds 1 and Left adds 3, a quarter back modulo 4: from 0, Left gives 3 and a Right
    // after it gives 0.
    m_quarterTurns = (m_quarterTurns + (direction == TurnDirection::Right ? 1 : 3)) % 4;

    const view::ImageView::FullPictureChecksHeld checksHeld(view);
    // The picture stays hidden while it is replaced and the zoom reapplied, and shows again before
    // changed() is raised.
    view.image.visible = false;
    view.image.setPicture(quarterTurn(view.image.picture, direction));
    // Taken after setPicture, so it is the turned picture's key; the next turn and pendingFileTurn
    // compare against it.
    m_turnedPicture = view.image.picture.cacheKey();
    if (view.fullScreenOpen)
        view.fullScreenImage.takePictureOf(view.image);
    // The zoom on show, applied again to the turned size, places both.
    const view::Zoom zoom = view.checkedZoom().value_or(view::Zoom::Percent100);
    view.uncheckZoomItems();
    view.runZoom(zoom);
    view.image.visible = true;
    view.changed();
    m_host.setTitle(m_host.normalTitle() + QString::fromUtf8(turnedTitleSuffix));
}

EditMode::FileTurn EditMode::pendingFileTurn() const
{
    const view::ImageView &view = m_host.view();
    // Nothing to write when no turn was recorded, there is no picture, or the picture on show is
    // not the one the last turn produced.
    if (m_turnedFile.isEmpty() || view.image.picture.isNull() || view.image.picture.cacheKey() != m_turnedPicture)
        return {};
    return {m_turnedFile, m_quarterTurns};
}

void EditMode::open(EditOperation operation)
{
    // A dialog is modal: nothing opens another over it.
    if (m_dialog || !commandOpens(operation, pendingSelection()))
        return;
    view::ImageView &view = m_host.view();
    // Full screen closes before the picture check, so it closes even when the message follows.
    if (view.fullScreenOpen)
        m_host.closeFullScreen();
    if (view.image.picture.isNull()) {
        m_host.dialogs().messageBox(QString::fromLatin1(noImageMessage),
                                    QString::fromUtf8(textsOf(operation).dialogCaption),
                                    platform::MessageIcon::Critical, platform::MessageButtons::Ok);
        return;
    }
    // Reopened from a manual selection, the zoom stays as the selection has it.
    if (!view.manualSelection())
        zoomTo100();
    // Set before the dialog shows, so dialog() returns it and any nested open is refused while
    // showDialog blocks; the constructor loads the fields, taking back a pending selection's
    // frames.
    m_dialog = std::make_unique<EditDialog>(*this, operation);
    if (showDialog)
        showDialog(*m_dialog);
    // With showDialog unset this is the only close; either way the dialog is destroyed after it.
    m_dialog->close();
    m_dialog.reset();
}

void EditMode::returnToDialog()
{
    const std::optional<SelectionMode> mode = pendingSelection();
    if (!mode)
        return;
    // Set before open so the Flip dialog loads with the box that matches the selection it came
    // from; the other modes leave it as it was.
    if (const std::optional<bool> vertical = verticalAfterReturn(*mode))
        rememberedVertical = *vertical;
    open(operationOf(*mode));
}

void EditMode::leaveManualSelection()
{
    // Hiding the return item is what ends the selection, since pendingSelection reads that item.
    m_host.menus().setVisible(MenuItem::ReturnToEditDialog, false);
    setFramesVisible(false, false);
}

void EditMode::setFramesVisible(bool selection, bool target)
{
    // Raises framesChanged only when a visibility actually changes.
    if (selectionFrame.visible == selection && targetFrame.visible == target)
        return;
    selectionFrame.visible = selection;
    targetFrame.visible = target;
    emit framesChanged();
}

QPointF EditMode::pointerPixels(double x, double y)
{
    // A pointer between two pixels' edges is on the pixel it is over; the
    // small allowance keeps a whole pixel's twips on that pixel.
    const auto pixel = [](double twips) { return std::floor(view::toPixels(twips) + 1e-6); };
    return {pixel(x), pixel(y)};
}

void EditMode::imageMouseDown(Qt::MouseButton button, double x, double y)
{
    const std::optional<SelectionMode> mode = pendingSelection();
    if (!mode)
        return;
    // The right button returns to the dialog in every mode, the clone target included.
    if (button == Qt::RightButton) {
        returnToDialog();
        return;
    }
    if (button != Qt::LeftButton || *mode == SelectionMode::CloneTarget)
        return;
    // The frame's top-left corner goes to the pointer; it keeps its size, so
    // a click without a drag moves the rectangle.
    const view::ImageControl &image = m_host.view().image;
    const QPointF at = pointerPixels(x, y);
    // The picture's offset is added because the frames are placed in the image area, not in the
    // picture.
    selectionFrame.left = image.left + view::toTwips(at.x());
    selectionFrame.top = image.top + view::toTwips(at.y());
    // Shown directly rather than through setFramesVisible, so the target frame keeps its state and
    // the signal is raised even when the frame already showed.
    selectionFrame.visible = true;
    emit framesChanged();
}

void EditMode::imageMouseMove(Qt::MouseButtons buttons, double x, double y)
{
    const std::optional<SelectionMode> mode = pendingSelection();
    if (!mode)
        return;
    const view::ImageControl &image = m_host.view().image;
    const QPointF at = pointerPixels(x, y);
    // The title first, with the frame as the moves before this one left it;
    // then the frame follows the pointer.
    m_host.setTitle(pointerTitle(*mode, at,
                                 {view::toPixels(selectionFrame.width), view::toPixels(selectionFrame.height)},
                                 m_host.numberLocale()));
    // Only the left button held alone drags; with another button also down the frames stay.
    if (buttons == Qt::LeftButton) {
        const QPointF pointer(image.left + view::toTwips(at.x()), image.top + view::toTwips(at.y()));
        if (*mode == SelectionMode::CloneTarget) {
            targetFrame.left = pointer.x();
            targetFrame.top = pointer.y();
        } else {
            const QSizeF size = draggedFrameSize({selectionFrame.width, selectionFrame.height},
                                                 {selectionFrame.left, selectionFrame.top}, pointer);
            // The target frame takes the same size, so the clone's target matches the source
            // rectangle's size.
            selectionFrame.width = targetFrame.width = size.width();
            selectionFrame.height = targetFrame.height = size.height();
        }
        emit framesChanged();
    }
}

void EditMode::commit(EditOperation operation, const QImage &result)
{
    const OperationTexts &texts = textsOf(operation);
    view::ImageView &view = m_host.view();
    view.image.visible = false;
    view.image.setPicture(result);
    // A size-changing edit leaves placing and showing to the host's recentring; otherwise the
    // picture shows again where it was.
    if (texts.sizeChanges) {
        m_host.recentreImage();
    } else {
        view.image.visible = true;
        view.changed();
    }
    if (texts.hasSelection)
        setFramesVisible(false, targetFrame.visible && !texts.hidesTargetFrame);
    m_host.setTitle(m_host.normalTitle() + QString::fromUtf8(texts.titleSuffix));
}

} // namespace lumivex::edit
