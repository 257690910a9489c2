// JPG Maker and its image list chooser on their own, against a scripted
// host: real folders and pictures, the questions answered by fake dialogs,
// the main window's states and the hover preview recorded.
#include "jpgmaker/jpeg_batch.h"
#include "jpgmaker/jpgmaker.h"

#include "fakes/fake_dialogs.h"
#include "fakes/fake_services.h"
#include "fakes/qt_printers.h"
#include "fakes/scripted_chooser_host.h"
#include "platform/qt/qt_picture_codec.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

#include <future>

using namespace lumivex;
using fakes::Question;
using image_list::WindowState;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// Stands in for the window JPG Maker runs in: it hands out the real Qt picture codec or a test's
// own, fake timers and a live progress window, and counts window shows and redraws so tests can
// check what the maker asked of it.
class ScriptedHost final : public fakes::ScriptedChooserHost<jpgmaker::JpgMakerHost> {
public:
    ScriptedHost()
    {
        // Records each progress change only while the window is open, so a run over four entries
        // leaves 0 to 4 and changes made while it is closed are not seen.
        QObject::connect(&progressWindow, &progress::Progress::changed, [this] {
            if (progressWindow.isOpen())
                progressValues << progressWindow.value();
        });
    }

    platform::QtPictureCodec pictures;
    progress::Progress progressWindow;
    QList<int> progressValues;
    // Read through fullScreenShows; the opening test sets it true and expects open() to clear it
    // through closeFullScreen.
    bool fullScreen = false;
    int windowShown = 0, drawn = 0;

    // Points at the real codec unless a test swaps in a HeldCodec, so codec() returns whichever is
    // set at the moment the maker asks.
    platform::PictureCodec *codecInUse = &pictures;
    // Run on every redraw request, letting a test act in the middle of a run, such as closing the
    // window.
    std::function<void()> whileDrawing;
    platform::PictureCodec &codec() override { return *codecInUse; }
    std::unique_ptr<platform::Timer> makeTimer() override { return std::make_unique<fakes::FakeTimer>(); }
    progress::Progress &progress() override { return progressWindow; }
    bool fullScreenShows() const override { return fullScreen; }
    void closeFullScreen() override { fullScreen = false; }
    void showJpgMakerWindow() override { ++windowShown; }
    void keepWindowsDrawn() override
    {
        ++drawn;
        if (whileDrawing)
            whileDrawing();
    }
    // Two by default; one test sets one so that no later file starts while the first is held.
    int threads = 2;
    int conversionThreads() const override { return threads; }
};

QImage filled(QSize size, QColor colour)
{
    // RGB32 has no alpha channel, so the saved picture is one solid colour.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The colour in the middle of a picture file.
QColor middleColour(const QString &path)
{
    const QImage image(path);
    // An unreadable or absent file gives an invalid colour, which near() then refuses.
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

bool near(QColor a, QColor b)
{
    // Allows 8 per channel for JPEG loss: (30,90,200) read back as (34,86,205) still passes.
    return a.isValid() && std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8
           && std::abs(a.blue() - b.blue()) <= 8;
}

class JpgMakerAlone : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every folder and picture lives under this temporary directory, which goes with the
        // fixture.
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath("pics/sub");
        QDir(root.path()).mkpath("out");
        // The favorite keeps its trailing slash, and the opening test expects the output folder to
        // start as exactly this text.
        host.favorite = pics() + '/';
        host.folder = QDir::cleanPath(root.path());
    }

    // cleanPath drops a trailing separator and doubled slashes, so these paths compare equal to
    // what the folder list reports.
    QString pics() const { return QDir::cleanPath(root.filePath("pics")); }
    QString pics(const QString &name) const { return pics() + '/' + name; }
    QString out() const { return QDir::cleanPath(root.filePath("out")); }
    QString out(const QString &name) const { return out() + '/' + name; }

    // Qt writes no GIF: a ".gif" here holds a PNG, which the reader takes
    // by its content as it takes every picture.
    void write(const QString &path, QColor colour, const char *format, QSize size = {24, 16})
    {
        // Only the writer Qt uses changes; the path, and so its extension, stays as given.
        if (QByteArray(format) == "GIF")
            format = "PNG";
        ASSERT_TRUE(filled(size, colour).save(path, format)) << path.toStdString();
    }
    void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The chooser's file list entries named, selected.
    void select(const QStringList &names)
    {
        QList<int> rows;
        for (const QString &name : names)
            rows << int(maker.chooser.fileList.entries().indexOf(name));
        maker.chooser.setSelectedFiles(rows);
    }

    QStringList texts() const
    {
        QStringList asked;
        for (const Question &question : host.questions.asked)
            asked << question.text;
        return asked;
    }

    // Declared in this order so the directory exists before host and maker and goes after them;
    // maker holds host by reference, so host is built first and outlives it.
    QTemporaryDir root;
    ScriptedHost host;
    jpgmaker::JpgMaker maker{host};
};

