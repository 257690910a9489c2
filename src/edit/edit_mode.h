#pragma once

#include "edit_operations.h"
#include "platform/dialogs.h"
#include "view/control_box.h"
#include "view/picture_host.h"

#include <QLocale>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lumivex::edit {

// Edit mode: the Editing menu's commands, the rectangle an edit works on
// (typed into its dialog or dragged on the picture in a manual selection,
// whose menu-bar return item names the dialog to go back to), the frames that
// show it, and the replacement of the picture with the edit's result, which
// marks the title as not saved.

/// What the mouse does on the picture while a selection is pending.
enum class SelectionMode {
    Crop,
    Invert,
    FlipHorizontal,
    FlipVertical,
    CloneSource,
    CloneTarget, // a left press does nothing; a drag moves the target frame only
};

/// The return item's caption, which names the mode; the two flips and the
/// two clones differ only by a trailing blank: "&Back to Flip..." and
/// "&Back to Flip... ".
QString returnCaption(SelectionMode mode);

/// The mode a return item caption names; nothing for any other text.
std::optional<SelectionMode> selectionModeOf(const QString &caption);

/// The edit whose dialog a mode returns to.
EditOperation operationOf(SelectionMode mode);

/// The mode a dialog's Manual... button starts: `second` is the Flip
/// dialog's Vertical box, or Clone's second Manual... (the target).
SelectionMode manualMode(EditOperation operation, bool second);

/// Whether an Editing menu command opens its dialog while `pending` is the
/// selection in progress: Resize always; the others only when nothing is
/// pending or the pending selection is their own (which reopens it).
bool commandOpens(EditOperation command, std::optional<SelectionMode> pending);

/// The Flip dialog's Vertical box after returning from `mode`: ticked after
/// a vertical selection, cleared after a horizontal one, unchanged (nothing)
/// for the other modes.
std::optional<bool> verticalAfterReturn(SelectionMode mode);

/// The title while the pointer moves over the picture during a selection:
/// "Zorvan Lumivex · Crop... · Mouse Position: 12x34  · Crop size: 100x50"
/// for a pointer at `pointer` and a frame of `frame` (both in pixels).
QString pointerTitle(SelectionMode mode, QPointF pointer, QSizeF frame, const QLocale &locale = QLocale::system());

/// The frame's size while the left button drags from `frameTopLeft` to
/// `pointer`: a side that would be negative keeps `current`'s, so the frame
/// only grows right and down from where the button went down.
QSizeF draggedFrameSize(QSizeF current, QPointF frameTopLeft, QPointF pointer);

/// What edit mode needs from the rest of the program.
class EditModeHost : public view::PictureHost {
public:
    virtual void setTitle(const QString &title) = 0;
    /// The title of the selected file, "Zorvan Lumivex · [path] 2 of 40":
    /// what an edit appends its suffix to and Cancel goes back to.
    virtual QString normalTitle() const = 0;
    virtual void closeFullScreen() = 0;
    /// See Picture: places a picture whose size changed.
    virtual void recentreImage() = 0;
    virtual platform::Dialogs &dialogs() = 0;
    /// The user's number format, in which the fields show and read numbers.
    virtual const QLocale &numberLocale() const = 0;
};

class EditDialog;

/// Edit mode and the selection of a rectangle on the picture. The state of
/// the main window it owns: the selection frame, the clone's target frame and
/// the Flip dialog's remembered Vertical box; the return item (its visibility
/// and caption) lives in the menus' state, where a pending manual selection
/// is seen by the features it refuses (zooms, full screen, clicks, pointer
/// hiding). Geometry in twips, like the picture's.
class EditMode : public QObject {
    Q_OBJECT
public:
    explicit EditMode(EditModeHost &host, QObject *parent = nullptr);
    ~EditMode() override;

    /// The rectangle an edit works on, and where the clone goes (twips in the
    /// image area, like the picture). Only their places are read by the
    /// dialogs; the windows draw them so that they show on any picture.
    view::ControlBox selectionFrame{0, 0, 0, 0, false};
    view::ControlBox targetFrame{0, 0, 0, 0, false};

    /// The Flip dialog's Vertical box as it loads: set by returning from a
    /// flip selection, unchecked until then.
    bool rememberedVertical = false;

    /// Shows an open dialog modally and returns when it has closed. The main
    /// window installs it; unset, a dialog closes at once as its close box
    /// would close it.
    std::function<void(EditDialog &)> showDialog;

    /// The Editing menu's commands: forces 100 % and opens the dialog, which
    /// takes a pending selection of its own back; nothing while another
    /// edit's selection is pending (Resize excepted); "No image available."
    /// without a picture.
    void open(EditOperation operation);
    /// The return item, or the right button on the picture during a manual
    /// selection: back to the dialog whose selection is pending.
    void returnToDialog();
    /// Esc in the main window: the pending selection is dropped, frames and
    /// return item hidden; the title stays.
    void leaveManualSelection();
    /// The pending manual selection, nothing when none is.
    std::optional<SelectionMode> pendingSelection() const;
    /// The dialog on show, none between dialogs.
    EditDialog *dialog() const { return m_dialog.get(); }

    /// Rotate Left and Rotate Right: the picture on show turned a quarter at
    /// the zoom it has, placed anew (in the full-screen view as well), and the
    /// title marked " · Rotated" as after an edit. "No image available."
    /// without a picture; nothing while a manual selection is pending.
    void turn(TurnDirection direction);

    /// What Rotate the File writes into the file: the file the picture on
    /// show was loaded from, when all that was done to it since are turns,
    /// and the quarter turns clockwise they add up to (0 to 3).
    struct FileTurn {
        QString file;     // empty: the picture was edited otherwise, or came from no file
        int quarterTurns = 0;
    };
    FileTurn pendingFileTurn() const;

    /// The mouse on the picture while a manual selection is pending; x, y in
    /// twips inside the picture.
    void imageMouseDown(Qt::MouseButton button, double x, double y);
    void imageMouseMove(Qt::MouseButtons buttons, double x, double y);

signals:
    /// A frame moved, changed size, showed or hid.
    void framesChanged();

private:
    friend class EditDialog;

    /// Forces 100 % unless it is checked.
    void zoomTo100();
    /// Puts the edit's result on show and marks the title; the dialog closes after it.
    void commit(EditOperation operation, const QImage &result);
    void setFramesVisible(bool selection, bool target);
    /// The pointer in whole pixels of the picture.
    static QPointF pointerPixels(double x, double y);

    EditModeHost &m_host;
    std::unique_ptr<EditDialog> m_dialog;
    // The turns given to the picture loaded from m_turnedFile, and the
    // picture they made: any other picture on show is not that file turned.
    QString m_turnedFile;
    int m_quarterTurns = 0;
    qint64 m_turnedPicture = 0;
};

} // namespace lumivex::edit
