#include "picture_exchange.h"

#include "platform/dialogs.h"
#include "platform/numbers.h"

namespace lumivex::clipboard {

using menus::MenuItem;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

using platform::crlf;
const QString captureTitle = QStringLiteral("Capture Window...");
const QString printTitle = QStringLiteral("Print Image...");

// The image area's allowances (twips): the window's size less these is its
// right and bottom edge; with the open bar shown the area starts right of it.
constexpr double widthAllowance = 130;
constexpr double heightAllowance = 685;
constexpr double openBarWidth = 2055;
// The shortest wait, milliseconds: the question just closed must be gone
// from the screen before it is grabbed.
constexpr int shortestWaitMs = 300;

} // namespace

QString captureQuestion(qint64 delaySeconds)
{
    return QStringLiteral("You have ") + QString::number(delaySeconds) +
           (delaySeconds == 1 ? QStringLiteral(" second") : QStringLiteral(" seconds")) +
           QStringLiteral(" to select the Window to capture.") + crlf + crlf +
           QStringLiteral("Do you wish to continue? (No to change, Cancel to close dialog)");
}

PictureExchange::PictureExchange(PictureExchangeHost &host, QObject *parent)
    : QObject(parent), m_host(host), m_view(host.view()), m_captureTimer(host.makeTimer())
{
    m_captureTimer->onTimeout = [this] { captureNow(); };
}

// ---------------------------------------------------------------- clipboard

void PictureExchange::copy()
{
    // Without a picture the clipboard keeps what it holds.
    if (m_view.image.picture.isNull()) {
        m_host.dialogs().messageBox(QStringLiteral("No image available to copy."), QStringLiteral("Copy..."),
                                    MessageIcon::Critical, MessageButtons::Ok);
        return;
    }
    m_view.ensureFullPicture();
    m_host.clipboard().setImage(m_view.image.picture);
}

void PictureExchange::paste()
{
    m_host.closeFullScreen();
    const platform::DecodedPicture pasted = m_host.clipboard().image();
    if (!pasted.ok()) {
        // A picture too large for the loader is refused with its words.
        m_host.dialogs().messageBox(pasted.error.isEmpty() ? QStringLiteral("No image available to paste.") : pasted.error,
                                    QStringLiteral("Paste..."), MessageIcon::Critical, MessageButtons::Ok);
        m_host.giveFileListFocus();
        return;
    }
    showPictureWithoutFile(pasted.image, pastedPictureTitle);
    m_host.recentreImage();
}

void PictureExchange::clear()
{
    m_host.clipboard().clear();
}

void PictureExchange::showPictureWithoutFile(const QImage &picture, const QString &title)
{
    m_view.imageMoved = false;
    m_view.image.visible = false;
    m_view.image.setStretch(false);
    m_view.image.setPicture(picture);
    m_host.setTitle(title);
    m_host.deselectFileList();
    m_host.commands().run(MenuItem::Zoom100);
    m_view.imageMoved = false;
}

// ---------------------------------------------------------------- capture

void PictureExchange::captureActiveWindow()
{
    for (;;) {
        m_host.closeFullScreen();
        MessageAnswer answer = MessageAnswer::No;
        while (answer == MessageAnswer::No) {
            answer = m_host.dialogs().messageBox(captureQuestion(captureDelay), captureTitle,
                                                 MessageIcon::Information, MessageButtons::YesNoCancel);
            if (answer != MessageAnswer::No)
                break;
            const QString typed = m_host.dialogs().inputBox(QStringLiteral("Input time in seconds."),
                                                            QStringLiteral("Capture Active Window..."),
                                                            QString::number(captureDelay));
            if (typed.isEmpty())
                continue; // the question again
            const std::optional<double> seconds = platform::parseNumber(typed, m_host.numberLocale());
            const qint64 whole = seconds ? platform::roundHalfToEven(*seconds) : 0;
            if (!seconds || *seconds < 1 || whole > longestDelay)
                break; // the command again, from the start
            captureDelay = whole;
            answer = MessageAnswer::Yes;
        }
        if (answer == MessageAnswer::Cancel) {
            emit mainWindowActivationRequested();
            return;
        }
        if (answer == MessageAnswer::Yes)
            break;
    }
    // The wait runs on a timer: the windows go on drawing and answering while
    // the user brings the window to capture to the front.
    m_view.image.visible = true;
    m_view.changed();
    m_captureTimer->start(qMax(shortestWaitMs, int(qBound<qint64>(0, captureDelay, longestDelay)) * 1000));
}

void PictureExchange::captureNow()
{
    m_captureTimer->stop();
    m_view.imageMoved = false;
    m_view.image.visible = false;
    m_view.image.setStretch(false);
    const platform::WindowPicture captured = m_host.windowCapture().captureActiveWindow();
    if (captured.ok()) {
        showPictureWithoutFile(captured.picture, capturedWindowTitle);
        m_host.shell().beep();
    } else {
        m_host.dialogs().messageBox(captured.error, captureTitle, MessageIcon::Critical, MessageButtons::Ok);
    }
    if (m_view.fullScreenOpen) {
        m_view.fullScreenImage.takePictureOf(m_view.image);
        m_view.placeFullScreenImage();
        m_view.fullScreenImage.visible = true;
    }
    centrePicture();
    m_view.image.visible = true;
    m_view.image.enabled = true;
    m_view.changed();
    m_host.giveFileListFocus();
    emit mainWindowActivationRequested();
}

void PictureExchange::centrePicture()
{
    view::ImageControl &image = m_view.image;
    image.top = (m_view.H - heightAllowance + m_view.T) / 2 - image.height / 2;
    if (m_view.openBarShown())
        image.left = (m_view.W - openBarWidth) / 2 - image.width / 2 + openBarWidth;
    else
        image.left = (m_view.W - widthAllowance) / 2 - image.width / 2;
}

// ---------------------------------------------------------------- printing

void PictureExchange::print()
{
    m_host.closeFullScreen();
    // Cancelling the set-up keeps the printer chosen before, and the print
    // goes on to the question below; with no printer chosen before (nor one
    // of the system's) there is nothing to print to, and the command ends.
    if (!m_host.printer().setUp() && !m_host.printer().hasDestination())
        return;
    if (m_host.dialogs().messageBox(QStringLiteral("Press OK to PRINT."), printTitle, MessageIcon::Information,
                                    MessageButtons::OkCancel) != MessageAnswer::Ok)
        return;
    const view::ImageControl &image = m_view.image;
    if (image.picture.isNull() || image.ownWidth <= 0 || image.ownHeight <= 0) {
        m_host.dialogs().messageBox(QStringLiteral("No image available to print."), printTitle,
                                    MessageIcon::Critical, MessageButtons::Ok);
        return;
    }
    m_view.ensureFullPicture();
    const QPageLayout::Orientation orientation =
        image.ownHeight < image.ownWidth ? QPageLayout::Landscape : QPageLayout::Portrait;
    QString error;
    if (!m_host.printer().printPicture(image.picture, QSizeF(image.ownWidth, image.ownHeight), orientation, error))
        m_host.dialogs().messageBox(QStringLiteral("The picture could not be printed.") + crlf + crlf + error,
                                    printTitle, MessageIcon::Critical, MessageButtons::Ok);
}

} // namespace lumivex::clipboard
