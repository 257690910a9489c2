#pragma once

#include "actions/action_list.h"
#include "bookmarks/bookmarks.h"

namespace lumivex::app {

class MainWindowLogic;

/// The action list's host over the main window's logic: the executor's
/// steps are the zoom, the picture's movement and navigation.
class ActionsAdapter final : public actions::ActionsHost {
public:
    explicit ActionsAdapter(MainWindowLogic &logic) : m_logic(logic) {}

    void zoomTo(view::Zoom zoom) override;
    void zoomIn() override;
    void zoomOut() override;
    void moveImageByStep(browse::MoveDirection direction) override;
    void recentreImage() override;
    void previousImage() override;
    void nextImage() override;

    menus::MenuState &menus() override;
    platform::Dialogs &dialogs() override;
    bool suspendFullScreen() override;
    void resumeFullScreen() override;
    void closeFullScreen() override;
    void giveFileListFocus() override;
    void showActionsWindow() override;

private:
    MainWindowLogic &m_logic;
};

/// The bookmarks' host over the main window's logic: the open bar's folder
/// and file list.
class BookmarksAdapter final : public bookmarks::BookmarkHost {
public:
    explicit BookmarksAdapter(MainWindowLogic &logic) : m_logic(logic) {}

    QString currentFolder() const override;
    QString selectedFileName() const override;
    bool openFolder(const QString &folder) override;
    QStringList fileNames() const override;
    void selectFile(int index) override;
    void closeFullScreen() override;
    void showBookmarkWindow() override;
    void closeBookmarkWindow() override;
    platform::Dialogs &dialogs() override;
    platform::Clipboard &clipboard() override;

private:
    MainWindowLogic &m_logic;
};

} // namespace lumivex::app
