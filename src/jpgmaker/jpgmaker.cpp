/*
 * Keeps the JPG Maker window's state without widgets: the output folder, suffix and compression,
 * the open, minimised and running flags, and a ChoosePathButton that exists only while the window
 * is open. open() resets that state from the host, close() drops it, and every change emits
 * changed() so that a view can redraw. make() checks the folder and asks first, then minimises and
 * converts the chosen entries one at a time through a JpegBatch while the progress window counts
 * them. A close asked for during a run is held in m_closeAfterRun and carried out once the loop
 * ends.
 */
#include "jpgmaker.h"

#include "jpeg_batch.h"

#include "browse/folder_picker.h"
#include "platform/numbers.h"
#include "save/jpg_maker.h"

namespace lumivex::jpgmaker {

using platform::MessageButtons;
using platform::MessageIcon;

JpgMaker::JpgMaker(JpgMakerHost &host, QObject *parent) : QObject(parent), chooser(host), m_host(host)
{
    // A folder that the chooser reports becomes the output folder, going through the same equality
    // check as typing.
    connect(&chooser, &image_list::ImageListChooser::outputFolderChosen, this, &JpgMaker::setOutputFolder);
    connect(&chooser, &image_list::ImageListChooser::changed, this, &JpgMaker::changed);
}

JpgMaker::~JpgMaker() = default;

QString JpgMaker::compressionCaption() const
{
    // A compression of 75 gives "Compression: 75%".
    return QStringLiteral("Compression: ") + QString::number(m_compression) + u'%';
}

QString JpgMaker::chooseCaption() const
{
    // Before open() creates the button, and after close() resets it, the resting caption is shown.
    return m_chooseButton ? m_chooseButton->caption()
                          : QString::fromLatin1(choose_path::ChoosePathButton::restingCaption);
}

void JpgMaker::open()
{
    if (m_host.fullScreenShows())
        m_host.closeFullScreen();
    // Only a closed window is reset; opening an open one keeps its folder, suffix, compression and
    // list, and just shows it again.
    if (!m_open) {
        m_open = true;
        m_minimised = false;
        m_outputFolder = m_host.favoriteDirectory();
        m_suffix.clear();
        m_compression = 0;
        // Each opening gets a fresh button with its own host timer, and every caption change of
        // that button redraws the window.
        m_chooseButton = std::make_unique<choose_path::ChoosePathButton>(m_host.makeTimer());
        m_chooseButton->onCaptionChanged = [this] { emit changed(); };
        chooser.load();
        emit changed();
    }
    m_host.showJpgMakerWindow();
}

bool JpgMaker::close()
{
    // The close is refused during a run. The flag makes make() close the window after its loop,
    // and the batch, if one is set, is told to cancel.
    if (m_running) {
        m_closeAfterRun = true;
        if (m_batch)
            m_batch->cancel();
        return false;
    }
    // A second close returns true and emits nothing.
    if (!m_open)
        return true;
    m_open = false;
    m_chooseButton.reset();
    chooser.close();
    emit changed();
    return true;
}

void JpgMaker::setOutputFolder(const QString &text)
{
    // A signal is emitted only on a real change.
    if (text == m_outputFolder)
        return;
    m_outputFolder = text;
    emit changed();
}

void JpgMaker::setSuffix(const QString &text)
{
    if (text == m_suffix)
        return;
    m_suffix = text;
    emit changed();
}

void JpgMaker::setCompression(int value)
{
    // 130 becomes 100 and -5 becomes 0; changed() is emitted even when the value stays the same.
    m_compression = std::clamp(value, 0, 100);
    emit changed();
}

void JpgMaker::chooseOutputFolder()
{
    const QString folder =
        browse::PickFolder(m_host.dialogs(), QStringLiteral("Select Folder..."), m_host.favoriteDirectory());
    // An empty result means the picker was cancelled, which leaves the folder as it was.
    if (!folder.isEmpty())
        setOutputFolder(platform::withFinalSlash(folder));
}

void JpgMaker::minimise()
{
    // The guard makes repeated calls do nothing, so the window following the state, and then
    // reporting it back, does not emit again.
    if (m_minimised)
        return;
    m_minimised = true;
    chooser.windowMinimised();
    emit windowStateRequested();
}

void JpgMaker::restore()
{
    if (!m_minimised)
        return;
    m_minimised = false;
    chooser.windowRestored();
    emit windowStateRequested();
}

void JpgMaker::make()
{
    // Make during a run or on a closed window does nothing.
    if (m_running || !m_open)
        return;
    platform::Dialogs &dialogs = m_host.dialogs();
    const QString caption = QString::fromLatin1(title);
    if (const std::optional<QString> error = save::outputFolderError(m_outputFolder)) {
        dialogs.messageBox(*error, caption, MessageIcon::Critical, MessageButtons::Ok);
        return;
    }
    if (dialogs.messageBox(QString::fromLatin1(save::makeQuestion), caption, MessageIcon::Exclamation,
                           MessageButtons::YesNo)
        != platform::MessageAnswer::Yes)
        return;

    // The list is taken before the window is minimised and the run starts.
    const QStringList entries = chooser.chosen();
    chooser.rememberMainWindowState();
    minimise();
    progress::Progress &progress = m_host.progress();
    progress.open(int(entries.size()));
    m_running = true;
    emit changed();
    const auto show = [&dialogs](const save::TitledReport &message) {
        dialogs.messageBox(message.report.text, message.title, message.report.icon, MessageButtons::Ok);
    };
    {
        // m_batch points at this local batch only inside this block and is cleared before the
        // batch is destroyed, so close() never cancels a batch that is gone.
        JpegBatch batch(m_host.codec(), entries, m_outputFolder, m_suffix, m_compression, m_host.conversionThreads());
        m_batch = &batch;
        for (int i = 0; i < entries.size() && !m_closeAfterRun; ++i) {
            // take() waits for entry i and meanwhile lets the windows redraw through the host.
            const save::Conversion conversion = batch.take(i, [this] { m_host.keepWindowsDrawn(); });
            const std::optional<save::TitledReport> report = save::conversionReport(conversion, entries[i]);
            // The encoder's own messages come while the entry converts, the
            // failure of the entry after the bar has moved.
            const bool failed = conversion.outcome == save::Conversion::Outcome::Failed;
            if (report && !failed)
                show(*report);
            // With 3 entries the bar reads 1, 2 and 3.
            progress.setValue(i + 1);
            if (report && failed)
                show(*report);
        }
        m_batch = nullptr;
    }
    progress.close();
    m_running = false;
    if (m_closeAfterRun) {
        // The window was closed during the run: it goes now, without a report.
        m_closeAfterRun = false;
        // m_running is already false here, so this close() succeeds; the window itself closes on
        // closeRequested.
        close();
        emit closeRequested();
        return;
    }
    // The main window is maximised and this window restored before the final message appears.
    m_host.setMainWindowState(image_list::WindowState::Maximized);
    restore();
    emit changed();
    dialogs.messageBox(QString::fromLatin1(save::madeMessage), caption, MessageIcon::Information, MessageButtons::Ok);
}

} // namespace lumivex::jpgmaker
