#pragma once

#include "view/control_box.h"
#include "viewer.h"

namespace lumivex::app {

/// What the main window's layout needs from the features.
class LayoutHost {
public:
    virtual ~LayoutHost() = default;
    virtual void closeFullScreen() = 0;
    virtual void toggleFullScreen() = 0;
    virtual void setFullScreenSuspended(bool suspended) = 0;
    virtual void stopPointerTimer() = 0;
    virtual void placeLogo() = 0;
    virtual void pauseOrResumeSlideshow() = 0;
    virtual void openPopupMenu(bool fromFullScreen) = 0;
    /// Puts an open animated-GIF viewer back at the window's top-right.
    virtual void dockGifViewer() = 0;
    /// The corner preview goes to its corner; it answers the mouse again.
    virtual void placeCornerPreview() = 0;
    virtual void setCornerPreviewAnswersMouse(bool answers) = 0;
};

/// The main window's layout: the places of the open bar's controls, what a
/// resize does, Autohide Openbar with the strip that brings the bar back,
/// and the mouse on the window's background.
class Layout {
public:
    Layout(Viewer &viewer, LayoutHost &host);

    // The open bar's controls and the strip at the left edge that brings a
    // hidden open bar back (twips).
    view::ControlBox driveListBox{0, 330, 2055, 285};
    view::ControlBox folderListBox{0, 615, 2055, 2235};
    view::ControlBox seePictureBox{0, 2850, 2055, 285};
    view::ControlBox fileListBox{0, 3135, 2055, 3000};
    view::ControlBox openBarEdge{0, 0, 15, 7245};

    /// The window's resize event (outer size in twips).
    void resized(double W, double H);
    /// Moves the open bar's controls together: 0 shown, -2100 hidden.
    void setOpenBarLeft(double left);
    /// Stacks the open bar's controls from the view top down.
    void stackOpenBar();
    /// Options > "&Autohide Openbar".
    void toggleAutohide();
    /// Mouse over the open bar's strip at the left edge.
    void openBarEdgeMouseMove();
    /// Hides the open bar when Autohide Openbar asks for it (a move over the
    /// background or the picture).
    void autohideOpenBarOnMove();

    /// Mouse events on the window background (outside the picture).
    void backgroundMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void backgroundMouseMove(Qt::MouseButtons buttons);
    void backgroundMouseUp(Qt::MouseButton button);
    void backgroundClick();
    void backgroundDoubleClick();

private:
    /// Fits the picture again when Best Fit is checked and puts it in its
    /// place, unless the user moved it.
    void replaceUnmovedPicture();

    Viewer &m_viewer;
    LayoutHost &m_host;
};

} // namespace lumivex::app
