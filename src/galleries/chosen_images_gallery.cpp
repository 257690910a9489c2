/*
 * Keeps the state of the chosen-images gallery window and runs its generation. open seeds the page
 * path, the size text (from the shared size setting), the title and the copy flag, and creates the
 * "..." button; the setters store a value and emit changed only when it differs, except the size
 * setter, which always emits. run checks the output path and size, asks its questions, then
 * minimises the window, opens the progress, writes the page through makeAndWrite and brings the
 * windows back. The size setting behind m_imageSizeTwips is read in open and written only by
 * closeKeepingSize, and m_running keeps a second run out while one is writing.
 */
#include "chosen_images_gallery.h"

#include "gallery_run.h"
#include "pages/gallery_page.h"
#include "pages/page_file.h"
#include "platform/numbers.h"
#include "platform/program_folder.h"
#include "save/save_rules.h"

#include <QFileInfo>
#include <QtGlobal>

namespace lumivex::galleries {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// The size setting is kept in twips; dividing by this turns it into the pixels shown in the size
// box, so 1500 twips shows as 100.
constexpr double twipsPerPixel = 15;

// The pictures that could not be copied beside the page, one a line with
// the reason; empty when every copy went well.
QString failedCopies(const QList<pages::GalleryEntry> &entries)
{
    QString lines;
    // Each failed entry adds a line break before its error, so a non-empty result starts on a new
    // line and can follow the warning's colon directly.
    for (const pages::GalleryEntry &entry : entries)
        if (entry.copy == pages::CopyOutcome::Failed)
            lines += QStringLiteral("\r\n") + entry.copyError;
    return lines;
}

} // namespace

ChosenImagesGallery::ChosenImagesGallery(GalleriesHost &host, qint64 &imageSizeTwips, QObject *parent)
    : QObject(parent), chooser(host), m_host(host), m_imageSizeTwips(imageSizeTwips)
{
    // A folder the chooser reports becomes the output file, and the chooser's own changes are
    // relayed as this object's changed signal.
    connect(&chooser, &image_list::ImageListChooser::outputFolderChosen, this,
            &ChosenImagesGallery::setOutputFile);
    connect(&chooser, &image_list::ImageListChooser::changed, this, &ChosenImagesGallery::changed);
}

ChosenImagesGallery::~ChosenImagesGallery() = default;

QString ChosenImagesGallery::chooseCaption() const
{
    // With no button (before open, or after close resets it) the resting caption is shown.
    return m_chooseButton ? m_chooseButton->caption()
                          : QString::fromLatin1(choose_path::ChoosePathButton::restingCaption);
}

void ChosenImagesGallery::open()
{
    // The full-screen view closes on every call, but only the first call after a close resets the
    // fields below.
    if (m_host.fullScreenShows())
        m_host.closeFullScreen();
    if (!m_open) {
        m_open = true;
        m_minimised = false;
        // Each opening starts from the defaults, so a previous session's path, title and copy flag
        // are lost; only the size carries over, through the setting.
        m_outputFile = pages::defaultPagePath();
        m_sizeText = platform::userNumberText(double(m_imageSizeTwips) / twipsPerPixel,
                                              platform::doublePrecisionDigits, m_host.numberLocale());
        m_pageTitle = QString::fromLatin1(defaultPageTitle);
        m_copyImages = false;
        m_chooseButton = std::make_unique<choose_path::ChoosePathButton>(m_host.makeTimer());
        m_chooseButton->onCaptionChanged = [this] { emit changed(); };
        chooser.load();
        emit changed();
    }
    m_host.showChosenImagesWindow();
}

void ChosenImagesGallery::close()
{
    if (!m_open)
        return;
    m_open = false;
    // The button goes before the chooser closes; chooseCaption then falls back to the resting
    // caption.
    m_chooseButton.reset();
    chooser.close();
    emit changed();
}

void ChosenImagesGallery::closeKeepingSize()
{
    // An empty or unreadable box leaves the setting as it was; otherwise the parsed size is turned
    // into the setting and rounded half to even, since the setting is a whole number.
    if (const std::optional<pages::GallerySize> size = pages::parseGallerySize(m_sizeText, m_host.numberLocale()))
        m_imageSizeTwips = platform::roundHalfToEven(pages::gallerySizeSetting(*size));
    close();
}

void ChosenImagesGallery::setOutputFile(const QString &text)
{
    if (text == m_outputFile)
        return;
    m_outputFile = text;
    emit changed();
}

