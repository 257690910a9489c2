/*
 * Backs the edit dialog for one operation on the picture on show. When texts().hasSelection, it
 * has Left, Top, Width and Height fields, with target fields added for Clone; otherwise only
 * resize fields. Rectangle fields are filled from the picture or from EditMode's selection and
 * target frames, and the frames then follow what is typed. runAction applies the edit and commits
 * it to EditMode. manual hands the rectangle over to the frames for selection on the picture, and
 * close hides the frames unless manual kept them.
 */
#include "edit_dialog.h"

#include "edit_mode.h"
#include "platform/numbers.h"
#include "view/twips.h"

namespace lumivex::edit {

using menus::MenuItem;
using view::toPixels;
using view::toTwips;

EditDialog::EditDialog(EditMode &mode, EditOperation operation)
    : m_mode(mode), m_operation(operation), m_left(FieldKind::Left, mode.m_host.numberLocale()),
      m_top(FieldKind::Top, mode.m_host.numberLocale()), m_width(FieldKind::Width, mode.m_host.numberLocale()),
      m_height(FieldKind::Height, mode.m_host.numberLocale()),
      m_targetLeft(FieldKind::TargetLeft, mode.m_host.numberLocale()),
      m_targetTop(FieldKind::TargetTop, mode.m_host.numberLocale())
{
    // load runs in the constructor, so the fields hold their text before the dialog is used.
    load();
}

EditDialog::~EditDialog() = default;

// Returns null for a field this dialog has no use for, so callers must check. For example, Crop
// with a selection gives Left to Height, but no target or resize fields.
EditField *EditDialog::field(FieldKind kind)
{
    const bool rectangle = texts().hasSelection;
    const bool clone = m_operation == EditOperation::Clone;
    switch (kind) {
    case FieldKind::Left: return rectangle ? &m_left : nullptr;
    case FieldKind::Top: return rectangle ? &m_top : nullptr;
    case FieldKind::Width: return rectangle ? &m_width : nullptr;
    case FieldKind::Height: return rectangle ? &m_height : nullptr;
    case FieldKind::TargetLeft: return clone ? &m_targetLeft : nullptr;
    case FieldKind::TargetTop: return clone ? &m_targetTop : nullptr;
    case FieldKind::ResizeWidth: return m_resize ? &m_resize->width() : nullptr;
    case FieldKind::ResizeHeight: return m_resize ? &m_resize->height() : nullptr;
    }
    return nullptr;
}

bool EditDialog::maintainRatio() const
{
    return m_resize && m_resize->maintainRatio();
}

void EditDialog::setMaintainRatio(bool on)
{
    if (m_resize)
        m_resize->setMaintainRatio(on);
}

void EditDialog::load()
{
    const QLocale &locale = m_mode.m_host.numberLocale();
    const view::ImageControl &image = m_mode.m_host.view().image;
    // The view holds positions in twips. They are converted to pixels here for the size label and
    // the resize fields.
    const QSizeF pixels(toPixels(image.width), toPixels(image.height));
    m_imageSize = imageSizeLabel(pixels, locale);
    // This choice fixes which fields exist. m_resize is created only when there is no selection,
    // which is why it is tested before each use.
    if (texts().hasSelection)
        loadRectangle();
    else
        m_resize = std::make_unique<ResizeFields>(pixels.toSize(), locale);
}

void EditDialog::loadRectangle()
{
    menus::MenuState &menus = m_mode.m_host.menus();
    const view::ImageControl &image = m_mode.m_host.view().image;
    const QLocale &locale = m_mode.m_host.numberLocale();
    const bool clone = m_operation == EditOperation::Clone;
    // Flip starts in the direction EditMode remembers from before.
    if (m_operation == EditOperation::Flip)
        m_vertical = m_mode.rememberedVertical;
    followFields();
    const auto pixelText = [&](double twips) {
        return platform::userNumberText(toPixels(twips), platform::singlePrecisionDigits, locale);
    };
    // manual makes ReturnToEditDialog visible, so a visible item means this is a return from
    // manual selection. It is hidden again, so a later opening takes the else branch.
    if (menus.visible(MenuItem::ReturnToEditDialog)) {
        // Back from a manual selection: the rectangle is where the frames are.
        menus.setVisible(MenuItem::ReturnToEditDialog, false);
        const view::ControlBox selection = m_mode.selectionFrame;
        const view::ControlBox target = m_mode.targetFrame;
        // Fields are relative to the picture's top-left corner, so the image's position is
        // subtracted. For example, a frame at 1500 twips with the image at 300 shows 1200 twips,
        // in pixels.
        m_left.setText(pixelText(selection.left - image.left));
        m_top.setText(pixelText(selection.top - image.top));
        m_width.setText(pixelText(selection.width));
        m_height.setText(pixelText(selection.height));
        if (clone) {
            m_targetLeft.setText(pixelText(target.left - image.left));
            m_targetTop.setText(pixelText(target.top - image.top));
        }
    } else {
        // Without a manual selection, the rectangle starts as the whole picture, placed at its
        // top-left.
        m_width.setText(pixelText(image.width));
        m_height.setText(pixelText(image.height));
        m_mode.selectionFrame = {image.left, image.top, image.width, image.height, false};
        // The target shows as a 32-pixel square until Width or Height is
        // edited; the copy itself always takes Width and Height.
        if (clone)
            m_mode.targetFrame = {image.left, image.top, toTwips(32), toTwips(32), false};
    }
    // For Clone the target frame is shown too, and framesChanged lets listeners redraw the frames.
    m_mode.setFramesVisible(true, clone);
    emit m_mode.framesChanged();
}

void EditDialog::followFields()
{
    EditMode &mode = m_mode;
    const view::ImageControl &image = mode.m_host.view().image;
    const bool clone = m_operation == EditOperation::Clone;
    // A field whose text holds no number (a lone "-" being typed) leaves its
    // frame where it is.
    const auto follow = [&mode](EditField &field, std::function<void(double)> place) {
        field.onChanged = [&mode, &field, place] {
            if (const std::optional<double> value = field.value()) {
                place(toTwips(*value));
                emit mode.framesChanged();
            }
        };
    };
    follow(m_left, [&mode, &image](double twips) { mode.selectionFrame.left = image.left + twips; });
    follow(m_top, [&mode, &image](double twips) { mode.selectionFrame.top = image.top + twips; });
    // For Clone the target always takes the selection's size, since the copy is as large as its
    // source.
    follow(m_width, [&mode, clone](double twips) {
        mode.selectionFrame.width = twips;
        if (clone)
            mode.targetFrame.width = twips;
    });
    follow(m_height, [&mode, clone](double twips) {
        mode.selectionFrame.height = twips;
        if (clone)
            mode.targetFrame.height = twips;
    });
    follow(m_targetLeft, [&mode, &image](double twips) { mode.targetFrame.left = image.left + twips; });
    follow(m_targetTop, [&mode, &image](double twips) { mode.targetFrame.top = image.top + twips; });
}

EditResult EditDialog::result() const
{
    const view::ImageControl &image = m_mode.m_host.view().image;
    // runAction calls ensureFullPicture first, so this refuses only when the whole picture could
    // not be had again.
    if (image.reduced()) {
        // The file changed on disk since it was shown: its whole picture is
        // no longer there to edit.
        return {QImage(), QString::fromUtf8(texts().errorMessage),
                QStringLiteral("The whole picture could not be read again.")};
    }
    // Empty or non-numeric fields count as 0 through valueOrZero. Resize ignores this rectangle
    // and takes its size from m_resize.
    const EditRectangle area{m_left.valueOrZero(), m_top.valueOrZero(), m_width.valueOrZero(),
                             m_height.valueOrZero()};
    switch (m_operation) {
    case EditOperation::Crop: return crop(image.picture, area);
    case EditOperation::InvertColours: return invertColours(image.picture, area);
    case EditOperation::Flip:
        return flip(image.picture, area, m_vertical ? FlipDirection::Vertical : FlipDirection::Horizontal);
    case EditOperation::Clone:
        return cloneRectangle(image.picture, area, {m_targetLeft.valueOrZero(), m_targetTop.valueOrZero()});
    case EditOperation::Resize: return resize(image.picture, m_resize->size());
    }
    return {};
}

void EditDialog::runAction()
{
    // Does nothing once the dialog has closed.
    if (!m_open)
        return;
    m_mode.m_host.view().ensureFullPicture();
    const EditResult edited = result();
    // On failure the error is shown and the dialog stays open, keeping the fields as typed.
    if (!edited.ok()) {
        m_mode.m_host.dialogs().messageBox(edited.error, QString::fromUtf8(texts().dialogCaption),
                                           platform::MessageIcon::Critical, platform::MessageButtons::Ok);
        return;
    }
    // The edit is committed before close, so close's hiding of the frames comes after it.
    m_mode.commit(m_operation, edited.picture);
    close();
}

void EditDialog::cancel()
{
    // Cancel restores the normal window title and commits nothing.
    m_mode.m_host.setTitle(m_mode.m_host.normalTitle());
    close();
}

void EditDialog::manual(bool target)
{
    if (!m_open || !texts().hasSelection)
        return;
    // For Flip, the second manual mode follows the remembered direction, not `target`. Other
    // operations use `target` to choose between the source rectangle and the clone target.
    const bool second = m_operation == EditOperation::Flip ? m_vertical : target;
    menus::MenuState &menus = m_mode.m_host.menus();
    menus.setCaption(MenuItem::ReturnToEditDialog, returnCaption(manualMode(m_operation, second)));
    menus.setVisible(MenuItem::ReturnToEditDialog, true);
    // The rectangle now lives in the frames, which stay on show.
    m_keepFrames = true;
    close();
}

void EditDialog::close()
{
    // runAction, cancel and manual all end here. Only the first call hides the frames and emits
    // closed.
    if (!m_open)
        return;
    m_open = false;
    if (texts().hasSelection && !m_keepFrames)
        m_mode.setFramesVisible(false, false);
    emit closed();
}

} // namespace lumivex::edit
