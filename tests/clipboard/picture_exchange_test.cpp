// Copy, paste, capture and print of the picture, with the clipboard, the
// window capture and the printer of the tests (and, where the effect is to be
// seen, the real clipboard and a printer writing a PDF file).
#include "app/main_window_fixture.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_printer.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QtEndian>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace lumivex;
using fakes::Question;
using menus::MenuItem;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

class PictureExchangeTest : public lumivex::testing::MainWindowFixture {
protected:
    /// A main window on a folder with a 30 × 20 picture and a 10 × 40 one,
    /// showing the first.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        writePicture("a wide.bmp", {30, 20}, QColor(200, 40, 40));
        writePicture("b tall.bmp", {10, 40}, QColor(20, 40, 240));
        logic->startUp(QString());
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        // Every test starts with the folder open and the 30 × 20 red picture selected, so the
        // title is normalTitle(0) and the list index is 0.
        logic->selectFile(0);
    }

    // Only message boxes, not input prompts, so the counts below leave out the capture's delay
    // inputs.
    QList<Question> messages() const { return dialogs.askedOf(Question::Kind::Message); }

    static QImage picture(QSize size, QColor colour)
    {
        // RGB32 with a single fill; clipboard pictures are converted to the same format before
        // they are compared with it.
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
};

TEST_F(PictureExchangeTest, CopyPutsTheWholePictureOnTheClipboard)
{
    logic->commands.run(MenuItem::Zoom200);
    logic->commands.run(MenuItem::CopyToClipboard);
    // Zoom 200 changes only the view: the clipboard gets the file's 30 × 20 pixels.
    EXPECT_EQ(clipboard.picture.convertToFormat(QImage::Format_RGB32), picture({30, 20}, QColor(200, 40, 40)));
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST_F(PictureExchangeTest, CopyWithoutAPictureSaysSoAndLeavesTheClipboard)
{
    // A fresh logic that never opened a folder, so there is nothing shown to copy.
    logic = makeLogic();
    logic->startUp(QString());
    clipboard.setText(QStringLiteral("kept"));
    logic->commands.run(MenuItem::CopyToClipboard);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, "No image available to copy.");
    EXPECT_EQ(messages()[0].title, "Copy...");
    EXPECT_EQ(messages()[0].icon, MessageIcon::Critical);
    // The failed copy leaves the text the clipboard already held.
    EXPECT_EQ(clipboard.held, "kept");
}

TEST_F(PictureExchangeTest, PasteShowsTheClipboardsPictureAt100PercentWithoutAFile)
{
    // Full screen and 300 % are set first, to show that a paste leaves full screen and resets the
    // zoom to 100 %.
    logic->commands.run(MenuItem::FullScreen);
    logic->commands.run(MenuItem::Zoom300);
    const QImage pasted = picture({50, 60}, QColor(0, 128, 0));
    clipboard.setImage(pasted);
    logic->commands.run(MenuItem::PasteFromClipboard);

    EXPECT_FALSE(logic->view.fullScreenOpen);
    EXPECT_EQ(logic->title, "Zorvan Lumivex \u00b7 Image from ClipBoard");
    // A pasted picture belongs to no file, so no list row stays selected.
    EXPECT_EQ(logic->fileList.listIndex(), -1);
    EXPECT_EQ(checkedOf(zoomItems), QList<MenuItem>{MenuItem::Zoom100});
    const view::ImageControl &image = logic->view.image;
    EXPECT_EQ(image.picture, pasted);
    EXPECT_TRUE(image.visible);
    // At 100 % each pixel is 15 twips, so 50 × 60 pixels become 750 × 900 twips.
    EXPECT_EQ(image.width, 50 * 15);
    EXPECT_EQ(image.height, 60 * 15);
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST_F(PictureExchangeTest, PasteWithNothingOnTheClipboardSaysSo)
{
    const QString before = logic->title;
    clipboard.setText(QStringLiteral("just text"));
    logic->commands.run(MenuItem::PasteFromClipboard);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, "No image available to paste.");
    EXPECT_EQ(messages()[0].title, "Paste...");
    EXPECT_EQ(logic->title, before);
    // Text without a picture is refused; the title and the selected row stay as they were.
    EXPECT_EQ(logic->fileList.listIndex(), 0);

    clipboard.setImage(picture({3, 3}, Qt::black));
    // ClearClipboard empties the picture and is counted once.
    logic->commands.run(MenuItem::ClearClipboard);
    EXPECT_TRUE(clipboard.picture.isNull());
    EXPECT_EQ(clipboard.clears, 1);
}

