#pragma once

#include "choose_path/choose_path_button.h"
#include "image_list/image_list_chooser.h"
#include "platform/picture_codec.h"
#include "platform/timer.h"
#include "progress/progress.h"

#include <QObject>
#include <QString>

#include <memory>

namespace lumivex::jpgmaker {

class JpegBatch;

/// What JPG Maker needs from the rest of the program besides its chooser's
/// needs.
class JpgMakerHost : public image_list::ImageListChooserHost {
public:
    virtual platform::PictureCodec &codec() = 0;
    virtual std::unique_ptr<platform::Timer> makeTimer() = 0;
    /// The progress window, shared with the galleries.
    virtual progress::Progress &progress() = 0;
    virtual bool fullScreenShows() const = 0;
    virtual void closeFullScreen() = 0;
    /// Shows JPG Maker's window (raised when it is open already).
    virtual void showJpgMakerWindow() = 0;
    /// Lets the windows draw (and nothing else) while a run waits for its
    /// conversions.
    virtual void keepWindowsDrawn() = 0;
    /// How many conversions run at once.
    virtual int conversionThreads() const = 0;
};

/// JPG Maker, without widgets: converts a list of chosen pictures to JPEG
/// files in one output folder, each name followed by a suffix, at one
/// compression. Its window is the image list chooser on the left and the
/// output folder (with its "..." button), the suffix, the compression slider,
/// Make and Close on the right. Not modal; its list is lost when it closes.
class JpgMaker : public QObject {
    Q_OBJECT
public:
    /// The title of JPG Maker's messages and of its window.
    static constexpr const char *title = "JPG Maker...";

    explicit JpgMaker(JpgMakerHost &host, QObject *parent = nullptr);
    ~JpgMaker() override;

    image_list::ImageListChooser chooser;

    // ---- what the window shows
    bool isOpen() const { return m_open; }
    /// The output folder box (its tool tip repeats it).
    const QString &outputFolder() const { return m_outputFolder; }
    /// "Insert after image name:".
    const QString &suffix() const { return m_suffix; }
    int compression() const { return m_compression; }
    /// "Compression: " + the slider's value + "%".
    QString compressionCaption() const;
    /// The "..." button's caption ("&..." while the window is closed).
    QString chooseCaption() const;
    choose_path::ChoosePathButton *chooseButton() const { return m_chooseButton.get(); }
    /// The window is minimised (by the user or by Make).
    bool minimised() const { return m_minimised; }
    /// A run is converting: the window takes no input and does not close.
    bool running() const { return m_running; }

    // ---- what the user does
    /// File > JPG Maker...: closes the full-screen view and shows the
    /// window, loaded afresh unless it is open already.
    void open();
    /// The window closes (Close, Esc, the close box, a double-click on the
    /// background); false while a run converts: the run stops after the
    /// files it is converting and the window closes then.
    bool close();
    void setOutputFolder(const QString &text);
    void setSuffix(const QString &text);
    void setCompression(int value);
    /// "...": the folder picker; a chosen folder becomes the output folder.
    void chooseOutputFolder();
    /// "Make": converts the list.
    void make();
    /// The window was minimised or restored, by the user or by Make.
    void minimise();
    void restore();

signals:
    /// Something the window shows changed.
    void changed();
    /// The window is to be minimised or shown normally again (see minimised()).
    void windowStateRequested();
    /// The window is to close: a run it waited for has ended.
    void closeRequested();

private:
    JpgMakerHost &m_host;
    std::unique_ptr<choose_path::ChoosePathButton> m_chooseButton;
    QString m_outputFolder;
    QString m_suffix;
    int m_compression = 0;
    bool m_open = false;
    bool m_minimised = false;
    bool m_running = false;
    bool m_closeAfterRun = false;
    JpegBatch *m_batch = nullptr; // the run's conversions while it converts
};

} // namespace lumivex::jpgmaker
