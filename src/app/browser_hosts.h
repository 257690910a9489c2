/*
 * Declares one adapter that serves as the host for both browser windows over a single reference to
 * the main window's logic. Any method the two host interfaces declare alike is met by a single
 * override.
 */
#pragma once

#include "browser/gif_viewer.h"
#include "browser/mini_browser.h"

namespace lumivex::app {

class MainWindowLogic;

/// The animated-GIF viewer's and the Mini Web Browser's host over the main
/// window's logic.
class BrowserAdapter final : public browser::GifViewerHost, public browser::MiniBrowserHost {
public:
    // The logic is held by reference, so it must outlive the adapter.
    explicit BrowserAdapter(MainWindowLogic &logic) : m_logic(logic) {}

    QString selectedFileName() const override;
    QString currentFilePath() const override;
    QSizeF shownPictureSize() const override;
    pages::PageBackground pageBackground() const override;
    QPointF mainWindowPosition() const override;
    double mainWindowWidth() const override;
    QRectF screenArea() const override;
    void showGifViewerWindow() override;
    void closeGifViewerWindow() override;
    void giveFileListFocus() override;
    void showMiniBrowserWindow() override;
    void closeMiniBrowserWindow() override;

private:
    MainWindowLogic &m_logic;
};

} // namespace lumivex::app