// The picture goes to the system's clipboard and comes back from it into
// another window.
TEST_F(PictureExchangeTest, APictureGoesRoundTheSystemClipboard)
{
    platform::QtClipboard system;
    app::Services viaSystem = services();
    const auto withSystemClipboard = [&] {
        // The fixture's services with the system clipboard swapped in, so a copy from one window
        // reaches a second, separate logic.
        return std::make_unique<app::MainWindowLogic>(app::Services{viaSystem.dialogs, viaSystem.codec, viaSystem.timers,
                                                                    viaSystem.random, viaSystem.shell, system,
                                                                    viaSystem.windowCapture, viaSystem.printer});
    };
    auto from = withSystemClipboard();
    from->startUp(QString());
    ASSERT_TRUE(from->openBar.openFolder(folder()));
    // File 1 is the 10 × 40 blue picture, which the second window must receive pixel for pixel.
    from->selectFile(1);
    from->commands.run(MenuItem::CopyToClipboard);

    auto to = withSystemClipboard();
    to->startUp(QString());
    to->commands.run(MenuItem::PasteFromClipboard);
    EXPECT_EQ(to->title, "Zorvan Lumivex \u00b7 Image from ClipBoard");
    EXPECT_EQ(to->view.image.picture.convertToFormat(QImage::Format_RGB32), picture({10, 40}, QColor(20, 40, 240)));
    EXPECT_TRUE(messages().isEmpty());
}

// A PNG of a few bytes whose header declares `size`, its checksum made
// right: what another program may offer on the clipboard.
QByteArray pngDeclaring(QSize size)
{
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "PNG");
    QByteArray png = buffer.data();
    // In a PNG, bytes 16 and 20 hold the header's width and height, big-endian; the pixel data
    // stays 4 × 4.
    qToBigEndian<quint32>(quint32(size.width()), png.data() + 16);
    qToBigEndian<quint32>(quint32(size.height()), png.data() + 20);
    quint32 crc = 0xFFFFFFFFu;
    // The PNG standard's CRC-32 covers the chunk type and data, bytes 12 to 28. It is recomputed
    // and stored complemented at byte 29, so the changed header still carries a matching checksum.
    for (const char byte : png.mid(12, 17)) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    qToBigEndian<quint32>(~crc, png.data() + 29);
    return png;
}

