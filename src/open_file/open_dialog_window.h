#pragma once

#include "jumps/folder_browser_view.h"
#include "open_dialog.h"
#include "preview/hover_preview_window.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace lumivex::open_file {

/// The program's Open dialog: path box, drive list, up-folder button, file
/// list, folder list, "&Open", "&Cancel", "&No Preview", "&All Files (*.*)"
/// and the line about the chosen file, whose picture the hover preview
/// shows beside the pointer. Minimised, it takes the main window along.
class OpenDialogWindow : public QWidget, private PreviewWindow {
    Q_OBJECT
public:
    /// `mainWindow` is minimised and restored with the dialog; the preview
    /// decodes with `codec` on `background`.
    OpenDialogWindow(FileOpening &opening, platform::PictureCodec &codec, const QColor &background,
                     QWidget *mainWindow);

    QListWidget *fileList() const { return m_files; }
    QLineEdit *pathBox() const { return m_path; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QSize showPreview(const QString &path) override;
    void showPreviewAgain() override;
    void hidePreview() override;

    void sync();
    void chooseFile(int row);
    void placeInformation();
    void open();

    preview::HoverPreviewWindow *m_preview;
    OpenDialog m_dialog;
    QPointer<QWidget> m_mainWindow;
    Qt::WindowStates m_mainWindowState;
    QLineEdit *m_path;
    QComboBox *m_drives;
    QToolButton *m_up;
    QListWidget *m_files;
    QListWidget *m_folders;
    QPushButton *m_open, *m_cancel;
    QCheckBox *m_noPreview, *m_allFiles;
    QLabel *m_information;
    jumps::FolderBrowserView m_view;
    int m_filesShown = -1;
};

} // namespace lumivex::open_file
