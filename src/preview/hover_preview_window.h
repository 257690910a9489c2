#pragma once

#include "hover_preview.h"

#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace lumivex::preview {

/// The hover preview: a small borderless window above every other that
/// trails the pointer (32 pixels right of and below it) with the picture of
/// the file the user points at or has just clicked in a dialog's list. It
/// never takes the keyboard focus nor the mouse from its owner, and it goes
/// when its owner goes.
///
/// A dialog that shows previews (the Open dialog, JPG Maker's image list
/// chooser, the chosen-images gallery) makes one in its constructor and
/// drives it from its list's events:
///
///     m_hover = new preview::HoverPreviewWindow(this, codec);
///     m_hover->setBackgroundColour(logic.appearance.backgroundColour());
///     ...
///     // a file of the list clicked (or under the pointer):
///     const QSize own = m_hover->showFile(fullPath); // invalid: not a picture
///     ...
///     // the pointer over a button, the folder list or the background,
///     // "No Preview" checked, the list emptied:
///     m_hover->hide();
///
/// The window is a child of the owner's window: closing and deleting the
/// dialog takes it along, and the dialog keeps the keys throughout.
class HoverPreviewWindow : public QWidget {
    Q_OBJECT
public:
    /// A hidden preview that belongs to `owner`'s window and decodes with `codec`.
    HoverPreviewWindow(QWidget *owner, platform::PictureCodec &codec);

    /// The colour around the placeholder and under the transparent parts
    /// of a picture: the main window's background colour.
    void setBackgroundColour(const QColor &colour);

    /// Shows the window at the pointer with the picture of the file at
    /// `path`, no longer than 200 pixels on its longer side; a file that is
    /// not a readable picture shows the placeholder. Returns the picture's
    /// own size in pixels, invalid when it could not be read.
    QSize showFile(const QString &path);
    /// Shows the window at the pointer with the placeholder.
    void showPlaceholder();
    /// Controls of the owner the window never covers (its buttons, the
    /// line about the file): where trailing the pointer below and to the
    /// right would cover one, it goes to the pointer's other side, and
    /// beside the owner where every side would.
    void keepClearOf(const QList<QWidget *> &controls);

    /// What it shows: the picture (none for the placeholder) and the size.
    const HoverPreview &preview() const { return m_preview; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    /// Puts the window at the pointer (beside its owner where the window
    /// system tells no pointer position).
    void follow();
    void showAtPointer();

    /// The first place of the window at `pointer` (pixels on the screen)
    /// that covers none of the controls to keep clear.
    QPoint placeFor(QPoint pointer) const;

    QPointer<QWidget> m_owner;
    QList<QPointer<QWidget>> m_keepClear;
    HoverPreview m_preview;
    QImage m_placeholder;
    QColor m_background = Qt::black;
    QTimer m_followTimer;
};

} // namespace lumivex::preview