// A picture on the clipboard beyond the loader's pixel limit is refused in
// the loader's words before anything is allocated for its pixels; one within
// it pastes as ever.
TEST_F(PictureExchangeTest, APastedPictureBeyondThePixelLimitIsRefusedInTheLoadersWords)
{
    platform::QtClipboard system;
    app::Services viaSystem = services();
    // The logic is rebuilt on the system clipboard so that raw PNG bytes offered as MIME data
    // reach the paste.
    logic = std::make_unique<app::MainWindowLogic>(app::Services{viaSystem.dialogs, viaSystem.codec, viaSystem.timers,
                                                                 viaSystem.random, viaSystem.shell, system,
                                                                 viaSystem.windowCapture, viaSystem.printer});
    logic->startUp(QString());
    ASSERT_TRUE(logic->openBar.openFolder(folder()));
    logic->selectFile(0);
    const QString shownTitle = logic->title;

    auto *offered = new QMimeData;
    offered->setData(QStringLiteral("image/png"), pngDeclaring({11000, 11000}));
    // QClipboard takes ownership of the MIME data, so each round allocates a new object and does
    // not delete it.
    QGuiApplication::clipboard()->setMimeData(offered);
    // The Ok is queued for the single refusal message expected.
    dialogs.answerMessage(MessageAnswer::Ok);
    logic->commands.run(MenuItem::PasteFromClipboard);
    ASSERT_EQ(messages().size(), 1);
    // 11000 × 11000 is 121 million pixels, refused with the declared size named; the 2000 × 1500
    // header below, 3 million pixels, passes the measurement.
    EXPECT_EQ(messages()[0].text, QStringLiteral("The picture is too large to show (11000 \u00d7 11000 pixels)."));
    EXPECT_EQ(messages()[0].title, "Paste...");
    EXPECT_EQ(messages()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(logic->title, shownTitle) << "the picture shown stays";
    // The refused paste leaves the 30 × 20 file picture in place.
    EXPECT_EQ(logic->view.image.picture.size(), QSize(30, 20));

    // A size within the limit is decoded after it is measured: these few
    // bytes give no picture, and that is all that is said.
    offered = new QMimeData;
    offered->setData(QStringLiteral("image/png"), pngDeclaring({2000, 1500}));
    QGuiApplication::clipboard()->setMimeData(offered);
    dialogs.answerMessage(MessageAnswer::Ok);
    logic->commands.run(MenuItem::PasteFromClipboard);
    ASSERT_EQ(messages().size(), 2);
    // The few bytes behind the 2000 × 1500 header decode to no picture, so the ordinary no-image
    // message follows.
    EXPECT_EQ(messages()[1].text, "No image available to paste.");

    // Another program's PNG of a sound size is pasted.
    QImage green(12, 9, QImage::Format_RGB32);
    green.fill(QColor(0, 200, 0));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    green.save(&buffer, "PNG");
    offered = new QMimeData;
    offered->setData(QStringLiteral("image/png"), buffer.data());
    QGuiApplication::clipboard()->setMimeData(offered);
    // No answer is queued: a successful paste asks nothing, and the message count stays at 2.
    logic->commands.run(MenuItem::PasteFromClipboard);
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(logic->title, "Zorvan Lumivex \u00b7 Image from ClipBoard");
    EXPECT_EQ(logic->view.image.picture.convertToFormat(QImage::Format_RGB32), green);
}

TEST(CaptureQuestion, OneSecondOrSeveral)
{
    const QString rest = QStringLiteral(" to select the Window to capture.\r\n\r\n"
                                        "Do you wish to continue? (No to change, Cancel to close dialog)");
    // Only a delay of exactly 1 takes the singular; 0 reads seconds.
    EXPECT_EQ(clipboard::captureQuestion(1), "You have 1 second" + rest);
    EXPECT_EQ(clipboard::captureQuestion(0), "You have 0 seconds" + rest);
    EXPECT_EQ(clipboard::captureQuestion(5), "You have 5 seconds" + rest);
}

TEST_F(PictureExchangeTest, CaptureWaitsOnATimerThenShowsTheActiveWindow)
{
    // A delay of 1 sets the number shown in each question and the input's default answer.
    logic->pictureExchange.captureDelay = 1;
    windowCapture.answer.picture = picture({80, 50}, QColor(1, 2, 3));
    QSignalSpy activations(&logic->pictureExchange, &clipboard::PictureExchange::mainWindowActivationRequested);
    dialogs.answerMessage(MessageAnswer::No);
    dialogs.answerInput(QStringLiteral("0"));     // not a delay: from the start
    dialogs.answerMessage(MessageAnswer::No);
    dialogs.answerInput(QStringLiteral("soon"));  // neither
    dialogs.answerMessage(MessageAnswer::No);
    dialogs.answerInput(QString());               // Cancel: the question again
    dialogs.answerMessage(MessageAnswer::No);
    dialogs.answerInput(QStringLiteral("2.6"));   // 3 seconds, and on at once
    // The queued answers are used in turn. Each No asks for a new delay. 0 and soon are rejected
    // and the question comes again, and an empty input (Cancel) also returns to it. 2.6 is taken
    // as 3 and starts the countdown without asking again: eight dialogs in all.
    logic->commands.run(MenuItem::CaptureActiveWindow);

    QList<Question> asked = dialogs.asked;
    ASSERT_EQ(asked.size(), 8);
    for (int i : {0, 2, 4, 6}) {
        EXPECT_EQ(asked[i].text, clipboard::captureQuestion(1));
        EXPECT_EQ(asked[i].title, "Capture Window...");
        EXPECT_EQ(asked[i].icon, MessageIcon::Information);
        EXPECT_EQ(asked[i].buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(asked[i + 1].kind, Question::Kind::Input);
        EXPECT_EQ(asked[i + 1].text, "Input time in seconds.");
        EXPECT_EQ(asked[i + 1].title, "Capture Active Window...");
        // The rejected inputs leave the delay at 1, so all four question and input pairs match the
        // same text.
        EXPECT_EQ(asked[i + 1].defaultAnswer, "1");
    }
    EXPECT_EQ(logic->pictureExchange.captureDelay, 3);

    // Nothing is taken before the timer's end.
    fakes::FakeTimer &countdown = timer(logic->pictureExchange.captureTimer());
    EXPECT_TRUE(countdown.isActive());
    // The countdown runs in milliseconds: 3 seconds is 3000.
    EXPECT_EQ(countdown.interval(), 3000);
    EXPECT_EQ(windowCapture.captures, 0);
    EXPECT_EQ(logic->title, normalTitle(0));

    // A zoom of 50 % chosen during the wait is overridden: the captured picture is shown at 100 %.
    logic->commands.run(MenuItem::Zoom50);
    countdown.fire();
    EXPECT_FALSE(countdown.isActive());
    EXPECT_EQ(windowCapture.captures, 1);
    // A successful capture beeps once.
    EXPECT_EQ(shell.beeps, 1);
    EXPECT_EQ(logic->title, "Zorvan Lumivex \u00b7 Image of Active Window");
    EXPECT_EQ(logic->fileList.listIndex(), -1);
    EXPECT_EQ(checkedOf(zoomItems), QList<MenuItem>{MenuItem::Zoom100});
    const view::ImageControl &image = logic->view.image;
    EXPECT_EQ(image.picture, windowCapture.answer.picture);
    EXPECT_TRUE(image.visible);
    // Centred right of the open bar.
    const view::ImageView &view = logic->view;
    // The capture is centred between T and H − 685 vertically and between 2055 and W horizontally;
    // for 80 × 50 pixels the offsets are half of 1200 and 750 twips.
    EXPECT_DOUBLE_EQ(image.top, (view.H - 685 + view.T) / 2 - 50 * 15 / 2.0);
    EXPECT_DOUBLE_EQ(image.left, (view.W - 2055) / 2 - 80 * 15 / 2.0 + 2055);
    // The main window is asked to come forward once the capture is done.
    EXPECT_EQ(activations.size(), 1);
}

TEST_F(PictureExchangeTest, CaptureCancelledOrRefusedByTheDesktop)
{
    QSignalSpy activations(&logic->pictureExchange, &clipboard::PictureExchange::mainWindowActivationRequested);
    dialogs.answerMessage(MessageAnswer::Cancel);
    logic->commands.run(MenuItem::CaptureActiveWindow);
    EXPECT_FALSE(logic->pictureExchange.captureTimer().isActive());
    // Cancel starts no timer but still asks for the main window to be brought forward.
    EXPECT_EQ(activations.size(), 1);

    // An empty picture paired with text makes the capture fail, and that text becomes the message.
    windowCapture.answer = {QImage(), QStringLiteral("This desktop does not let a program capture other windows.")};
    dialogs.answerMessage(MessageAnswer::Yes);
    logic->commands.run(MenuItem::CaptureActiveWindow);
    // No delay still lets the question leave the screen first.
    EXPECT_EQ(logic->pictureExchange.captureTimer().interval(), 300);
    timer(logic->pictureExchange.captureTimer()).fire();
    const QList<Question> said = messages();
    // Three messages: the two capture questions, then the refusal. Nothing about the shown file
    // changes, and no beep sounds.
    ASSERT_EQ(said.size(), 3);
    EXPECT_EQ(said[2].text, "This desktop does not let a program capture other windows.");
    EXPECT_EQ(said[2].title, "Capture Window...");
    EXPECT_EQ(said[2].icon, MessageIcon::Critical);
    EXPECT_EQ(shell.beeps, 0);
    EXPECT_EQ(logic->title, normalTitle(0));
    EXPECT_EQ(logic->fileList.listIndex(), 0);
    EXPECT_TRUE(logic->view.image.visible);
}

TEST_F(PictureExchangeTest, PrintTurnsThePageByThePicturesShape)
{
    // Orientation follows the picture's shape: the 30 × 20 picture prints landscape and the 10 ×
    // 40 one portrait, each at 15 twips per pixel whatever the zoom.
    const struct {
        int shown;
        QPageLayout::Orientation orientation;
        QSizeF size;
    } rows[] = {{0, QPageLayout::Landscape, {30 * 15, 20 * 15}}, {1, QPageLayout::Portrait, {10 * 15, 40 * 15}}};
    for (const auto &row : rows) {
        logic->selectFile(row.shown);
        logic->commands.run(MenuItem::Zoom200);
        printer.pages.clear();
        dialogs.asked.clear();
        // One Ok is queued for the print question in each round.
        dialogs.answerMessage(MessageAnswer::Ok);
        logic->commands.run(MenuItem::Print);
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages()[0].text, "Press OK to PRINT.");
        EXPECT_EQ(messages()[0].title, "Print Image...");
        EXPECT_EQ(messages()[0].buttons, MessageButtons::OkCancel);
        ASSERT_EQ(printer.pages.size(), 1);
        EXPECT_EQ(printer.pages[0].orientation, row.orientation);
        // At its own size, whatever the zoom.
        EXPECT_EQ(printer.pages[0].sizeTwips, row.size);
        EXPECT_EQ(printer.pages[0].picture.size(), row.size.toSize() / 15);
    }
    // The printer set-up runs once for each print.
    EXPECT_EQ(printer.setUps, 2);

    // A cancelled set-up goes on; the question's Cancel stops.
    printer.setUpAccepted = false;
    printer.pages.clear();
    dialogs.answerMessage(MessageAnswer::Cancel);
    logic->commands.run(MenuItem::Print);
    // A declined set-up does not end the print here; the queued Cancel at the question does, so no
    // page comes out.
    EXPECT_EQ(printer.setUps, 3);
    EXPECT_TRUE(printer.pages.isEmpty());
}

TEST_F(PictureExchangeTest, CancelInTheSetUpEndsThePrintWhenThereIsNothingToPrintTo)
{
    // Before: a printer to print to or none; the set-up's answer; what the
    // print then asks.
    const struct {
        bool destination;
        bool setUpAccepted;
        QStringList asked;
        int pages;
    } rows[] = {
        {false, false, {}, 0},
        {false, true, {QStringLiteral("Press OK to PRINT.")}, 1},
        // The printer chosen before stays, and the question comes.
        {true, false, {QStringLiteral("Press OK to PRINT.")}, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(::testing::Message() << "destination " << row.destination << ", set-up accepted "
                                          << row.setUpAccepted);
        printer.destination = row.destination;
        printer.setUpAccepted = row.setUpAccepted;
        printer.pages.clear();
        dialogs.asked.clear();
        // An Ok is queued only when a question is expected, so a row with no question leaves no
        // answer behind for the next.
        if (!row.asked.isEmpty())
            dialogs.answerMessage(MessageAnswer::Ok);
        logic->commands.run(MenuItem::Print);
        QStringList asked;
        for (const Question &question : messages())
            asked.append(question.text);
        EXPECT_EQ(asked, row.asked);
        EXPECT_EQ(printer.pages.size(), row.pages);
    }
}

TEST_F(PictureExchangeTest, APrinterWithoutAPrinterOrAFileNameHasNothingToPrintTo)
{
    platform::QtPrinter pdf;
    pdf.printer().setOutputFormat(QPrinter::PdfFormat);
    pdf.printer().setOutputFileName(QString());
    // PDF output without a file name has nowhere to go; giving it a file name is enough.
    EXPECT_FALSE(pdf.hasDestination());
    pdf.printer().setOutputFileName(programFolder.filePath(QStringLiteral("page.pdf")));
    EXPECT_TRUE(pdf.hasDestination());
}

TEST_F(PictureExchangeTest, PrintWithoutAPictureSaysSo)
{
    // A fresh logic with no picture shown.
    logic = makeLogic();
    logic->startUp(QString());
    dialogs.answerMessage(MessageAnswer::Ok);
    logic->commands.run(MenuItem::Print);
    // The queued Ok answers the first message; the no-image message is the second.
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[1].text, "No image available to print.");
    EXPECT_EQ(messages()[1].title, "Print Image...");
    EXPECT_EQ(messages()[1].icon, MessageIcon::Critical);
    EXPECT_TRUE(printer.pages.isEmpty());
}

/// The width and height of each page of a PDF file, from its MediaBox.
QList<QSizeF> pageSizes(const QByteArray &pdf)
{
    QList<QSizeF> sizes;
    // Captures the four MediaBox numbers; the width is the third minus the first and the height
    // the fourth minus the second.
    static const QRegularExpression box(
        QStringLiteral(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])"));
    // Latin-1 maps each byte to one character, so binary streams in the PDF cannot shift the match
    // positions.
    for (auto match = box.globalMatch(QString::fromLatin1(pdf)); match.hasNext();) {
        const auto m = match.next();
        sizes.append(QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(),
                            m.captured(4).toDouble() - m.captured(2).toDouble()));
    }
    return sizes;
}

