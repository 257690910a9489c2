#pragma once

#include "edit_fields.h"
#include "edit_operations.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace lumivex::edit {

class EditMode;

/// One editing dialog while it is open, without widgets: its fields, boxes
/// and buttons. The dialog window shows it and forwards what the user does;
/// the rectangle fields drive the selection frames of edit mode as they
/// change. It loads when made: Crop, Invert Colors, Flip Image and Clone
/// take the rectangle back from the frames when a manual selection was
/// pending, else the whole picture; Resize takes the picture's size.
class EditDialog : public QObject {
    Q_OBJECT
public:
    EditDialog(EditMode &mode, EditOperation operation);
    ~EditDialog() override;

    EditOperation operation() const { return m_operation; }
    const OperationTexts &texts() const { return textsOf(m_operation); }
    /// "Image size: 640x480".
    const QString &imageSize() const { return m_imageSize; }

    /// The dialog's field of `kind`; none when it has no such field (Left,
    /// Top, Width and Height in Crop, Invert Colors, Flip Image and Clone,
    /// the target in Clone, ResizeWidth and ResizeHeight in Resize).
    EditField *field(FieldKind kind);

    /// Flip Image's "&Vertical" box.
    bool vertical() const { return m_vertical; }
    void setVertical(bool on) { m_vertical = on; }
    /// Resize's "&Maintain Width/Height ratio" box.
    bool maintainRatio() const;
    void setMaintainRatio(bool on);

    /// The action button (and Enter in a field): the edit from the fields'
    /// values. Done, the picture is replaced, the title marked and the
    /// dialog closes; failed, the dialog's error message shows and it stays.
    void runAction();
    /// Cancel: the normal title again, then closes.
    void cancel();
    /// Manual... (`target`: Clone's second one, the target): the rectangle
    /// is left to the mouse on the picture, and the dialog closes with its
    /// frames on show.
    void manual(bool target = false);
    /// Esc, the close box, a double-click on the background: closes, hiding
    /// the frames unless Manual... keeps them.
    void close();

    bool isOpen() const { return m_open; }

signals:
    /// The dialog has closed: its window goes.
    void closed();

private:
    void load();
    void loadRectangle();
    /// Each rectangle field's rule moves its frame.
    void followFields();
    /// The edit's result from the fields' values.
    EditResult result() const;

    EditMode &m_mode;
    EditOperation m_operation;
    QString m_imageSize;
    bool m_open = true;
    bool m_keepFrames = false;
    bool m_vertical = false;
    // Crop, Invert Colors, Flip Image and Clone.
    EditField m_left, m_top, m_width, m_height, m_targetLeft, m_targetTop;
    // Resize.
    std::unique_ptr<ResizeFields> m_resize;
};

} // namespace lumivex::edit
