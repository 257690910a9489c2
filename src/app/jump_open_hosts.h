#pragma once

#include "jumps/jumps.h"
#include "open_file/file_opening.h"

namespace lumivex::app {

class MainWindowLogic;

/// The jump dialogs' and the file opening's host over the main window's
/// logic: the open bar's folder and lists, the picture, the zoom and the
/// full-screen view. What both ask for is written once.
class JumpOpenAdapter final : public jumps::JumpsHost, public open_file::OpenFileHost {
public:
    explicit JumpOpenAdapter(MainWindowLogic &logic) : m_logic(logic) {}

    // ---- both
    void refreshLists() override;
    const browse::FileListModel &fileList() const override;
    void selectFile(int index) override;
    bool openFolder(const QString &folder) override;
    QString favoriteDirectory() const override;
    bool oneClickFolderChange() const override;
    QStringList drives() override;
    bool fullScreenShows() const override;
    platform::Dialogs &dialogs() override;

    // ---- the jump dialogs
    QString currentFolder() const override;
    bool fullScreenEnabled() const override;
    void setFullScreenEnabled(bool enabled) override;
    bool suspendFullScreen() override;
    void resumeFullScreen() override;
    void showJumpDialog(jumps::JumpDialog dialog) override;
    void closeJumpDialog(jumps::JumpDialog dialog) override;

    // ---- opening files
    bool normalOpenDialogChosen() const override;
    bool zoomLocked() const override;
    void closeFullScreen() override;
    void markZoom100() override;
    void hidePicture() override;
    void showPicture() override;
    bool loadPicture(const QString &path) override;
    void setTitle(const QString &title) override;
    void seePicture() override;
    void zoom100() override;
    void giveFileListFocus() override;
    platform::PictureCodec &codec() override;
    void showOpenDialog() override;
    void closeOpenDialog() override;

private:
    MainWindowLogic &m_logic;
};

} // namespace lumivex::app
