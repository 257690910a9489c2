#pragma once

#include "view/picture_host.h"

#include <QImage>
#include <QObject>
#include <QSizeF>

namespace lumivex::preview {

/// What the floating picture needs from the rest of the program.
class FloatingImageHost : public view::PictureHost {
public:
    virtual bool fullScreenShows() const = 0;
    virtual void closeFullScreen() = 0;
    /// The screen the main window is on, twips.
    virtual QSizeF screenSize() const = 0;
    /// Opens and closes its window.
    virtual void showFloatingWindow() = 0;
    virtual void closeFloatingWindow() = 0;
    virtual void giveFileListFocus() = 0;
};

/// "Floating I&mage": a copy of the picture at its current (zoomed) size in
/// a borderless window above every other, which the user drags anywhere.
/// Inside a one-pixel frame the picture has the main picture's size; the
/// window is never larger than its screen, which clips the picture, so a
/// picture zoomed to 500 % is drawn where it shows and never made whole.
/// Geometry in twips, on the screen the main window is on.
class FloatingImage : public QObject {
    Q_OBJECT
public:
    explicit FloatingImage(FloatingImageHost &host, QObject *parent = nullptr);

    /// The frame around the picture, on each side.
    static constexpr double frame = 15;
    /// How far an arrow key moves the window.
    static constexpr double keyStep = 500;

    bool isOpen() const { return m_open; }
    /// The picture and the size it is drawn at inside the frame.
    const QImage &picture() const { return m_picture; }
    QSizeF pictureSize() const { return m_pictureSize; }
    /// The window's place and size; the window reports where it is moved.
    double left = 0, top = 0, width = 0, height = 0;

    /// The menu item: closes an open window, else opens one with the
    /// picture on show (nothing without a picture).
    void toggle();
    /// Its window was closed (Esc, a double-click, the right button, quit).
    void windowClosed();
    /// An arrow key: moves the window by keyStep.
    void moveByKey(Qt::Key key);
    /// The window was moved (dragged) to this place.
    void moved(double newLeft, double newTop);
    /// Tab: the keys go back to the main window's file list.
    void returnKeys();

signals:
    /// Opened, closed or moved: the window follows.
    void changed();

private:
    FloatingImageHost &m_host;
    bool m_open = false;
    QImage m_picture;
    QSizeF m_pictureSize;
};

} // namespace lumivex::preview