TEST_F(JpgMakerAlone, OpensAtTheFavoriteDirectoryWithAnEmptyList)
{
    write(pics("b.bmp"), Qt::red, "BMP");
    write(pics("a.gif"), Qt::red, "GIF");
    writeBytes(pics("notes.txt"), "words");
    host.fullScreen = true;
    maker.open();
    EXPECT_FALSE(host.fullScreen) << "the full-screen view closes";
    EXPECT_EQ(host.windowShown, 1);
    EXPECT_TRUE(maker.isOpen());
    EXPECT_EQ(maker.outputFolder(), pics() + '/');
    EXPECT_EQ(maker.compressionCaption(), "Compression: 0%");
    EXPECT_EQ(maker.chooseCaption(), "&...");
    EXPECT_EQ(maker.chooser.folderList.path(), pics());
    EXPECT_EQ(maker.chooser.fileList.entries(), (QStringList{"a.gif", "b.bmp"})) << "the main file list's pattern";
    EXPECT_EQ(maker.chooser.countText(), "Images in List: 0");
    maker.setCompression(35);
    EXPECT_EQ(maker.compressionCaption(), "Compression: 35%");

    // A favorite directory that cannot be read: the main window's folder.
    maker.close();
    // A folder that cannot be read: the folder list falls back to the host's folder while the
    // output folder keeps the text as given.
    host.favorite = QStringLiteral("/no/such/folder/");
    maker.open();
    EXPECT_EQ(maker.chooser.folderList.path(), host.folder);
    EXPECT_EQ(maker.outputFolder(), "/no/such/folder/");
    EXPECT_EQ(maker.compressionCaption(), "Compression: 0%") << "each opening starts afresh";
}