void ChosenImagesGallery::setSizeText(const QString &text)
{
    // A non-empty text that does not parse becomes an empty string; an empty text stays empty.
    const QString kept =
        text.isEmpty() || pages::parseGallerySize(text, m_host.numberLocale()) ? text : QString();
    // The box is told even when the kept text is the old one: it shows what
    // was typed until then.
    m_sizeText = kept;
    emit changed();
}

void ChosenImagesGallery::setPageTitle(const QString &text)
{
    if (text == m_pageTitle)
        return;
    m_pageTitle = text;
    emit changed();
}

void ChosenImagesGallery::setCopyImages(bool on)
{
    if (on == m_copyImages)
        return;
    m_copyImages = on;
    emit changed();
}

void ChosenImagesGallery::chooseOutputFile()
{
    m_host.hoverPreview().hide();
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Choose path...");
    request.initDir = m_host.favoriteDirectory();
    request.defaultExt = QStringLiteral("htm");
    request.filter = QStringLiteral("HTML File (*.htm)|*.htm");
    const std::optional<QString> chosen = m_host.dialogs().saveFile(request);
    // A cancelled dialog or an empty name leaves the output file as it was.
    if (!chosen || chosen->isEmpty())
        return;
    // A link there is never written through: asked about the link, the user
    // would replace whatever it points at.
    if (const std::optional<QString> refusal = platform::linkRefusal(*chosen)) {
        m_host.dialogs().messageBox(*refusal, QString::fromLatin1(title), MessageIcon::Exclamation,
                                    MessageButtons::Ok);
        return;
    }
    const QFileInfo existing(*chosen);
    // Only Ok to the replace question takes the path; nothing is written here, the path is only
    // stored.
    if (existing.exists()
        && m_host.dialogs().messageBox(save::replaceQuestion(*chosen, existing.size(), m_host.numberLocale()),
                                       QString::fromLatin1(title), MessageIcon::Exclamation,
                                       MessageButtons::OkCancel)
               != MessageAnswer::Ok)
        return;
    setOutputFile(*chosen);
}

void ChosenImagesGallery::minimise()
{
    // A second call changes nothing; the chooser is told, and the window asked to change, only on
    // a real change of state.
    if (m_minimised)
        return;
    m_minimised = true;
    chooser.windowMinimised();
    emit windowStateRequested();
}

void ChosenImagesGallery::restore()
{
    if (!m_minimised)
        return;
    m_minimised = false;
    chooser.windowRestored();
    emit windowStateRequested();
}

void ChosenImagesGallery::resetOutputFile()
{
    setOutputFile(pages::defaultPagePath());
}

void ChosenImagesGallery::generate() { run(Action::Generate); }
void ChosenImagesGallery::generateAndOpen() { run(Action::GenerateAndOpen); }

