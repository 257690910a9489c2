// The folder gallery, the chosen-images gallery and the picture-on-background
// page on their own, against a scripted host: real pictures and pages in
// temporary folders (the program folder one of them), the questions answered
// by fake dialogs, the browsers, the clipboard, the main window's states and
// the progress window recorded.
#include "galleries/galleries.h"

#include "fakes/fake_dialogs.h"
#include "fakes/fake_services.h"
#include "fakes/qt_printers.h"
#include "fakes/scripted_chooser_host.h"
#include "pages/gallery_page.h"
#include "pages/page_file.h"
#include "platform/qt/qt_picture_codec.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumivex;
using fakes::Question;
using image_list::WindowState;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// Stands in for the galleries' host. Calls are answered with fixed values or the real picture
// codec, and each outward effect (browser opens, clipboard text, progress lines, chosen-window
// shows) is appended to a public list that the tests read afterwards. The questions, the main
// window's states and the folders are members of the scripted chooser base.
class ScriptedHost final : public fakes::ScriptedChooserHost<galleries::GalleriesHost> {
public:
    ScriptedHost()
    {
        // Every picture the tests create has one of these extensions. The folder gallery's
        // non-picture is named c.jpg so that it matches too.
        pattern = QStringLiteral("*.bmp;*.gif;*.jpg;*.jpeg");
        // Lines are kept only while the progress window is open and shows text. The list therefore
        // holds the paths announced during runs, in order; the folder gallery test expects all
        // three, the non-picture included.
        QObject::connect(&progressWindow, &progress::Progress::changed, [this] {
            if (progressWindow.isOpen() && !progressWindow.line().isEmpty())
                progressLines << progressWindow.line();
        });
        // The maximum is read at the moment of opening, so it still holds the count a run
        // announced after the window closes. It stays -1 when no run opened the window, which the
        // cancel cases check.
        QObject::connect(&progressWindow, &progress::Progress::openChanged, [this] {
            if (progressWindow.isOpen())
                progressMaximum = progressWindow.maximum();
        });
    }

    // The file list's names in its order. The folder gallery takes its pictures from these, not
    // from a folder listing.
    QStringList names;
    // A real codec, so the sizes written into the pages come from the pictures written to disk.
    platform::QtPictureCodec pictures;
    progress::Progress progressWindow;
    int progressMaximum = -1;
    QStringList progressLines;
    // Starts false; a test sets it to true to see that a run leaves full screen through
    // closeFullScreen.
    bool fullScreen = false;
    // The C locale keeps number text independent of the machine's settings, for example the 112.5
    // expected at size 150.
    QLocale locale = QLocale::c();
    pages::ShownPicture shown;
    pages::PageBackground background;
    // Each list gains one entry per call, in call order, so an equality check also fixes how many
    // times each browser or the clipboard was used.
    QStringList systemBrowser, ownBrowser, clipboard;
    // What the program folder's page held when the own browser was shown.
    QList<bool> pageExistedWhenBrowserShown;
    // What the own browser was told, in order.
    QStringList ownBrowserSteps;
    // Counts calls only; after the fixture's single open() it is 1.
    int chosenWindowShown = 0;

    platform::PictureCodec &codec() override { return pictures; }
    // Each timer asked for is a new fake, owned by the caller through the returned pointer.
    std::unique_ptr<platform::Timer> makeTimer() override { return std::make_unique<fakes::FakeTimer>(); }
    progress::Progress &progress() override { return progressWindow; }
    bool fullScreenShows() const override { return fullScreen; }
    // Clearing the flag is the only effect, so a test that starts in full screen can see that the
    // run asked to leave it.
    void closeFullScreen() override { fullScreen = false; }
    const QLocale &numberLocale() const override { return locale; }
    void keepWindowsDrawn() override {}
    QStringList fileListNames() const override { return names; }
    pages::ShownPicture shownPicture() const override { return shown; }
    pages::PageBackground pageBackground() const override { return background; }
    // Always reports success, so a run that chooses the default browser goes on to its end.
    bool openInSystemBrowser(const QString &path) override
    {
        systemBrowser << path;
        return true;
    }
    void showOwnBrowserGenerating() override
    {
        // Records whether the page file already exists when the own browser shows "generating".
        // The background test expects false: the page is written only after this call.
        pageExistedWhenBrowserShown << QFile::exists(pages::defaultPagePath());
        ownBrowserSteps << QStringLiteral("generating");
    }
    void ownBrowserGeneratingFailed() override
    {
        // Captures how many messages had been asked by then. "failed after 1 message(s)" shows
        // that the failure step follows the error message, not the other way round.
        ownBrowserSteps << QStringLiteral("failed after %1 message(s)").arg(questions.asked.size());
    }
    void openInOwnBrowser(const QString &path) override
    {
        ownBrowser << path;
        // Snapshots taken at the moment of opening. The generate-and-open test expects Maximized
        // and a closed progress window here, so the browser opens after the windows come back.
        stateWhenOwnBrowserShown << mainState;
        progressOpenWhenOwnBrowserShown << progressWindow.isOpen();
    }
    // The main window's state and the progress window's when the own browser
    // was shown: it opens in front of the windows that come back.
    QList<WindowState> stateWhenOwnBrowserShown;
    QList<bool> progressOpenWhenOwnBrowserShown;
    void putTextOnClipboard(const QString &text) override { clipboard << text; }
    void showChosenImagesWindow() override { ++chosenWindowShown; }
};

