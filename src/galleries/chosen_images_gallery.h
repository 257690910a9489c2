#pragma once

#include "choose_path/choose_path_button.h"
#include "galleries_host.h"
#include "image_list/image_list_chooser.h"

#include <QObject>
#include <QString>

#include <memory>

namespace lumivex::galleries {

/// "Generate Html with defined Images...", without widgets: the user picks
/// pictures from any folders with the image list chooser (the window's left
/// half), sets the page file, the largest side of the pictures, the page's
/// title and whether the pictures are copied beside the page, then writes a
/// gallery page ("Generate", which reports it) or writes and opens it
/// ("Generate & Open"). Not modal; its list is lost when it closes, the
/// size outlives it only through Close.
class ChosenImagesGallery : public QObject {
    Q_OBJECT
public:
    /// The window's caption and the title of its messages.
    static constexpr const char *title = "Generate Html with defined Images...";
    static constexpr const char *defaultPageTitle = "Generated Html of user selected images";

    /// `imageSizeTwips` is the gallery image size setting, which Close
    /// replaces with the size box's value.
    ChosenImagesGallery(GalleriesHost &host, qint64 &imageSizeTwips, QObject *parent = nullptr);
    ~ChosenImagesGallery() override;

    image_list::ImageListChooser chooser;

    // ---- what the window shows
    bool isOpen() const { return m_open; }
    /// "Output file name and directory:" (its tool tip repeats it).
    const QString &outputFile() const { return m_outputFile; }
    /// "Image largest part size, 0 for original size:".
    const QString &sizeText() const { return m_sizeText; }
    /// "Html file Title:".
    const QString &pageTitle() const { return m_pageTitle; }
    /// "Copy Images to Output Directory".
    bool copyImages() const { return m_copyImages; }
    /// The "..." button's caption ("&..." while the window is closed).
    QString chooseCaption() const;
    choose_path::ChoosePathButton *chooseButton() const { return m_chooseButton.get(); }
    bool minimised() const { return m_minimised; }
    /// A gallery is being made: the window takes no input.
    bool running() const { return m_running; }

    // ---- what the user does
    /// The menu command: closes the full-screen view and shows the window,
    /// loaded afresh unless it is open already.
    void open();
    /// The window closes by any way but Close: the gallery image size stays.
    void close();
    /// "Close" (and Esc): the size box's number becomes the gallery image
    /// size (an empty box keeps the old one); then the window closes.
    void closeKeepingSize();
    void setOutputFile(const QString &text);
    /// A typed size: a text that is not a number empties the box.
    void setSizeText(const QString &text);
    void setPageTitle(const QString &text);
    void setCopyImages(bool on);
    /// "...": the save-file dialog, and the replace question for a file that
    /// exists.
    void chooseOutputFile();
    /// "Generate": writes the page and reports it.
    void generate();
    /// "Generate & Open": writes the page and opens it.
    void generateAndOpen();
    /// The window was minimised or restored, by the user or by a run.
    void minimise();
    void restore();
    /// The "Softuarium"-style credit link: a note about the reader of the
    /// pictures' sizes.
    void showSizeReaderNote();

    /// The credit beside the link and the link's text.
    static QString sizeReaderCredit();
    static QString sizeReaderLink();

signals:
    /// Something the window shows changed.
    void changed();
    /// The window is to be minimised or shown normally again (see minimised()).
    void windowStateRequested();

private:
    enum class Action { Generate, GenerateAndOpen };
    void run(Action action);
    void resetOutputFile();

    GalleriesHost &m_host;
    qint64 &m_imageSizeTwips;
    std::unique_ptr<choose_path::ChoosePathButton> m_chooseButton;
    QString m_outputFile;
    QString m_sizeText;
    QString m_pageTitle;
    bool m_copyImages = false;
    bool m_open = false;
    bool m_minimised = false;
    bool m_running = false;
};

} // namespace lumivex::galleries
