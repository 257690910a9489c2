#pragma once

#include "browse/file_list_host.h"
#include "platform/picture_codec.h"
#include "platform/timer.h"
#include "preview_pictures.h"
#include "view/control_box.h"

#include <QImage>
#include <QObject>
#include <QString>

namespace lumivex::preview {

/// What the corner preview needs from the rest of the program: the file
/// list, the selection and the browse direction (FileListHost), the logo
/// whose corner it shares, the full-screen view and the mouse's services.
class CornerPreviewHost : public browse::FileListHost {
public:
    virtual platform::PictureCodec &codec() = 0;
    /// Hides the logo of the main window and its full-screen copy.
    virtual void hideLogos() = 0;
    /// Puts the logo back in its corner, shown unless the preview is on.
    virtual void placeLogo() = 0;
    /// The same for the full-screen view's copy of the logo, when it is open.
    virtual void placeFullScreenLogo() = 0;
    /// The full-screen view is open and not hidden for a question.
    virtual bool fullScreenShows() const = 0;
    virtual void openPopupMenu(bool fromFullScreen) = 0;
    virtual void setFullScreenSuspended(bool suspended) = 0;
    /// The timer that hides the pointer after a second of rest.
    virtual void restartPointerTimer() = 0;
    virtual void stopPointerTimer() = 0;
    virtual void setPointerHidden(bool hidden) = 0;
    virtual void giveFileListFocus() = 0;
    /// The timer that makes the next preview ahead once a step is over.
    virtual std::unique_ptr<platform::Timer> makeTimer() = 0;
};

/// The entry the corner preview shows while entry `index` of a list of
/// `count` is selected and the user last went `browseDirection` (0 forward,
/// 1 backward): the one after it, or the one before it after a step back and
/// at the end of the list. It may lie outside the list.
int previewedEntry(int index, int count, int browseDirection);

/// The corner preview ("Preview &image on corner"): a small copy of the
/// picture the user will see next, in the bottom-right corner of the main
/// window and of the full-screen view, where the logo sits otherwise; a
/// click on it goes there. Its picture is decoded at its small size, the
/// next one ahead of the user (PreviewPictures). Geometry in twips.
class CornerPreview : public QObject {
    Q_OBJECT
public:
    /// The longer side of the preview at most: 100 pixels.
    static constexpr double longestSide = 1500;

    explicit CornerPreview(CornerPreviewHost &host, QObject *parent = nullptr);

    /// Its place in the main window and in the full-screen view; the picture
    /// is stretched into them and framed.
    view::ControlBox box{0, 0, 0, 0, false};
    view::ControlBox fullScreenBox{0, 0, 0, 0, false};
    /// The picture shown and the file it is of; empty when it shows nothing.
    const QImage &picture() const { return m_picture; }
    const QString &path() const { return m_path; }

    /// Chooses, loads, sizes and places the preview of the entry next in
    /// line (see previewedEntry); a file that cannot be shown hides it.
    void show();
    /// show() while the option is on: a file was shown, the slideshow moved
    /// on, the full-screen view opened.
    void refresh();
    /// "Preview &image on corner": on shows the preview, off gives the corner
    /// back to the logo (in the full-screen view too).
    void toggle();
    /// A folder was opened: while the option is on, its first file; an empty
    /// folder or a first file that is no picture keeps the preview it had.
    void showFolderFirstFile();
    /// The main window took its size (its outer size is the view's W, H): the
    /// preview goes to its corner, shown while the option is on and it holds
    /// the picture of its file.
    void place();
    /// The full-screen window took its size (the view's FW, FH).
    void placeFullScreenCopy();

    /// It answers the mouse but while the picture is being dragged.
    bool answersMouse() const { return m_answersMouse; }
    void setAnswersMouse(bool answers) { m_answersMouse = answers; }

    /// The mouse on the preview, in the main window or on its copy in the
    /// full-screen view: the left button (and a double-click) goes to the
    /// file it shows, the middle one one back, the right one opens the popup
    /// menu over that window.
    void mouseDown(Qt::MouseButton button, bool inFullScreen = false);
    void doubleClick();
    /// A move over the preview in the main window, and over its copy.
    void mouseMove(Qt::MouseButtons buttons);
    void fullScreenMouseMove(Qt::MouseButtons buttons);

    /// True when no preview is being decoded ahead.
    bool isIdle() const { return m_pictures.isIdle(); }
    /// Ticks once a step is over, to make the previews of the next steps.
    platform::Timer &aheadTimer() { return *m_afterShowing; }

signals:
    /// The preview or its copy changed: the windows draw it again.
    void changed();

private:
    /// Shows the entry's preview; hides it when there is no such entry or
    /// it is no picture.
    void showEntry(int index);
    /// Shows the entry's preview; false, with nothing changed, when there is
    /// no such entry or it is no picture.
    bool takeEntry(int index);
    void placeBox();
    void afterShowing();
    /// The file the preview will show `steps` steps from now, the same way
    /// as the last; "" past either end of the list.
    QString previewedAhead(int steps) const;
    void hideBoth();
    void placeInFullScreen();
    /// Selects the file the preview shows: forward at the start of the list,
    /// backward at its end, else the way the user last went.
    void stepToPreviewedFile();
    void stepBack();

    CornerPreviewHost &m_host;
    PreviewPictures m_pictures;
    // Ticks once a step that showed a preview is over: the previews the next
    // steps will want are made ahead, a few at a time, so that most steps
    // find theirs on the way and ask for nothing.
    std::unique_ptr<platform::Timer> m_afterShowing;
    QImage m_picture;
    QString m_path;
    bool m_answersMouse = true;
};

} // namespace lumivex::preview
