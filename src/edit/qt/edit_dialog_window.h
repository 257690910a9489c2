#pragma once

#include "edit/edit_dialog.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QScrollBar;

namespace lumivex::edit {

/// The window of an editing dialog: Crop, Invert Colors, Flip Image, Clone
/// or Resize, as its caption says. It shows the dialog's fields, each with
/// its partner scroll bar, and forwards what the user does to the dialog's
/// logic: typing, the bars, focus changes (a field selects all its text when
/// it gets the focus), the boxes and buttons; Esc in a field closes, Enter
/// runs the action. Dragging the background moves the window, a double-click
/// on it closes it. It closes when the logic does.
class EditDialogWindow final : public QDialog {
    Q_OBJECT
public:
    EditDialogWindow(EditDialog &dialog, QWidget *owner);
    ~EditDialogWindow() override;

    /// The window's size in pixels for an operation: the form's own size.
    static QSize sizeFor(EditOperation operation);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    struct FieldWidgets {
        EditField *field;
        QLineEdit *text;
        QScrollBar *bar;
    };
    /// The label, the text box and its bar of one field, from `column` on.
    void addField(QGridLayout *grid, int row, int column, FieldKind kind, const QString &label);
    void addButton(QGridLayout *grid, int row, const QString &caption, const QString &toolTip,
                   const std::function<void()> &pressed);
    /// Shows the logic's texts, bars and boxes.
    void sync();

    EditDialog &m_dialog;
    std::vector<FieldWidgets> m_fields;
    QCheckBox *m_box = nullptr;
    bool m_pressedOnBackground = false;
};

} // namespace lumivex::edit