TEST_F(PictureExchangeTest, PrintingToAPdfFileTurnsItsPage)
{
    platform::QtPrinter pdf;
    pdf.printer().setOutputFormat(QPrinter::PdfFormat);
    pdf.printer().setPageSize(QPageSize(QPageSize::A4));
    // With printTo set, the tests' printer hands its output to the PDF printer, so the written
    // file can be measured.
    printer.printTo = &pdf;
    for (const int shown : {0, 1}) {
        SCOPED_TRACE(shown);
        const QString file = programFolder.filePath(QStringLiteral("page %1.pdf").arg(shown));
        pdf.printer().setOutputFileName(file);
        logic->selectFile(shown);
        dialogs.answerMessage(MessageAnswer::Ok);
        logic->commands.run(MenuItem::Print);
        const QList<QSizeF> pages = pageSizes(fileBytes(file));
        ASSERT_EQ(pages.size(), 1) << fileBytes(file).left(2000).toStdString();
        // A4 is 595 × 842 points.
        const QSizeF expected = shown == 0 ? QSizeF(842, 595) : QSizeF(595, 842);
        EXPECT_NEAR(pages[0].width(), expected.width(), 1);
        EXPECT_NEAR(pages[0].height(), expected.height(), 1);
        // The picture itself, its pixels as they are.
        const QSize pixels = shown == 0 ? QSize(30, 20) : QSize(10, 40);
        const QByteArray bytes = fileBytes(file);
        // An image of 30 × 20 or 10 × 40 in the file shows that the pixels were embedded unscaled.
        EXPECT_TRUE(bytes.contains("/Width " + QByteArray::number(pixels.width())) &&
                    bytes.contains("/Height " + QByteArray::number(pixels.height())));
    }
    // One print question per file, two in all.
    EXPECT_EQ(messages().size(), 2);
}

} // namespace