// Reads a whole file. A missing or unreadable file gives an empty array, so comparing it with
// expected page bytes fails rather than matching by chance.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets a fresh temporary program folder and a root holding pics and more. The program
// folder variable points at the temporary one for the test and is put back afterwards.
class GalleriesAlone : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programFolder.isValid());
        ASSERT_TRUE(root.isValid());
        // Saved before it is changed, so that TearDown can restore it even when a test redirects
        // it again.
        previousHome = qgetenv("LUMIVEX_HOME");
        qputenv("LUMIVEX_HOME", QFile::encodeName(programFolder.path()));
        QDir(root.path()).mkpath("pics");
        QDir(root.path()).mkpath("more");
        // The favorite ends in a slash and the folder does not. The chosen-images tests expect
        // pics() plus a slash as the file dialog's starting folder and in the output box.
        host.favorite = pics() + '/';
        host.folder = pics();
    }
    void TearDown() override
    {
        // A null value stands for a variable that was unset, so it is removed instead of being set
        // to an empty value.
        if (previousHome.isNull())
            qunsetenv("LUMIVEX_HOME");
        else
            qputenv("LUMIVEX_HOME", previousHome);
    }

    // Cleaned paths let the expected strings compare equal to the paths the galleries write into
    // pages, messages and lists.
    QString pics() const { return QDir::cleanPath(root.filePath("pics")); }
    QString pics(const QString &name) const { return pics() + '/' + name; }
    QString more(const QString &name) const { return QDir::cleanPath(root.filePath("more")) + '/' + name; }
    // Every run that keeps the proposed path writes this file, and the tests check it for absence
    // as well as content.
    QString defaultPage() const { return programFolder.path() + QStringLiteral("/prevhtml.htm"); }

    // Writes a solid picture of the given size and format. The width and height the pages carry
    // are checked against these sizes.
    static void picture(const QString &path, QSize size, const char *format = "BMP")
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(path, format)) << path.toStdString();
    }

    // The folder gallery's pictures: 640 x 480, 480 x 640 and one that is no
    // picture, in the file list's order.
    void folderOfThree()
    {
        picture(pics("a.bmp"), {640, 480});
        picture(pics("b.jpg"), {480, 640}, "JPG");
        // Text under a picture's extension: its size cannot be read, so the page links it with no
        // width or height.
        QFile text(pics("c.jpg"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        // The gallery follows this order, which is also the order of the progress lines.
        host.names = {"a.bmp", "b.jpg", "c.jpg"};
    }

    // Each test gets new temporary folders, which are removed when the fixture is destroyed.
    QTemporaryDir programFolder, root;
    QByteArray previousHome;
    ScriptedHost host;
    // Declared after host, so it is built with a host that already exists and destroyed before
    // that host.
    galleries::Galleries galleries{host};
};

// ---- The folder gallery ---------------------------------------------------------

TEST_F(GalleriesAlone, FolderGalleryAsksTwiceThenWritesThePageAndOpensItInTheDefaultBrowser)
{
    folderOfThree();
    // 1500 stored gives 100 pixels, the size named in the first question.
    galleries.imageSizeTwips = 1500;
    host.fullScreen = true;
    // Answers are queued in the order the questions will come: Yes keeps path and size, Yes picks
    // the default browser.
    host.questions.answerMessage(MessageAnswer::Yes);
    host.questions.answerMessage(MessageAnswer::Yes);
    galleries.folderGallery.generate();

    ASSERT_EQ(host.questions.asked.size(), 2);
    const Question &first = host.questions.asked[0];
    EXPECT_EQ(first.text, "Generated Html will be saved as file " + defaultPage()
                              + "\r\nAnd the size of the largest part of each image will be of 100\r\n\r\n"
                                "Do you wish to continue? (No to change, Cancel to close dialog)");
    EXPECT_EQ(first.title, "Generate Html with folder Images...");
    EXPECT_EQ(first.icon, MessageIcon::Information);
    EXPECT_EQ(first.buttons, MessageButtons::YesNoCancel);
    const Question &second = host.questions.asked[1];
    EXPECT_EQ(second.text, "Generation may take a while.\r\n"
                           "The Program will be minimized and then automaticaly return after the generation is "
                           "completed.\r\n\r\nHtml will be opened by Zorvan Lumivex Mini Web Browser.\r\n\r\n"
                           "Do you wish to use your default Web Browser instead?");
    EXPECT_EQ(second.title, "Generate Html with folder Images...");
    EXPECT_EQ(second.icon, MessageIcon::Information);
    EXPECT_EQ(second.buttons, MessageButtons::YesNoCancel);
    EXPECT_FALSE(host.fullScreen);

    // The page is the folder's gallery; the picture whose size cannot be
    // read gets no size.
    platform::QtPictureCodec codec;
    // The written page must be byte for byte what the page builder makes from the same folder,
    // names and size.
    EXPECT_EQ(contents(defaultPage()),
              pages::folderGallery(pics(), host.names, pages::gallerySizeFromSetting(1500), codec).bytes);
    const QString page = QString::fromUtf8(contents(defaultPage()));
    // 640 x 480 with 100 as the largest side gives 100 x 75, and the portrait picture gives 75 x
    // 100.
    EXPECT_TRUE(page.contains(R"(src="file://localhost)" + pics("a.bmp") + R"("width="100"height="75"alt=)"));
    EXPECT_TRUE(page.contains(R"(src="file://localhost)" + pics("b.jpg") + R"("width="75"height="100"alt=)"));
    EXPECT_TRUE(page.contains(R"(src="file://localhost)" + pics("c.jpg") + R"("alt=)"));

    EXPECT_EQ(host.systemBrowser, QStringList{defaultPage()});
    EXPECT_TRUE(host.ownBrowser.isEmpty());
    // Minimized for the run, then Maximized when it ends.
    EXPECT_EQ(host.mainStates, (QList<WindowState>{WindowState::Minimized, WindowState::Maximized}));
    // Three names are announced, the unreadable one included.
    EXPECT_EQ(host.progressMaximum, 3);
    EXPECT_EQ(host.progressLines, (QStringList{pics("a.bmp"), pics("b.jpg"), pics("c.jpg")}));
    EXPECT_FALSE(host.progressWindow.isOpen());
    // Yes to the first question leaves the stored size as it was.
    EXPECT_EQ(galleries.imageSizeTwips, 1500);
}

// No to the browser question sends the page to the own browser, and the main window gets no second
// state.
TEST_F(GalleriesAlone, FolderGalleryNoToTheBrowserQuestionOpensTheOwnBrowserAndLeavesTheMainWindowMinimised)
{
    folderOfThree();
    host.questions.answerMessage(MessageAnswer::Yes);
    host.questions.answerMessage(MessageAnswer::No);
    galleries.folderGallery.generate();
    EXPECT_TRUE(host.systemBrowser.isEmpty());
    EXPECT_EQ(host.ownBrowser, QStringList{defaultPage()});
    // Only the minimising step is recorded: the main window is not restored on this path.
    EXPECT_EQ(host.mainStates, QList<WindowState>{WindowState::Minimized});
    // Size 0: each picture at its own size.
    const QString page = QString::fromUtf8(contents(defaultPage()));
    EXPECT_TRUE(page.contains(R"(src="file://localhost)" + pics("a.bmp") + R"("width="640"height="480"alt=)"));
}

// Every way of stopping before the page is written is checked: nothing is written or opened,
// progress never opens, and the stored size stays 0.
TEST_F(GalleriesAlone, FolderGalleryCancelledOrLeftEmptyWritesNothing)
{
    folderOfThree();
    const QString album = QDir::cleanPath(root.filePath("album.htm"));
    struct Case {
        const char *what;
        QList<MessageAnswer> messages;
        QStringList inputs;
        int questions;
    };
    const QList<Case> cases = {
        {"Cancel to the first question", {MessageAnswer::Cancel}, {}, 1},
        {"Cancel to the browser question", {MessageAnswer::Yes, MessageAnswer::Cancel}, {}, 2},
        {"an empty path", {MessageAnswer::No}, {""}, 2},
        {"an empty size", {MessageAnswer::No}, {album, ""}, 3},
    };
    for (const Case &c : cases) {
        // A fresh set of dialogs per case, so that answers and questions do not carry over from
        // one case to the next.
        host.questions = fakes::FakeDialogs();
        for (MessageAnswer answer : c.messages)
            host.questions.answerMessage(answer);
        for (const QString &input : c.inputs)
            host.questions.answerInput(input);
        galleries.folderGallery.generate();
        EXPECT_EQ(host.questions.asked.size(), c.questions) << c.what;
        EXPECT_FALSE(QFile::exists(defaultPage())) << c.what;
        EXPECT_FALSE(QFile::exists(album)) << c.what;
        EXPECT_TRUE(host.systemBrowser.isEmpty() && host.ownBrowser.isEmpty()) << c.what;
        EXPECT_EQ(host.progressMaximum, -1) << c.what;
        EXPECT_EQ(galleries.imageSizeTwips, 0) << c.what;
    }
}

// Bad answers are asked again. "/a" and the bare "album.htm" are refused as paths, "big" is
// refused as a size, then 150 is accepted.
TEST_F(GalleriesAlone, FolderGalleryNoAsksForPathAndSizeAgainUntilTheyAreGoodAndKeepsTheSize)
{
    folderOfThree();
    const QString album = QDir::cleanPath(root.filePath("album.htm"));
    galleries.imageSizeTwips = 1500;
    host.questions.answerMessage(MessageAnswer::No);
    for (const QString &input : {QStringLiteral("/a"), QStringLiteral("album.htm"), album, QStringLiteral("big"),
                                 QStringLiteral("150")})
        host.questions.answerInput(input);
    host.questions.answerMessage(MessageAnswer::Yes);
    galleries.folderGallery.generate();

    // 1 first question + 3 path questions + 2 size questions + 1 browser question = 7.
    ASSERT_EQ(host.questions.asked.size(), 7);
    for (int i = 1; i <= 3; ++i) {
        const Question &path = host.questions.asked[i];
        EXPECT_EQ(path.kind, Question::Kind::Input);
        EXPECT_EQ(path.text, "Example:''~/images.htm''");
        EXPECT_EQ(path.title, "Enter Html file name and output directory.");
        EXPECT_EQ(path.defaultAnswer, defaultPage());
    }
    for (int i = 4; i <= 5; ++i) {
        const Question &size = host.questions.asked[i];
        EXPECT_EQ(size.text, "Example:''100'' will make an Image sized (500x50) as (100x10).\r\n"
                             "''0'' (zero) for original size.");
        EXPECT_EQ(size.title, "Enter the number of pixels for image largest part.");
        EXPECT_EQ(size.defaultAnswer, "100");
    }
    // A path chosen instead of the proposed one leaves the default page unwritten.
    EXPECT_FALSE(QFile::exists(defaultPage()));
    const QString page = QString::fromUtf8(contents(album));
    // With 150 as the largest side, 640 x 480 gives 150 x 112.5; the half pixel is kept.
    EXPECT_TRUE(page.contains(R"(src="file://localhost)" + pics("a.bmp") + R"("width="150"height="112.5"alt=)"));
    EXPECT_EQ(host.systemBrowser, QStringList{album});
    // 150 pixels is stored as 2250, fifteen times the pixel size, as 1500 is to 100.
    EXPECT_EQ(galleries.imageSizeTwips, 2250);

    // The next run's first question says 150.
    host.questions = fakes::FakeDialogs();
    // No answers are queued for this run; only its first question's text is checked.
    galleries.folderGallery.generate();
    ASSERT_EQ(host.questions.asked.size(), 1);
    EXPECT_TRUE(host.questions.asked[0].text.contains("of each image will be of 150\r\n"));
}

// The output folder does not exist, so writing the page fails after all five questions.
TEST_F(GalleriesAlone, FolderGalleryThatCannotBeWrittenSaysSoAndOpensNothing)
{
    folderOfThree();
    host.mainState = WindowState::Normal;
    const QString nowhere = QDir::cleanPath(root.filePath("missing/album.htm"));
    host.questions.answerMessage(MessageAnswer::No);
    host.questions.answerInput(nowhere);
    host.questions.answerInput("100");
    host.questions.answerMessage(MessageAnswer::Yes);
    galleries.folderGallery.generate();

    // First question, path, size, browser question, then the error message.
    ASSERT_EQ(host.questions.asked.size(), 5);
    const Question &error = host.questions.asked.last();
    EXPECT_TRUE(error.text.startsWith("HTML file " + nowhere + " could not be written.\r\n\r\n"))
        << error.text.toStdString();
    // The message must be longer than its fixed opening, so a reason is appended to it.
    EXPECT_GT(error.text.size(), ("HTML file " + nowhere + " could not be written.\r\n\r\n").size())
        << "the reason follows";
    EXPECT_EQ(error.title, "Generate Html with folder Images...");
    EXPECT_EQ(error.icon, MessageIcon::Critical);
    EXPECT_TRUE(host.systemBrowser.isEmpty() && host.ownBrowser.isEmpty());
    EXPECT_FALSE(host.progressWindow.isOpen());
    EXPECT_EQ(host.mainState, WindowState::Normal) << "the main window comes back as it was";
}

// ---- The chosen-images gallery -------------------------------------------------

class ChosenImages : public GalleriesAlone {
protected:
    // Each folder holds one picture, so selecting index 0 in either folder picks that picture.
    void SetUp() override
    {
        GalleriesAlone::SetUp();
        picture(pics("beach.jpg"), {640, 480}, "JPG");
        picture(more("tall.bmp"), {480, 640});
        // 1500 makes the gallery's size box open at 100.
        galleries.imageSizeTwips = 1500;
        gallery.open();
    }

    // Chooses beach.jpg from pics, then tall.bmp from more.
    void chooseTwo()
    {
        gallery.chooser.openFolder(pics());
        gallery.chooser.setSelectedFiles({0});
        gallery.chooser.addToList();
        gallery.chooser.openFolder(QDir::cleanPath(root.filePath("more")));
        gallery.chooser.setSelectedFiles({0});
        gallery.chooser.addToList();
        ASSERT_EQ(gallery.chooser.chosenNames(), (QStringList{"beach.jpg", "tall.bmp"}));
    }

    // A reference into the base fixture's galleries, which is constructed before this member is
    // bound.
    galleries::ChosenImagesGallery &gallery = galleries.chosenImages;
};

TEST_F(ChosenImages, OpensWithTheDefaultPageTheGallerySizeAndTheTitle)
{
    // Opening shows the chosen-images window exactly once.
    EXPECT_EQ(host.chosenWindowShown, 1);
    EXPECT_TRUE(gallery.isOpen());
    EXPECT_EQ(gallery.outputFile(), defaultPage());
    EXPECT_EQ(gallery.sizeText(), "100");
    EXPECT_EQ(gallery.pageTitle(), "Generated Html of user selected images");
    EXPECT_FALSE(gallery.copyImages());
    EXPECT_EQ(gallery.chooseCaption(), "&...");
}

TEST_F(ChosenImages, GenerateWritesThePageLinkingEachPictureWhereItIsAndReportsIt)
{
    chooseTwo();
    gallery.setPageTitle("Holiday & <friends>");
    // Yes puts the page's path on the clipboard; Ok acknowledges the success report.
    host.questions.answerMessage(MessageAnswer::Yes);
    host.questions.answerMessage(MessageAnswer::Ok);
    gallery.generate();

    ASSERT_EQ(host.questions.asked.size(), 2);
    const Question &question = host.questions.asked[0];
    EXPECT_EQ(question.text, "Generation may take a while.\r\n"
                             "The Program will be minimized and then automaticaly return after the generation is "
                             "completed.\r\n\r\nFile to be generated is "
                                 + defaultPage()
                                 + " with image largest part sized 100 pixels.\r\n\r\n"
                                   "Do you wish the Generated file's path to be available thru Clipboard (Ctrl+V)?");
    EXPECT_EQ(question.title, "Generate Html with defined Images...");
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.buttons, MessageButtons::YesNoCancel);
    const Question &report = host.questions.asked[1];
    EXPECT_EQ(report.text, "HTML file " + defaultPage() + " successfuly generated.");
    EXPECT_EQ(report.title, "Generate Html with defined Images...");
    EXPECT_EQ(report.icon, MessageIcon::Information);
    EXPECT_EQ(host.clipboard, QStringList{defaultPage()});

    const QString page = QString::fromUtf8(contents(defaultPage()));
    // The page starts with the UTF-8 byte-order mark followed by the html tag and CRLF.
    EXPECT_TRUE(contents(defaultPage()).startsWith("\xEF\xBB\xBF<html>\r\n")) << "UTF-8 with a byte-order mark";
    // The title the user typed is written with ampersand and angle brackets escaped.
    EXPECT_TRUE(page.contains("<title>Holiday &amp; &lt;friends&gt;</title>"));
    EXPECT_TRUE(page.contains(R"(<center><font color="#FFFFFF">2 Images</center></font>)"));
    EXPECT_TRUE(page.contains(R"(<td width="50%"><center><p><a href="file://localhost)" + pics("beach.jpg")
                              + R"("><img border="0" src="file://localhost)" + pics("beach.jpg")
                              + R"("width="100"height="75"alt="beach.jpg"></a></p></center></td>)"));
    EXPECT_TRUE(page.contains(R"(src="file://localhost)" + more("tall.bmp") + R"("width="75"height="100")"));
    EXPECT_LT(page.indexOf("beach.jpg"), page.indexOf("tall.bmp"));
    // Generate only writes and reports: neither browser is opened.
    EXPECT_TRUE(host.systemBrowser.isEmpty() && host.ownBrowser.isEmpty());
    EXPECT_EQ(host.mainState, WindowState::Maximized);
    EXPECT_FALSE(gallery.minimised());
    EXPECT_FALSE(host.progressWindow.isOpen());
    // Two chosen pictures, two progress lines, in the order they were chosen.
    EXPECT_EQ(host.progressMaximum, 2);
    EXPECT_EQ(host.progressLines, (QStringList{pics("beach.jpg"), more("tall.bmp")}));
}

// With copying on, the chosen pictures are copied next to the page and linked by bare name.
TEST_F(ChosenImages, CopyingPutsThePicturesInTheOutputFolderInItsOwnCase)
{
    chooseTwo();
    QDir(root.path()).mkpath("Web");
    const QString web = QDir::cleanPath(root.filePath("Web"));
    // A picture already in the target folder is chosen too: it stays.
    picture(web + "/here.bmp", {20, 40});
    const QByteArray here = contents(web + "/here.bmp");
    // here.bmp is the only file in Web at this point, so index 0 selects it.
    gallery.chooser.openFolder(web);
    gallery.chooser.setSelectedFiles({0});
    gallery.chooser.addToList();
    gallery.setOutputFile(web + "/Album.htm");
    gallery.setCopyImages(true);
    // No: the path is not put on the clipboard. Ok acknowledges the report.
    host.questions.answerMessage(MessageAnswer::No);
    host.questions.answerMessage(MessageAnswer::Ok);
    gallery.generate();

    EXPECT_TRUE(host.clipboard.isEmpty());
    // Only the page and the three pictures are in the folder; a picture already there is neither
    // duplicated nor renamed.
    EXPECT_EQ(QDir(web).entryList(QDir::Files), (QStringList{"Album.htm", "beach.jpg", "here.bmp", "tall.bmp"}));
    EXPECT_EQ(contents(web + "/beach.jpg"), contents(pics("beach.jpg")));
    EXPECT_EQ(contents(web + "/tall.bmp"), contents(more("tall.bmp")));
    EXPECT_EQ(contents(web + "/here.bmp"), here);
    const QString page = QString::fromUtf8(contents(web + "/Album.htm"));
    EXPECT_TRUE(page.contains(R"(<a href="beach.jpg"><img border="0" src="beach.jpg"width="100"height="75"alt="beach.jpg">)"));
    EXPECT_TRUE(page.contains(R"(src="tall.bmp"width="75"height="100")"));
    // 20 x 40 scaled to 100 on the longer side gives 50 x 100.
    EXPECT_TRUE(page.contains(R"(src="here.bmp"width="50"height="100")"));
    EXPECT_FALSE(page.contains("file://"));
    ASSERT_EQ(host.questions.asked.size(), 2) << "every copy went well: no warning";
    EXPECT_EQ(host.questions.asked[1].text, "HTML file " + web + "/Album.htm successfuly generated.");
}

// Web already holds the user's own beach.jpg and a byte-identical tall.bmp, and a second picture
// named beach.jpg is chosen from other.
TEST_F(ChosenImages, AUsersFileOfAPicturesNameIsReplacedOnlyWhenTheUserSaysYes)
{
    QDir(root.path()).mkpath("Web");
    QDir(root.path()).mkpath("other");
    const QString web = QDir::cleanPath(root.filePath("Web"));
    const QString other = QDir::cleanPath(root.filePath("other")) + "/beach.jpg";
    picture(other, {300, 200}, "JPG");
    // The user's own beach.jpg, and a tall.bmp with the very bytes of the
    // chosen one (an earlier gallery's copy: nothing is lost to it).
    const QByteArray users(1536, 'u');
    {
        QFile file(web + "/beach.jpg");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(users);
    }
    ASSERT_TRUE(QFile::copy(more("tall.bmp"), web + "/tall.bmp"));
    chooseTwo();
    gallery.chooser.openFolder(QDir::cleanPath(root.filePath("other")));
    gallery.chooser.setSelectedFiles({0});
    gallery.chooser.addToList();
    gallery.setOutputFile(web + "/Album.htm");
    gallery.setCopyImages(true);
    // 1536 bytes / 1024 = 1.5, hence "1.5 kB".
    const QString replaceBeach = web + "/beach.jpg already exists.\r\n\r\nFile size: 1.5 kB\r\n\r\nReplace it?";
    // Keeps only the replace questions, so the clipboard question and the report do not affect the
    // counts.
    const auto replaceQuestions = [&] {
        QList<Question> asked;
        for (const Question &question : host.questions.asked)
            if (question.text.endsWith("Replace it?"))
                asked << question;
        return asked;
    };

    // No keeps the user's file, for both pictures of that name.
    host.questions.answerMessage(MessageAnswer::No); // no path on the clipboard
    host.questions.answerMessage(MessageAnswer::No);
    host.questions.answerMessage(MessageAnswer::No);
    host.questions.answerMessage(MessageAnswer::Ok);
    gallery.generate();
    QList<Question> asked = replaceQuestions();
    ASSERT_EQ(asked.size(), 2) << "tall.bmp with the same bytes is not asked about";
    for (const Question &question : asked) {
        EXPECT_EQ(question.text, replaceBeach);
        EXPECT_EQ(question.title, "Generate Html with defined Images...");
        EXPECT_EQ(question.icon, MessageIcon::Exclamation);
        EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    }
    EXPECT_EQ(contents(web + "/beach.jpg"), users);
    EXPECT_EQ(contents(web + "/tall.bmp"), contents(more("tall.bmp")));
    EXPECT_EQ(host.questions.asked.last().text, "HTML file " + web + "/Album.htm successfuly generated.")
        << "a kept file is no failed copy";
    // No queued answer is left over, so exactly as many questions were asked as were scripted.
    EXPECT_EQ(host.questions.unanswered, 0);

    // Yes replaces it once; the later picture of the same name then replaces
    // the copy this run wrote, without a question.
    host.questions.asked.clear();
    host.questions.answerMessage(MessageAnswer::No);
    // A single Yes: once this run has written beach.jpg, the second picture of that name
    // overwrites it without asking.
    host.questions.answerMessage(MessageAnswer::Yes);
    host.questions.answerMessage(MessageAnswer::Ok);
    gallery.generate();
    asked = replaceQuestions();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].text, replaceBeach);
    // other's picture was chosen last, so its bytes are the ones left in Web.
    EXPECT_EQ(contents(web + "/beach.jpg"), contents(other));
    EXPECT_EQ(host.questions.unanswered, 0);
}

// tall.bmp is removed after it was chosen, so its copy fails.
TEST_F(ChosenImages, APictureThatCannotBeCopiedIsNamedAfterTheReport)
{
    chooseTwo();
    QDir(root.path()).mkpath("web");
    const QString web = QDir::cleanPath(root.filePath("web"));
    ASSERT_TRUE(QFile::remove(more("tall.bmp")));
    gallery.setOutputFile(web + "/album.htm");
    gallery.setCopyImages(true);
    host.questions.answerMessage(MessageAnswer::No);
    host.questions.answerMessage(MessageAnswer::Ok);
    // The third Ok answers the warning that comes after the report.
    host.questions.answerMessage(MessageAnswer::Ok);
    gallery.generate();
    ASSERT_EQ(host.questions.asked.size(), 3);
    const Question &warning = host.questions.asked[2];
    EXPECT_TRUE(warning.text.startsWith("These pictures could not be copied to " + web + "/:\r\n"));
    EXPECT_TRUE(warning.text.contains(more("tall.bmp")));
    // Only the picture whose copy failed is named in the warning.
    EXPECT_FALSE(warning.text.contains("beach.jpg"));
    EXPECT_EQ(warning.icon, MessageIcon::Exclamation);
}

// Each bad output path or size gets a single warning and nothing is written.
TEST_F(ChosenImages, GenerateChecksTheOutputFileAndTheSize)
{
    chooseTwo();
    const QString invalidFile = "Invalid Output file!";
    const QString invalidEnding = "Invalid Output file name! Must have ''htm'' or ''html'' termination.";
    struct Case {
        QString output, size, warning;
        QString sizeAfter;
    };
    const QString dir = QDir::cleanPath(root.path());
    const QList<Case> cases = {
        {"/ab", "100", invalidFile, "100"},
        {"album.htm", "100", invalidFile, "100"},
        {dir + "/album.txt", "100", invalidEnding, "100"},
        {dir + "/album.htm", "", "Invalid image size!", "100"},
    };
    for (const Case &c : cases) {
        host.questions = fakes::FakeDialogs();
        gallery.setOutputFile(c.output);
        gallery.setSizeText(c.size);
        gallery.generate();
        ASSERT_EQ(host.questions.asked.size(), 1) << c.output.toStdString();
        const Question &warning = host.questions.asked[0];
        EXPECT_EQ(warning.text, c.warning) << c.output.toStdString();
        EXPECT_EQ(warning.title, "Generate Html with defined Images...");
        EXPECT_EQ(warning.icon, MessageIcon::Exclamation);
        // An invalid path or ending puts the default page back in the box; a bad size leaves the
        // typed path in place.
        EXPECT_EQ(gallery.outputFile(), c.warning == "Invalid image size!" ? c.output : defaultPage());
        // The size box ends at 100 in every case; in the empty-size case it was reset from empty.
        EXPECT_EQ(gallery.sizeText(), c.sizeAfter);
        EXPECT_FALSE(QFile::exists(defaultPage()));
    }
    // An .html page passes.
    host.questions = fakes::FakeDialogs();
    // The ending is matched without regard to case: .HTML passes and reaches the question.
    gallery.setOutputFile(dir + "/Album.HTML");
    gallery.generate();
    ASSERT_EQ(host.questions.asked.size(), 1);
    EXPECT_EQ(host.questions.asked[0].icon, MessageIcon::Question);
}

TEST_F(ChosenImages, ALetterTypedInTheSizeBoxEmptiesIt)
{
    gallery.setSizeText("15");
    EXPECT_EQ(gallery.sizeText(), "15");
    // A character other than a digit clears the whole box, not just the last character.
    gallery.setSizeText("15x");
    EXPECT_EQ(gallery.sizeText(), "");
    gallery.setSizeText("150");
    EXPECT_EQ(gallery.sizeText(), "150");
}

TEST_F(ChosenImages, GenerateAndOpenResetsABadPathSilentlyAndOpensThePageInTheBrowserChosen)
{
    chooseTwo();
    // The same bad path that Generate warns about is reset here without a question.
    gallery.setOutputFile("/ab");
    gallery.generateAndOpen();
    EXPECT_TRUE(host.questions.asked.isEmpty());
    EXPECT_EQ(gallery.outputFile(), defaultPage());

    // No ending check, a size that is no number becomes 100 without a word.
    const QString page = QDir::cleanPath(root.filePath("album.txt"));
    gallery.setOutputFile(page);
    gallery.setSizeText("");
    // No to the browser question: the page opens in the own browser.
    host.questions.answerMessage(MessageAnswer::No);
    gallery.generateAndOpen();
    ASSERT_EQ(host.questions.asked.size(), 1);
    EXPECT_TRUE(host.questions.asked[0].text.endsWith("Do you wish to use your default Web Browser instead?"));
    EXPECT_EQ(host.questions.asked[0].title, "Generate Html with defined Images...");
    // The empty size becomes 100, so 640 x 480 is written as 100 x 75.
    EXPECT_EQ(gallery.sizeText(), "100");
    EXPECT_EQ(host.ownBrowser, QStringList{page});
    EXPECT_TRUE(QString::fromUtf8(contents(page)).contains(R"("width="100"height="75")"));
    EXPECT_EQ(host.mainState, WindowState::Maximized);
    EXPECT_FALSE(host.progressWindow.isOpen());
    EXPECT_FALSE(gallery.minimised());
    EXPECT_EQ(host.stateWhenOwnBrowserShown, QList<WindowState>{WindowState::Maximized});
    EXPECT_EQ(host.progressOpenWhenOwnBrowserShown, QList<bool>{false});

    host.questions.answerMessage(MessageAnswer::Yes);
    gallery.generateAndOpen();
    EXPECT_EQ(host.systemBrowser, QStringList{page});
    // With Generate & Open no success report follows, so the second run adds one question only.
    EXPECT_EQ(host.questions.asked.size(), 2) << "no report after Generate & Open";

    // Cancel to the browser question writes nothing, even though the path and size were accepted
    // before.
    host.questions.answerMessage(MessageAnswer::Cancel);
    QFile::remove(page);
    gallery.generateAndOpen();
    EXPECT_FALSE(QFile::exists(page));
}

// Both Generate and Generate & Open stop at a write failure: the window comes back and no browser
// opens.
TEST_F(ChosenImages, APageThatCannotBeWrittenIsNeverReportedAsGenerated)
{
    chooseTwo();
    const QString nowhere = QDir::cleanPath(root.filePath("missing/album.htm"));
    gallery.setOutputFile(nowhere);
    host.questions.answerMessage(MessageAnswer::No);
    // Ok acknowledges the error message.
    host.questions.answerMessage(MessageAnswer::Ok);
    gallery.generate();
    ASSERT_EQ(host.questions.asked.size(), 2);
    EXPECT_TRUE(host.questions.asked[1].text.startsWith("HTML file " + nowhere + " could not be written."));
    EXPECT_EQ(host.questions.asked[1].icon, MessageIcon::Critical);
    EXPECT_FALSE(gallery.minimised());
    EXPECT_FALSE(host.progressWindow.isOpen());

    host.questions = fakes::FakeDialogs();
    host.questions.answerMessage(MessageAnswer::No);
    host.questions.answerMessage(MessageAnswer::Ok);
    gallery.generateAndOpen();
    EXPECT_TRUE(host.ownBrowser.isEmpty() && host.systemBrowser.isEmpty());
}

// With no chosen pictures neither command asks anything or writes a page.
TEST_F(ChosenImages, NothingToGenerateWithAnEmptyList)
{
    gallery.generate();
    gallery.generateAndOpen();
    EXPECT_TRUE(host.questions.asked.isEmpty());
    EXPECT_FALSE(QFile::exists(defaultPage()));
}

TEST_F(ChosenImages, CloseKeepsTheSizeForTheNextGalleryOtherClosingDoesNot)
{
    // close() discards the typed size: the stored value stays 1500.
    gallery.setSizeText("150");
    gallery.close();
    EXPECT_EQ(galleries.imageSizeTwips, 1500);
    gallery.open();
    EXPECT_EQ(gallery.sizeText(), "100") << "loaded afresh";
    gallery.setSizeText("150");
    // closeKeepingSize stores 150 as 2250 and closes the window.
    gallery.closeKeepingSize();
    EXPECT_FALSE(gallery.isOpen());
    EXPECT_EQ(galleries.imageSizeTwips, 2250);
    gallery.open();
    gallery.setSizeText("");
    // An empty box is not stored: 2250 remains.
    gallery.closeKeepingSize();
    EXPECT_EQ(galleries.imageSizeTwips, 2250) << "an empty box keeps the size";

    host.questions.answerMessage(MessageAnswer::Cancel);
    // The folder gallery reads the same stored size, so its question shows 150.
    galleries.folderGallery.generate();
    EXPECT_TRUE(host.questions.asked[0].text.contains("of each image will be of 150\r\n"));
}

TEST_F(ChosenImages, ChoosingThePathAsksBeforeAnExistingFileIsTaken)
{
    const QString existing = QDir::cleanPath(root.filePath("old.htm"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 2048 bytes is 2 kB, which the replace question shows in the exact form pinned below.
    file.write(QByteArray(2048, 'x'));
    file.close();

    host.questions.answerFile(existing);
    // Cancel refuses to replace the existing file, so the box keeps the default page.
    host.questions.answerMessage(MessageAnswer::Cancel);
    gallery.chooseOutputFile();
    ASSERT_EQ(host.questions.asked.size(), 2);
    const platform::FileDialogRequest &request = host.questions.asked[0].request;
    EXPECT_EQ(request.title, "Choose path...");
    EXPECT_EQ(request.fileName, "");
    EXPECT_EQ(request.initDir, pics() + '/');
    EXPECT_EQ(request.defaultExt, "htm");
    EXPECT_EQ(request.filter, "HTML File (*.htm)|*.htm");
    const Question &replace = host.questions.asked[1];
    EXPECT_EQ(replace.text, existing + " already exists.\r\n\r\nFile size: 2. kB\r\n\r\nReplace it?");
    EXPECT_EQ(replace.title, "Generate Html with defined Images...");
    EXPECT_EQ(replace.icon, MessageIcon::Exclamation);
    // OK/Cancel here, where the copy-replace question uses Yes/No.
    EXPECT_EQ(replace.buttons, MessageButtons::OkCancel);
    EXPECT_EQ(gallery.outputFile(), defaultPage());

    host.questions.answerFile(existing);
    host.questions.answerMessage(MessageAnswer::Ok);
    gallery.chooseOutputFile();
    EXPECT_EQ(gallery.outputFile(), existing);

    const QString fresh = QDir::cleanPath(root.filePath("new.htm"));
    host.questions.answerFile(fresh);
    gallery.chooseOutputFile();
    EXPECT_EQ(gallery.outputFile(), fresh);
    // 2 + 2 questions from the first two choices, then only the file dialog for a file that does
    // not exist yet.
    EXPECT_EQ(host.questions.asked.size(), 5) << "a new file is taken without a question";
}

TEST_F(ChosenImages, UseToSetOutputDirectoryPutsTheFolderInTheOutputBox)
{
    // The chooser's current folder, pics, goes into the output box with a trailing slash.
    gallery.chooser.setUseForOutput(true);
    EXPECT_EQ(gallery.outputFile(), pics() + '/');
}

// ---- The picture on its background ----------------------------------------------

TEST_F(GalleriesAlone, PictureOnItsBackgroundIsWrittenAfterTheOwnBrowserShowsThenOpenedThere)
{
    host.fullScreen = true;
    host.shown = {pics("beach.jpg"), QSizeF(320, 240)};
    // An empty background picture path: the page is written with a colour, expected as bgcolor
    // #000080.
    host.background = {QString(), 8388608};
    // Neither message nor answer is queued: this page is written without questions.
    galleries.openImageOnBackground();
    EXPECT_FALSE(host.fullScreen);
    EXPECT_EQ(host.pageExistedWhenBrowserShown, QList<bool>{false});
    EXPECT_EQ(host.ownBrowser, QStringList{defaultPage()});
    // The file matches the preview page builder's output for the same picture and background byte
    // for byte.
    EXPECT_EQ(contents(defaultPage()), pages::previewPage(host.shown, host.background));
    const QStringList lines = QString::fromUtf8(contents(defaultPage())).split("\r\n");
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[2], R"(<body bgcolor="#000080"link="#3366FF"vlink="#3366FF"alink="#3366FF">)");
    EXPECT_EQ(lines[3], R"(<center><img border="0" src="file://localhost)" + pics("beach.jpg")
                            + R"("width="320"height="240">)");

    const QString tile = pics("tile.bmp");
    // With a background picture the body uses it as background instead of a colour, and the page's
    // footer links to it.
    host.background = {tile, 0};
    galleries.openImageOnBackground();
    const QStringList tiled = QString::fromUtf8(contents(defaultPage())).split("\r\n");
    EXPECT_EQ(tiled[2], R"(<body background="file://localhost)" + tile
                            + R"("link="#3366FF"vlink="#3366FF"alink="#3366FF">)");
    EXPECT_TRUE(tiled[6].contains(R"(Background Image: <a href="file://localhost)" + tile + R"(">)" + tile + "</a>"));
    EXPECT_TRUE(host.questions.asked.isEmpty());
    EXPECT_EQ(host.ownBrowserSteps, (QStringList{"generating", "generating"}));
}

// The program folder is a plain file, so the page under it cannot be created.
TEST_F(GalleriesAlone, PictureOnItsBackgroundThatCannotBeWrittenSaysSo)
{
    // The program folder is a file: nothing can be written in it.
    const QString blocked = QDir::cleanPath(root.filePath("blocked"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Redirected only for this test; TearDown puts back the value saved before the test.
    qputenv("LUMIVEX_HOME", QFile::encodeName(blocked));
    host.shown = {pics("beach.jpg"), QSizeF(10, 10)};
    galleries.openImageOnBackground();
    EXPECT_TRUE(host.ownBrowser.isEmpty());
    ASSERT_EQ(host.questions.asked.size(), 1);
    // The error names the page inside the blocked folder.
    EXPECT_TRUE(host.questions.asked[0].text.startsWith("HTML file " + blocked + "/prevhtml.htm could not be written."));
    EXPECT_EQ(host.questions.asked[0].title, "Zorvan Lumivex");
    // One critical message; the own browser is told to leave its generating state only after it.
    EXPECT_EQ(host.questions.asked[0].icon, MessageIcon::Critical);
    // After the message the browser leaves "Generating HTML...".
    EXPECT_EQ(host.ownBrowserSteps, (QStringList{"generating", "failed after 1 message(s)"}));
}

} // namespace
