#pragma once

#include "bookmarks.h"

#include <QWidget>

class QListWidget;
class QPushButton;

namespace lumivex::bookmarks {

/// The bookmark window: the 25 slots in a list and the button of the mode's
/// action, drawn from Bookmarks; its events go to Bookmarks.
class BookmarksWindow : public QWidget {
    Q_OBJECT
public:
    explicit BookmarksWindow(Bookmarks &bookmarks, QWidget *parent = nullptr);

    /// The list, which may take the main window's list colours.
    QListWidget &list() { return *m_list; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitAllSlots();
    void sync();
    void showPopupMenu();

    Bookmarks &m_bookmarks;
    QListWidget *m_list = nullptr;
    QPushButton *m_action = nullptr;
};

} // namespace lumivex::bookmarks
