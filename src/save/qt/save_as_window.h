#pragma once

#include "save/save_as.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace lumivex::save {

/// The Save as dialog's window: the path box and its "..." button, "Save to
/// same file name", the compression slider and box, "Save as BMP", Save and
/// the encoder's credit line. It shows a SaveAsDialog and forwards what the
/// user does: Enter in the boxes, the check boxes and the slider saves, Esc
/// anywhere closes; dragging the background moves the window and a
/// double-click on it closes it. It closes when the logic does.
class SaveAsWindow final : public QDialog {
    Q_OBJECT
public:
    SaveAsWindow(SaveAsDialog &dialog, QWidget *owner);
    ~SaveAsWindow() override;

    /// The window's size in pixels.
    static QSize windowSize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void sync();

    SaveAsDialog &m_dialog;
    QLineEdit *m_path = nullptr;
    QPushButton *m_choose = nullptr;
    QCheckBox *m_sameName = nullptr;
    QSlider *m_slider = nullptr;
    QLabel *m_compressionLabel = nullptr;
    QLineEdit *m_compression = nullptr;
    QCheckBox *m_bmp = nullptr;
    QPushButton *m_save = nullptr;
    QLabel *m_credit = nullptr;
    int m_pathSelectionShown = 0;
    int m_compressionSelectionShown = 0;
};

} // namespace lumivex::save