TEST_F(JpgMakerAlone, TheChosenListAddsInListOrderAndRemovesKeepingItsPlace)
{
    for (const char *name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"})
        write(pics(name), Qt::red, "BMP");
    maker.open();
    // Selected in the order d, a, c; the chosen list below comes out a, c, d, the file list's
    // order.
    select({"d.bmp", "a.bmp", "c.bmp"});
    maker.chooser.addToList();
    EXPECT_EQ(maker.chooser.chosen(), (QStringList{pics("a.bmp"), pics("c.bmp"), pics("d.bmp")}));
    EXPECT_EQ(maker.chooser.countText(), "Images in List: 3");
    EXPECT_EQ(maker.chooser.chosenNames(), (QStringList{"a.bmp", "c.bmp", "d.bmp"}));
    // chosenFolder gives the entry's folder with a trailing slash.
    EXPECT_EQ(maker.chooser.chosenFolder(1), pics() + '/');

    maker.chooser.setChosenIndex(2);
    EXPECT_EQ(maker.chooser.chosenToolTip(), pics("d.bmp"));
    // Removing index 2 of three leaves two entries, so the selection falls back to index 1.
    maker.chooser.remove();
    EXPECT_EQ(maker.chooser.chosenIndex(), 1) << "removing the last selects the new last";
    maker.chooser.setChosenIndex(0);
    maker.chooser.remove();
    EXPECT_EQ(maker.chooser.chosen(), QStringList{pics("c.bmp")});
    EXPECT_EQ(maker.chooser.chosenIndex(), 0) << "the entry now at its place";
    EXPECT_EQ(maker.chooser.countText(), "Images in List: 1");

    maker.chooser.removeAll();
    EXPECT_EQ(maker.chooser.countText(), "Images in List: 0");
    maker.chooser.selectAll();
    EXPECT_EQ(maker.chooser.selectedFiles(), (QList<int>{0, 1, 2, 3}));
    maker.chooser.selectNone();
    EXPECT_EQ(maker.chooser.selectedFiles(), QList<int>());
    // With the chosen list empty, adding all takes the four files and selects each of them in the
    // file list.
    maker.chooser.addAllToList();
    EXPECT_EQ(maker.chooser.chosen().size(), 4);
    EXPECT_EQ(maker.chooser.selectedFiles().size(), 4);
}

TEST_F(JpgMakerAlone, AClickedFilePreviewsUnlessNoPreviewIsTicked)
{
    write(pics("a.bmp"), Qt::red, "BMP");
    maker.open();
    maker.chooser.fileClicked(0);
    EXPECT_EQ(host.preview.shown, QStringList{pics("a.bmp")});
    // Taken after open, so only the hides this test causes are counted.
    const int hidden = host.preview.hidden;
    maker.chooser.pointerLeftFiles();
    EXPECT_EQ(host.preview.hidden, hidden + 1);
    maker.chooser.setNoPreview(true);
    EXPECT_EQ(host.preview.hidden, hidden + 2) << "ticking No Preview closes it";
    maker.chooser.fileClicked(0);
    // Still one: with No Preview ticked a click shows nothing.
    EXPECT_EQ(host.preview.shown.size(), 1);
    maker.chooser.setNoPreview(false);
    maker.close();
    EXPECT_EQ(host.preview.hidden, hidden + 3) << "closing the window closes it";
}

TEST_F(JpgMakerAlone, FoldersAndTheOutputFolderTheyHandOver)
{
    maker.open();
    maker.chooser.goToParent();
    EXPECT_EQ(maker.chooser.folderList.path(), QDir::cleanPath(root.path()));
    EXPECT_EQ(maker.outputFolder(), pics() + '/') << "not ticked: the output stays";
    maker.chooser.openFolder(pics("sub"));
    maker.chooser.setUseForOutput(true);
    EXPECT_EQ(maker.outputFolder(), pics("sub") + '/');
    maker.chooser.goToParent();
    EXPECT_EQ(maker.outputFolder(), pics() + '/') << "ticked, the output follows the folder";
    maker.chooser.setUseForOutput(false);
    maker.chooser.goToParent();
    // With use-for-output off, a right release still hands the open folder to the output folder,
    // slash added.
    maker.chooser.folderListMouseUp(Qt::RightButton);
    EXPECT_EQ(maker.outputFolder(), QDir::cleanPath(root.path()) + '/');

    // A left release opens the highlighted folder only with one click on.
    const int outIndex = int(maker.chooser.folderList.subfolders().indexOf("out"));
    maker.chooser.highlightFolder(outIndex);
    maker.chooser.folderListMouseUp(Qt::LeftButton);
    EXPECT_EQ(maker.chooser.folderList.path(), QDir::cleanPath(root.path()));
    // oneClick comes from the scripted host; only with it set does the release open the
    // highlighted out folder.
    host.oneClick = true;
    maker.chooser.folderListMouseUp(Qt::LeftButton);
    EXPECT_EQ(maker.chooser.folderList.path(), out());

    maker.chooser.openFolder(QStringLiteral("/"));
    maker.chooser.goToParent();
    EXPECT_EQ(maker.chooser.folderList.path(), "/") << "the root has no parent";
    // pics() lies on the root drive here, so this drive change lands there rather than at /.
    maker.chooser.driveChange(QStringLiteral("/"));
    EXPECT_EQ(maker.chooser.folderList.path(), pics()) << "the favorite directory's drive opens it";
}

TEST_F(JpgMakerAlone, MakeDirAsksUntilAFullPathIsMade)
{
    maker.open();
    // Answers are used in queue order: a relative path, an existing folder, then a new one; each
    // refused answer asks again with the same default.
    host.questions.answerInput("relative/folder");
    host.questions.answerInput(pics("sub"));
    host.questions.answerInput(pics("new"));
    maker.chooser.makeDir();
    ASSERT_EQ(host.questions.asked.size(), 3) << "a relative path and an existing folder ask again";
    for (const Question &asked : host.questions.asked) {
        EXPECT_EQ(asked.kind, Question::Kind::Input);
        EXPECT_EQ(asked.text, "Enter full Directory path.");
        EXPECT_EQ(asked.title, "Make Directory...");
        EXPECT_EQ(asked.defaultAnswer, pics() + '/');
    }
    EXPECT_TRUE(QFileInfo(pics("new")).isDir());
    EXPECT_TRUE(maker.chooser.folderList.subfolders().contains("new"));
    // The relative answer made nothing under the working directory.
    EXPECT_FALSE(QFileInfo(QDir::current().filePath("relative")).exists());

    // A fresh FakeDialogs has no answers queued.
    host.questions = fakes::FakeDialogs();
    maker.chooser.makeDir(); // Cancel answers ""
    EXPECT_EQ(host.questions.asked.size(), 1);
}

TEST_F(JpgMakerAlone, RenameDirRenamesTheHighlightedFolder)
{
    maker.open();
    maker.chooser.highlightFolder(int(maker.chooser.folderList.subfolders().indexOf("sub")));
    // Not a full path, so a second question follows, as with Make Directory.
    host.questions.answerInput("elsewhere");
    host.questions.answerInput(pics("renamed"));
    maker.chooser.renameDir();
    ASSERT_EQ(host.questions.asked.size(), 2);
    EXPECT_EQ(host.questions.asked[0].text, "Old name: " + pics("sub"));
    EXPECT_EQ(host.questions.asked[0].title, "Rename Directory...");
    EXPECT_EQ(host.questions.asked[0].defaultAnswer, pics("sub"));
    EXPECT_TRUE(QFileInfo(pics("renamed")).isDir());
    EXPECT_EQ(maker.chooser.folderList.subfolders(), QStringList{"renamed"});

    // The open folder itself: the lists follow it to its new name.
    maker.chooser.openFolder(pics("renamed"));
    // With no folder highlighted, the rename applies to the open folder itself.
    maker.chooser.highlightFolder(-1);
    host.questions.answerInput(pics("again"));
    maker.chooser.renameDir();
    EXPECT_EQ(maker.chooser.folderList.path(), pics("again"));
}

TEST_F(JpgMakerAlone, MakeRefusesAShortOutputFolderAndAsksFirst)
{
    maker.open();
    // Only two characters long: refused before the long confirmation is asked.
    maker.setOutputFolder("/a");
    maker.make();
    ASSERT_EQ(host.questions.asked.size(), 1);
    EXPECT_EQ(host.questions.asked[0].text, "Invalid Output directory.");
    EXPECT_EQ(host.questions.asked[0].title, "JPG Maker...");
    EXPECT_EQ(host.questions.asked[0].icon, MessageIcon::Critical);

    host.questions = fakes::FakeDialogs();
    maker.setOutputFolder(out());
    // No at the confirmation stops the run before any window state is touched.
    host.questions.answerMessage(MessageAnswer::No);
    maker.make();
    ASSERT_EQ(host.questions.asked.size(), 1);
    EXPECT_EQ(host.questions.asked[0].text,
              "Generation may take a while.\r\nThe Program will be minimized and then automaticaly return after the "
              "generation is completed.\r\n\r\nBe sure not to set an Output Directory that is equal to where one or "
              "more of the images are. This may result on the OVERWRITTING of those images.\r\n\r\nDo you wish do "
              "continue?");
    EXPECT_EQ(host.questions.asked[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(host.questions.asked[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(host.mainStates.isEmpty());
    EXPECT_FALSE(maker.minimised());
}

TEST_F(JpgMakerAlone, MakeConvertsTheListInOrderAndReportsEachFailure)
{
    // Four entries in file list order: beach.gif, broken.bmp, icon.ico, photo.jpeg; only beach and
    // photo leave an output file.
    write(pics("beach.gif"), QColor(30, 90, 200), "GIF");
    writeBytes(pics("broken.bmp"), "BM not really a bitmap");
    ASSERT_TRUE(QImage(16, 16, QImage::Format_ARGB32).save(pics("icon.ico"), "ICO"));
    write(pics("photo.jpeg"), QColor(200, 60, 40), "JPG");
    maker.open();
    maker.chooser.selectAll();
    maker.chooser.addToList();
    ASSERT_EQ(maker.chooser.chosen().size(), 4);
    maker.setOutputFolder(out());
    maker.setSuffix("_web");
    maker.setCompression(15);
    bool minimisedDuringRun = false;
    // Sampled at the moment the progress window opens, so it shows the window states during the
    // run.
    QObject::connect(&host.progressWindow, &progress::Progress::openChanged, [&] {
        if (host.progressWindow.isOpen())
            minimisedDuringRun = maker.minimised() && host.mainState == WindowState::Minimized;
    });
    host.questions.answerMessage(MessageAnswer::Yes);
    maker.make();

    ASSERT_EQ(host.questions.asked.size(), 4);
    QStringList said = texts();
    // The failure names the entry, then after a blank line what went wrong.
    EXPECT_TRUE(said[1].startsWith("Error creating image " + pics("broken.bmp") + ". Creation will proceed.\r\n\r\n"));
    // Only the first line is kept, dropping the error detail that follows the blank line.
    said[1] = said[1].section(QStringLiteral("\r\n"), 0, 0);
    EXPECT_EQ(said, (QStringList{QString::fromLatin1(save::makeQuestion),
                                 "Error creating image " + pics("broken.bmp") + ". Creation will proceed.",
                                 "Cannot find file", "JPGs successfully created."}));
    EXPECT_EQ(host.questions.asked[1].title, "JPG Maker...");
    EXPECT_EQ(host.questions.asked[1].icon, MessageIcon::Critical);
    EXPECT_EQ(host.questions.asked[2].title, "Error encountered!");
    EXPECT_EQ(host.questions.asked[2].icon, MessageIcon::None);
    EXPECT_EQ(host.questions.asked[3].icon, MessageIcon::Information);

    // The expected names drop the last four characters of the source and add the suffix and .jpg:
    // beach.gif becomes beach_web.jpg, photo.jpeg becomes photo._web.jpg.
    EXPECT_EQ(QDir(out()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"beach_web.jpg", "photo._web.jpg"}));
    EXPECT_TRUE(near(middleColour(out("beach_web.jpg")), QColor(30, 90, 200)));
    EXPECT_TRUE(near(middleColour(out("photo._web.jpg")), QColor(200, 60, 40)));

    EXPECT_TRUE(minimisedDuringRun) << "the run goes with JPG Maker and the main window minimised";
    // Starts at 0 when the window opens and rises by one per entry, ending at the maximum of 4.
    EXPECT_EQ(host.progressValues, (QList<int>{0, 1, 2, 3, 4})) << "the bar moves in list order";
    EXPECT_EQ(host.progressWindow.maximum(), 4);
    EXPECT_FALSE(host.progressWindow.isOpen());
    EXPECT_EQ(host.mainStates, (QList<WindowState>{WindowState::Minimized, WindowState::Maximized}));
    EXPECT_FALSE(maker.minimised()) << "JPG Maker comes back";
    EXPECT_FALSE(maker.running());
}

TEST_F(JpgMakerAlone, AnEntryConvertedInPlaceIsReplacedWhole)
{
    write(pics("a.jpg"), QColor(20, 160, 90), "JPG", {200, 100});
    // Size taken before the run; after re-encoding at compression 90 the file is expected to
    // differ from it.
    const qint64 before = QFile(pics("a.jpg")).size();
    maker.open();
    maker.chooser.selectAll();
    maker.chooser.addToList();
    maker.setOutputFolder(pics());
    maker.setCompression(90);
    host.questions.answerMessage(MessageAnswer::Yes);
    maker.make();
    EXPECT_EQ(texts().last(), "JPGs successfully created.");
    // Hidden files are listed too, so a leftover temporary file in the folder would show.
    EXPECT_EQ(QDir(pics()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.jpg"}) << "no temporary file stays";
    EXPECT_NE(QFile(pics("a.jpg")).size(), before) << "re-encoded at the new quality";
    EXPECT_EQ(QImage(pics("a.jpg")).size(), QSize(200, 100));
    EXPECT_TRUE(near(middleColour(pics("a.jpg")), QColor(20, 160, 90)));
}

TEST_F(JpgMakerAlone, EntriesSharingAFileLeaveWhatOneAfterTheOtherWould)
{
    // Two names for one output: the later entry's picture is the one left.
    write(pics("photo.bmp"), QColor(220, 30, 30), "BMP");
    write(pics("photo.gif"), QColor(30, 30, 220), "GIF");
    // An earlier entry's output read by a later one: the new output is read.
    write(pics("fresh.bmp"), QColor(30, 200, 30), "BMP");
    write(out("fresh_s.jpg"), QColor(220, 30, 30), "JPG");
    // A later entry's output is an earlier one's source: the old one is read.
    write(out("old_s.jpg"), QColor(220, 30, 30), "JPG");
    write(pics("old.bmp"), QColor(30, 200, 30), "BMP");
    // photo.bmp and photo.gif both map to photo_s.jpg; fresh.bmp writes fresh_s.jpg before the
    // next entry reads it; old_s.jpg is read before old.bmp writes over it.
    const QStringList entries{pics("photo.bmp"), pics("photo.gif"), pics("fresh.bmp"), out("fresh_s.jpg"),
                              out("old_s.jpg"),  pics("old.bmp")};
    // Three rounds with the same entries, each expected to end the same way.
    for (int round = 0; round < 3; ++round) {
        jpgmaker::JpegBatch batch(host.pictures, entries, out(), "_s", 0, 3);
        for (int i = 0; i < batch.count(); ++i)
            ASSERT_EQ(batch.take(i).outcome, save::Conversion::Outcome::Converted) << i;
        EXPECT_TRUE(near(middleColour(out("photo_s.jpg")), QColor(30, 30, 220))) << round;
        EXPECT_TRUE(near(middleColour(out("fresh_s_s.jpg")), QColor(30, 200, 30))) << round;
        EXPECT_TRUE(near(middleColour(out("old_s_s.jpg")), QColor(220, 30, 30))) << round;
        // Back as they were for the next round.
        write(out("fresh_s.jpg"), QColor(220, 30, 30), "JPG");
        write(out("old_s.jpg"), QColor(220, 30, 30), "JPG");
    }
}

// A codec that holds back one file until the test lets it go.
class HeldCodec final : public platform::PictureCodec {
public:
    platform::QtPictureCodec real;
    QString held;
    std::promise<void> release;
    // release is declared first, so its future exists when this member is built; the shared future
    // lets several threads wait on it.
    std::shared_future<void> released = release.get_future().share();

    platform::DecodedPicture load(const QString &path) override
    {
        // Only the held path blocks; every other path loads at once.
        if (path == held)
            released.wait();
        return real.load(path);
    }
    // Header reads pass straight through; only full loads are held.
    QSize headerSize(const QString &path) override { return real.headerSize(path); }
};

TEST_F(JpgMakerAlone, AnEntryConvertsWhileAnEarlierOneIsStillReading)
{
    // PNG files: they go through the reader (plain BMP files would not).
    write(pics("slow.png"), Qt::red, "PNG");
    write(pics("quick.png"), Qt::blue, "PNG");
    HeldCodec codec;
    codec.held = pics("slow.png");
    jpgmaker::JpegBatch batch(codec, {pics("slow.png"), pics("quick.png")}, out(), "", 0, 2);
    // Returns while slow.png is still blocked in load.
    EXPECT_EQ(batch.take(1).outcome, save::Conversion::Outcome::Converted) << "the second worker went on";
    EXPECT_FALSE(QFile::exists(out("slow.jpg")));
    int waits = 0;
    // Released before entry 0 is taken, else that take would wait forever.
    codec.release.set_value();
    EXPECT_EQ(batch.take(0, [&] { ++waits; }).outcome, save::Conversion::Outcome::Converted);
    EXPECT_TRUE(QFile::exists(out("slow.jpg")));
}

TEST_F(JpgMakerAlone, ClosedDuringARunTheWindowWaitsForTheFilesBeingConvertedThenGoes)
{
    for (const char *name : {"a.png", "b.png", "c.png", "d.png"})
        write(pics(name), Qt::red, "PNG");
    HeldCodec codec;
    codec.held = pics("a.png");
    // The maker's run now loads through the held codec, so a.png stays unfinished until released.
    host.codecInUse = &codec;
    host.threads = 1;
    // Limits the file list to the four PNGs, which addAllToList then adds.
    host.pattern = QStringLiteral("*.png");
    maker.open();
    maker.chooser.addAllToList();
    maker.setOutputFolder(out());
    int closeRequests = 0;
    QObject::connect(&maker, &jpgmaker::JpgMaker::closeRequested, [&] { ++closeRequests; });
    bool closedAtOnce = true;
    bool closeTried = false;
    // The first redraw during the run tries to close the window, then lets a.png go; std::exchange
    // makes this happen only once.
    host.whileDrawing = [&] {
        if (!std::exchange(closeTried, true)) {
            closedAtOnce = maker.close();
            codec.release.set_value();
        }
    };
    host.questions.answerMessage(MessageAnswer::Yes);
    maker.make();

    EXPECT_FALSE(closedAtOnce) << "the window stays while files are being written";
    EXPECT_EQ(closeRequests, 1);
    EXPECT_FALSE(maker.isOpen());
    EXPECT_FALSE(host.progressWindow.isOpen());
    EXPECT_EQ(texts(), QStringList{QString::fromLatin1(save::makeQuestion)}) << "no report after a closed run";
    EXPECT_TRUE(QFile::exists(out("a.jpg"))) << "the file being converted is finished";
    EXPECT_FALSE(QFile::exists(out("b.jpg"))) << "no file is started after the close";
    // No partial file is left in the output folder.
    EXPECT_EQ(QDir(out()).entryList(QDir::Hidden | QDir::Files).filter(".part").size(), 0);
}

TEST_F(JpgMakerAlone, MinimisingTakesTheMainWindowAlongAndRestoringGivesItsStateBack)
{
    // Starting maximised shows which state restore gives back.
    host.mainState = WindowState::Maximized;
    maker.open();
    maker.minimise();
    EXPECT_EQ(host.mainState, WindowState::Minimized);
    maker.restore();
    EXPECT_EQ(host.mainState, WindowState::Maximized);

    // Restored while the main window is not minimised: it stays as it is.
    host.mainState = WindowState::Normal;
    maker.minimise();
    // Set again after minimise, so the main window is not minimised when restore runs and is left
    // Normal.
    host.mainState = WindowState::Normal;
    maker.restore();
    EXPECT_EQ(host.mainState, WindowState::Normal);
    // The second restore records nothing, so three states in all.
    EXPECT_EQ(host.mainStates, (QList<WindowState>{WindowState::Minimized, WindowState::Maximized,
                                                   WindowState::Minimized}));
}

TEST(ProgressWindow, TheBarMovesWithinItsMaximumAndTheWindowGrowsForItsLine)
{
    progress::Progress progress;
    int openings = 0;
    QObject::connect(&progress, &progress::Progress::openChanged, [&] { ++openings; });
    // Maximum 3: the values 4 and -1 fall outside 0 to 3.
    progress.open(3);
    EXPECT_TRUE(progress.isOpen());
    EXPECT_EQ(openings, 1);
    progress.setValue(2);
    progress.setValue(4);
    progress.setValue(-1);
    EXPECT_EQ(progress.value(), 2) << "a value beyond the bar is ignored";
    // 255 twips with no line; setting a line adds 150.
    EXPECT_EQ(progress.heightTwips(), 255);
    progress.setLine("/p/a.jpg");
    EXPECT_EQ(progress.heightTwips(), 405);
    progress.setLine({});
    EXPECT_EQ(progress.heightTwips(), 255);
    // Closing fires openChanged again, the second of two.
    progress.close();
    EXPECT_FALSE(progress.isOpen());
    EXPECT_EQ(openings, 2);
}

} // namespace
