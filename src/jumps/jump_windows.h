#pragma once

#include "folder_browser_view.h"
#include "jumps.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QWidget>

namespace lumivex::jumps {

/// The window of "Jump to Image name...": the folder's files above a text
/// box; above every other window, moved by dragging its background, closed
/// by Esc or a double-click on its background.
class JumpToNameWindow : public QWidget {
    Q_OBJECT
public:
    JumpToNameWindow(Jumps &jumps, QWidget *parent);

    QListWidget *list() const { return m_list; }
    QLineEdit *textBox() const { return m_text; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sync();

    NameJump m_jump;
    QListWidget *m_list;
    QLineEdit *m_text;
};

/// The window of "Jump to Directory...": drive list, up-folder button,
/// folder list and path box; the caption counts the folder's pictures.
class JumpToFolderWindow : public QWidget {
    Q_OBJECT
public:
    JumpToFolderWindow(Jumps &jumps, QWidget *parent);

    QLineEdit *pathBox() const { return m_path; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sync();

    FolderJump m_jump;
    QComboBox *m_drives;
    QToolButton *m_up;
    QListWidget *m_folders;
    QLineEdit *m_path;
    FolderBrowserView m_view;
};

/// What the small dialogs of this folder share: above every other window,
/// not in the task bar, no minimise or maximise button, a fixed size in
/// twips, centred on the screen; moved by dragging the background.
void makeSmallDialog(QWidget *window, const QString &title, int widthTwips, int heightTwips);

} // namespace lumivex::jumps