void ChosenImagesGallery::run(Action action)
{
    // Nothing happens while a run is writing, when the window is closed, or when no picture is
    // chosen.
    if (m_running || !m_open || chooser.chosen().isEmpty())
        return;
    m_host.hoverPreview().hide();
    platform::Dialogs &dialogs = m_host.dialogs();
    const QString caption = QString::fromLatin1(title);
    const bool opening = action == Action::GenerateAndOpen;
    const auto warn = [&](const QString &text) {
        dialogs.messageBox(text, caption, MessageIcon::Exclamation, MessageButtons::Ok);
    };

    // Generate & Open resets a path that is no file without a word and
    // writes whatever ending the file has.
    const pages::OutputFileCheck check = pages::checkChosenGalleryOutput(m_outputFile);
    // For Generate, any check other than Valid resets the path to the default and warns with the
    // check's own text; for Generate & Open, only InvalidFile stops the run.
    if (check == pages::OutputFileCheck::InvalidFile || (!opening && check != pages::OutputFileCheck::Valid)) {
        resetOutputFile();
        if (!opening)
            warn(pages::outputFileWarning(check));
        return;
    }
    std::optional<pages::GallerySize> size = pages::parseGallerySize(m_sizeText, m_host.numberLocale());
    // An unreadable size puts 100 in the box and tells the window. Generate then stops with a
    // warning, while Generate & Open parses the 100 and goes on, so that run uses 100 pixels.
    if (!size) {
        m_sizeText = QStringLiteral("100");
        emit changed();
        if (!opening) {
            warn(QStringLiteral("Invalid image size!"));
            return;
        }
        size = pages::parseGallerySize(m_sizeText, m_host.numberLocale());
    }

    // The file is written at the path with the home folder expanded, while the messages show the
    // path as typed.
    const QString path = platform::expandHome(m_outputFile);
    MessageAnswer answer = MessageAnswer::Cancel;
    if (opening) {
        // Yes and No both go on; the answer is kept to choose, after the write, between the system
        // browser (Yes) and the program's own (No).
        answer = dialogs.messageBox(browserQuestion(), caption, MessageIcon::Information, MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::Cancel)
            return;
    } else {
        answer = dialogs.messageBox(
            QStringLiteral("Generation may take a while.\r\n"
                           "The Program will be minimized and then automaticaly return after the generation is "
                           "completed.\r\n\r\nFile to be generated is ")
                + m_outputFile + QStringLiteral(" with image largest part sized ") + m_sizeText
                + QStringLiteral(" pixels.\r\n\r\n"
                                 "Do you wish the Generated file's path to be available thru Clipboard (Ctrl+V)?"),
            caption, MessageIcon::Question, MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::Cancel)
            return;
        // The path is put on the clipboard before the write, so it is there even when the write
        // fails.
        if (answer == MessageAnswer::Yes)
            m_host.putTextOnClipboard(path);
    }

    pages::ChosenGallery gallery;
    gallery.size = *size;
    gallery.title = m_pageTitle;
    if (m_copyImages) {
        const std::optional<QString> folder = pages::copyFolderOf(m_outputFile);
        // Without a copy folder the run ends quietly, before any window is minimised.
        if (!folder)
            return;
        gallery.copyFolder = *folder;
        // A file of a picture's name that the gallery did not put there is
        // the user's: asked as the other replace questions are, No keeps it.
        gallery.mayReplace = [&](const QString &target) {
            return dialogs.messageBox(save::replaceQuestion(target, QFileInfo(target).size(), m_host.numberLocale()),
                                      caption, MessageIcon::Exclamation, MessageButtons::YesNo)
                   == MessageAnswer::Yes;
        };
    }
    const QStringList names = chooser.chosenNames();
    // Name i is paired with the chooser's folder i, in the order the pictures were chosen.
    for (int i = 0; i < names.size(); ++i)
        gallery.pictures << pages::ChosenPicture{chooser.chosenFolder(i), names[i]};

    chooser.rememberMainWindowState();
    minimise();
    progress::Progress &progress = m_host.progress();
    progress.open(int(gallery.pictures.size()));
    // Set and announced before the write, which runs within this call, so the window shows as busy
    // until it returns.
    m_running = true;
    emit changed();
    const WrittenGallery written = makeAndWrite(m_host, path, [&](const pages::GalleryProgress &report) {
        return pages::chosenGallery(gallery, m_host.codec(), report);
    });
    m_running = false;

    // On failure the progress closes and the window comes back, but the main window's state is
    // left as it is before the error is shown.
    if (!written.written) {
        progress.close();
        restore();
        emit changed();
        dialogs.messageBox(pageNotWrittenMessage(path, written.written.error), caption, MessageIcon::Critical,
                           MessageButtons::Ok);
        return;
    }
    // On success the main window is maximised before this window comes back and the progress
    // closes.
    m_host.setMainWindowState(image_list::WindowState::Maximized);
    restore();
    progress.close();
    emit changed();
    // The page opens last, in front of the windows that came back.
    if (opening) {
        if (answer == MessageAnswer::Yes)
            m_host.openInSystemBrowser(path);
        else
            m_host.openInOwnBrowser(path);
    }
    if (!opening)
        dialogs.messageBox(QStringLiteral("HTML file ") + m_outputFile + QStringLiteral(" successfuly generated."),
                           caption, MessageIcon::Information, MessageButtons::Ok);
    // The copy failures are reported last, after the success message or the opened page, one per
    // line after the folder name.
    if (const QString failed = failedCopies(written.entries); !failed.isEmpty())
        warn(QStringLiteral("These pictures could not be copied to ") + gallery.copyFolder + u':' + failed);
}

QString ChosenImagesGallery::sizeReaderCredit() { return QStringLiteral("Image sizes by:"); }

// The link's text is "Qt " followed by the version of the Qt library the program runs with.
QString ChosenImagesGallery::sizeReaderLink() { return QStringLiteral("Qt ") + QString::fromLatin1(qVersion()); }

void ChosenImagesGallery::showSizeReaderNote()
{
    m_host.dialogs().messageBox(
        QStringLiteral("The sizes of the pictures are read from their files' headers by the image readers of ")
            + sizeReaderLink() + QStringLiteral(" (QImageReader); no picture is decoded to size it."),
        sizeReaderLink(), MessageIcon::Information, MessageButtons::Ok);
}

} // namespace lumivex::galleries
