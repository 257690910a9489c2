#pragma once

#include "pages/picture_page.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace lumivex::browser {

/// What the animated-GIF viewer needs from the main window.
class GifViewerHost {
public:
    virtual ~GifViewerHost() = default;
    /// The file list's selected name and its full path, "" for none.
    virtual QString selectedFileName() const = 0;
    virtual QString currentFilePath() const = 0;
    /// The main picture's shown size (twips).
    virtual QSizeF shownPictureSize() const = 0;
    /// The main window's background; its colour also when a picture is tiled.
    virtual pages::PageBackground pageBackground() const = 0;
    /// The main window's left and top on the screen and its outer width W (twips).
    virtual QPointF mainWindowPosition() const = 0;
    virtual double mainWindowWidth() const = 0;
    /// The part of the main window's screen that windows may take (twips,
    /// on the desktop); empty when it is not known.
    virtual QRectF screenArea() const = 0;
    /// The viewer's window is made and shown, or closed.
    virtual void showGifViewerWindow() = 0;
    virtual void closeGifViewerWindow() = 0;
    virtual void giveFileListFocus() = 0;
};

/// The animated-GIF viewer: the main window's image view shows only a GIF's
/// first frame, so the picture plays in a web view of its own, in a small
/// borderless window laid over the main window's top-right area. The page
/// is written to gifview.tmp in the program folder each time the viewer
/// opens and removed when it closes. Geometry in twips.
class GifViewer : public QObject {
    Q_OBJECT
public:
    explicit GifViewer(GifViewerHost &host, QObject *parent = nullptr);
    ~GifViewer() override;

    /// The frame's bars are this thick (twips).
    static constexpr double barThickness = 75;
    /// The frame is black, or this colour (red 80, green 61, blue 64) when
    /// the main window's background is black.
    static constexpr quint32 frameColourOnBlack = 4210000;

    bool isOpen() const { return m_open; }

    /// See Animated Gif: shows the selected file when its name ends in
    /// "gif" (any case), closing a viewer that is open first.
    void open();
    /// Shows the picture again (a new zoom, a new background) when open.
    void reopenIfOpen();
    /// Closes the viewer and removes its page; nothing when it is closed.
    void close();
    /// A file was shown in the main window: with `autoOpen` a GIF opens the
    /// viewer; any other file closes it.
    void followShownFile(bool autoOpen);
    /// Puts the viewer back at the main window's top-right (the main window
    /// was resized).
    void dock();

    // ---- what the window shows
    /// The page's path, loaded by the window's web view.
    QString pageAddress() const { return m_pageAddress; }
    quint32 frameColour() const { return m_frameColour; }
    /// The window on the screen.
    QRectF windowRect() const { return m_window; }
    enum class Bar { Top, Bottom, Left, Right };
    /// A frame bar inside the window.
    QRectF barRect(Bar bar) const;
    /// The web view inside the window: the page's margin (8 pixels in the
    /// web engine) lies under the frame, so that the picture fills the inside
    /// of the frame exactly.
    QRectF webViewRect() const;
    static constexpr double pageMargin = 120;
    /// The web view's tool tip: the file's name once the page has loaded.
    QString toolTip() const { return m_toolTip; }

    // ---- the mouse on the frame (points inside the window, twips)
    /// A left press here closes the viewer: the top of the right bar, where
    /// its "X" is.
    bool closesOnPress(Bar bar, QPointF at) const;
    /// The pointer is an arrow here, a four-way move pointer elsewhere on the bars.
    bool arrowPointerAt(Bar bar, QPointF at) const;
    /// Dragging the window by a bar: the pointer's place on the screen.
    void beginDrag(QPointF pointer);
    void dragTo(QPointF pointer);
    void endDrag() { m_dragging = false; }
    bool dragging() const { return m_dragging; }

    /// The web view finished loading; `title` is the page's.
    void pageLoaded(const QString &title);

signals:
    /// The window moved or its tool tip changed: the window follows.
    void changed();

private:
    void place();

    GifViewerHost &m_host;
    bool m_open = false;
    QString m_pageAddress;
    QString m_fileName;
    QString m_toolTip;
    quint32 m_frameColour = 0;
    QRectF m_window;
    QSizeF m_picture;
    bool m_dragging = false;
    QPointF m_dragOffset;
};

} // namespace lumivex::browser
