// The thumbnail browser on its own, against a scripted host: the folder it
// asks for, the captions, the cells in the folder's order with the files that
// are not pictures left out, the progress, giving up a load half-way, and
// opening a cell in the main window. The host keeps the decode work in a
// queue that the test runs, so that every step can be looked at.
#include "fakes/fake_dialogs.h"
#include "shared_thumbnail_checks.h"
#include "platform/qt/qt_picture_codec.h"
#include "thumbs/thumbnail_browser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <deque>

#include <sys/time.h>

using namespace lumivex;
using menus::MenuItem;
using thumbs::SharedSize;
using thumbs::SharedThumbnailCache;
using thumbs::ThumbnailBrowser;

namespace {

// The real codec, counting the decodes begun.
class CountingCodec final : public platform::PictureCodec {
public:
    // Each decode, full or scaled, adds one before passing the path on to the Qt codec; header
    // reads are passed on without counting.
    platform::DecodedPicture load(const QString &path) override
    {
        ++decodes;
        return real.load(path);
    }
    platform::DecodedPicture loadScaled(const QString &path, QSize atLeast) override
    {
        ++decodes;
        return real.loadScaled(path, atLeast);
    }
    QSize headerSize(const QString &path) override { return real.headerSize(path); }

    // Atomic, so the count stays exact however many threads run decode jobs.
    std::atomic<int> decodes{0};
    platform::QtPictureCodec real;
};

// Serves the browser from its own fields and records what it asks of the main window; decode jobs
// and background jobs are only queued, and they run when a test calls runWork or runBackground.
class ScriptedHost final : public thumbs::ThumbnailHost {
public:
    menus::MenuState menuState;
    menus::CommandRegistry registry;
    view::ImageView imageView{menuState};
    browse::FileListModel files;
    QString openFolderPath;
    QStringList opened;   // folders the main window was asked to open
    QList<int> selected;  // selections asked for
    QStringList calls;    // the other requests, in order
    bool fullScreen = false;
    int direction = 0;
    fakes::FakeDialogs mainDialogs;
    QLocale locale = QLocale::c();
    CountingCodec pictures;
    std::deque<std::function<void()>> work; // queued for the decode workers

    menus::MenuState &menus() override { return menuState; }
    menus::CommandRegistry &commands() override { return registry; }
    view::ImageView &view() override { return imageView; }
    const browse::FileListModel &fileList() const override { return files; }
    void selectFile(int index) override
    {
        files.setListIndex(index);
        selected.append(index);
    }
    int &browseDirection() override { return direction; }
    platform::Dialogs &dialogs() override { return mainDialogs; }
    const QLocale &numberLocale() const override { return locale; }
    QString &folder() override { return openFolderPath; }
    // Records the request first, then opens the folder in the file list; `openFolderPath` changes
    // only when the folder could be read, and it takes the list's own form of the path.
    bool openFolder(const QString &path) override
    {
        opened.append(path);
        files.setFolder(path);
        if (!files.readable())
            return false;
        openFolderPath = files.folder();
        return true;
    }
    void recentreImage() override { calls << QStringLiteral("recentre"); }
    void giveFileListFocus() override { calls << QStringLiteral("focus"); }
    bool fullScreenShows() const override { return fullScreen; }
    void closeFullScreen() override
    {
        fullScreen = false;
        calls << QStringLiteral("close full screen");
    }
    void showThumbnailsWindow() override { calls << QStringLiteral("show window"); }
    void closeGifViewer() override { calls << QStringLiteral("close gif viewer"); }
    platform::PictureCodec &codec() override { return pictures; }
    void runOnDecodeWorkers(std::function<void()> job) override { work.push_back(std::move(job)); }
    // One worker, so the browser's lookahead comes to filesAheadPerWorker jobs in all.
    int decodeWorkerCount() const override { return 1; }
    void runInBackground(std::function<void()> job) override { background.push_back(std::move(job)); }
    std::deque<std::function<void()>> background; // writes of the shared cache

    /// Runs the background work queued so far.
    void runBackground()
    {
        while (!background.empty()) {
            // Each job is moved out and popped before it runs, so any jobs it queues land behind
            // the rest and the loop still reaches them.
            const std::function<void()> job = std::move(background.front());
            background.pop_front();
            job();
        }
    }

    /// Runs `count` queued jobs (all when -1), then lets their results in.
    void runWork(int count = -1)
    {
        // With count -1 the loop drains the queue, including jobs queued by the jobs it runs;
        // processEvents then lets queued signals and events reach the browser.
        for (int done = 0; !work.empty() && (count < 0 || done < count); ++done) {
            const std::function<void()> job = std::move(work.front());
            work.pop_front();
            job();
        }
        QCoreApplication::processEvents();
    }
};

class ThumbnailBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // Cleaned so that paths built from it match those the browser reports in captions and in
        // chosenFolder.
        folder = QDir::cleanPath(root.filePath(QStringLiteral("Photos")));
        ASSERT_TRUE(QDir().mkpath(folder));
        // The main window's folder is the root, which the first folder question offers as its
        // default.
        host.openFolderPath = QDir::cleanPath(root.path());
        // The desktop's shared thumbnails go to a folder of the test's own.
        previousCache = qgetenv("XDG_CACHE_HOME");
        // The shared cache then lives under root/cache/thumbnails and goes away with the temporary
        // directory; TearDown puts the old value back.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(root.filePath(QStringLiteral("cache"))));
        host.menuState.setChecked(MenuItem::ShareThumbnails, true); // as the program starts
    }
    void TearDown() override { qputenv("XDG_CACHE_HOME", previousCache); }

    void picture(const QString &path, QSize size, const char *format = nullptr)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(30, 90, 200));
        ASSERT_TRUE(image.save(path, format)) << path.toStdString();
    }
    // Without a format, QImage::save picks one from the file's suffix; passing a format lets a
    // file's contents differ from its name.
    void picture(const char *name, QSize size = {40, 30}, const char *format = nullptr)
    {
        picture(folder + u'/' + QLatin1String(name), size, format);
    }
    void text(const char *name, const QByteArray &bytes)
    {
        QFile file(folder + u'/' + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    /// Browses to `chosen` and runs the work to its end.
    void browseTo(const QString &chosen)
    {
        dialogs.answerFolder(chosen);
        browser.browseFolder(dialogs);
        // Finishing a file can queue the next ones, so the queue is drained until a pass leaves it
        // empty.
        host.runWork();
        while (!host.work.empty())
            host.runWork();
    }

    QStringList cellNames() const
    {
        QStringList names;
        for (const thumbs::ThumbnailCell &cell : browser.cells())
            names << cell.name;
        return names;
    }

    QString caption(int count) const
    {
        // For example, caption(4) is "Thumbs [<folder>] · 4 Images".
        return QStringLiteral("Thumbs [") + folder + QStringLiteral("] \u00b7 ") + QString::number(count) +
               QStringLiteral(" Images");
    }

    QTemporaryDir root;
    QByteArray previousCache;
    QString folder;
    ScriptedHost host;
    fakes::FakeDialogs dialogs; // the browser window's own
    // Declared last, so host and dialogs exist before the browser is built and outlive it.
    ThumbnailBrowser browser{host};
};

TEST_F(ThumbnailBrowserTest, CancellingTheFirstQuestionLeavesTheWindowEmpty)
{
    // An empty answer is how the question reports Cancel.
    dialogs.answerFolder(QString());
    browser.windowShown(dialogs);

    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].kind, fakes::Question::Kind::PickFolder);
    EXPECT_EQ(dialogs.asked[0].text, ThumbnailBrowser::folderPrompt);
    EXPECT_EQ(dialogs.asked[0].defaultAnswer, host.openFolderPath); // the main window's folder
    EXPECT_EQ(browser.caption(), "Thumbs...");
    EXPECT_TRUE(browser.cells().empty());
    EXPECT_FALSE(browser.progress().visible);
    EXPECT_TRUE(host.work.empty());

    // Later showings ask nothing; Refresh has no folder to read.
    browser.windowShown(dialogs);
    browser.refresh();
    EXPECT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(browser.caption(), "Thumbs...");
    EXPECT_TRUE(host.work.empty());
}

TEST_F(ThumbnailBrowserTest, CellsInTheFolderOrderWithoutTheFilesThatAreNotPictures)
{
    // Nine files: six match the browser's patterns, and of those c.gif holds text and e.bmp is
    // empty, so those two fail to decode.
    picture("b.jpg", {400, 300});
    picture("A.bmp", {200, 100});
    text("c.gif", "not a picture");
    picture("d.ico", {48, 48}, "ICO");
    text("e.bmp", "");
    picture("f.dib", {10, 10}, "BMP");
    // Outside the browser's patterns: no .jpeg, .jfif, .jpe, .jif, .png.
    picture("g.jpeg", {10, 10}, "JPG");
    picture("h.jfif", {10, 10}, "JPG");
    picture("i.png", {10, 10});
    QSignalSpy finished(&browser, &ThumbnailBrowser::loadFinished);
    QStringList seenCaptions;
    QObject::connect(&browser, &ThumbnailBrowser::captionChanged, [&] { seenCaptions << browser.caption(); });

    browseTo(folder);

    // Zero when the load starts, six once the matching files are listed, and four when the two
    // undecodable files have been dropped at the end.
    EXPECT_EQ(seenCaptions, (QStringList{caption(0), caption(6), caption(4)}));
    // A.bmp sorts before b.jpg, so the order ignores case.
    EXPECT_EQ(cellNames(), (QStringList{"A.bmp", "b.jpg", "d.ico", "f.dib"}));
    for (const thumbs::ThumbnailCell &cell : browser.cells()) {
        EXPECT_EQ(cell.thumbnail.size(), QSize(64, 64)); // only the thumbnails are kept
        EXPECT_TRUE(cell.toolTip.isEmpty());
    }
    EXPECT_EQ(browser.statusFolder(), folder + u'/');
    EXPECT_EQ(browser.selectedIndex(), 0);
    EXPECT_FALSE(browser.progress().visible);
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(ThumbnailBrowserTest, ProgressAndCellsAdvanceFileByFileInListOrder)
{
    for (const char *name : {"1.bmp", "2.bmp", "3.bmp", "4.bmp"})
        picture(name);
    QStringList steps;
    QObject::connect(&browser, &ThumbnailBrowser::progressChanged, [&] {
        const thumbs::ThumbnailProgress &progress = browser.progress();
        steps << (progress.visible ? QStringLiteral("%1% %2").arg(progress.percent).arg(progress.text)
                                   : QStringLiteral("hidden"));
    });
    QObject::connect(&browser, &ThumbnailBrowser::cellAdded,
                     [&](int index) { steps << "cell " + cellNames().at(index); });

    dialogs.answerFolder(folder);
    browser.browseFolder(dialogs);
    // One job per file: with only four files, the lookahead does not limit the queue.
    ASSERT_EQ(host.work.size(), 4u);
    // The second file is done first: nothing shows until the first is in.
    std::swap(host.work[0], host.work[1]);
    host.runWork(1);
    EXPECT_TRUE(browser.cells().empty());
    host.runWork(1);
    EXPECT_EQ(cellNames(), (QStringList{"1.bmp", "2.bmp"}));
    host.runWork();

    // Each file's progress step comes before its cell, the percentage is files done out of four,
    // and the bar hides once the last cell is in.
    EXPECT_EQ(steps, (QStringList{"0% ", "25% 1.bmp", "cell 1.bmp", "50% 2.bmp", "cell 2.bmp", "75% 3.bmp",
                                  "cell 3.bmp", "100% 4.bmp", "cell 4.bmp", "hidden"}));
}

TEST_F(ThumbnailBrowserTest, CaptionCountsWithThousandsSeparators)
{
    for (int index = 0; index < 1234; ++index) {
        // Empty .gif files: each counts in the listing caption, and none survives decoding.
        QFile file(folder + QStringLiteral("/%1.gif").arg(index, 4, 10, QLatin1Char('0')));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A German locale groups thousands with a dot, so the count reads 1.234.
    host.locale = QLocale(QLocale::German);
    QStringList seenCaptions;
    QObject::connect(&browser, &ThumbnailBrowser::captionChanged, [&] { seenCaptions << browser.caption(); });
    browseTo(folder);
    ASSERT_EQ(seenCaptions.size(), 3);
    EXPECT_EQ(seenCaptions[1], QStringLiteral("Thumbs [") + folder + QStringLiteral("] \u00b7 1.234 Images"));
    // No file decoded, so the final caption counts zero.
    EXPECT_EQ(browser.caption(), caption(0));
}

TEST_F(ThumbnailBrowserTest, RefreshHalfWayGivesUpTheFirstLoadAtOnce)
{
    const int ahead = ThumbnailBrowser::filesAheadPerWorker;
    QStringList names;
    // ahead + 2 files, numbered with two digits so that their names sort in number order.
    for (int index = 1; index <= ahead + 2; ++index) {
        names << QStringLiteral("%1.bmp").arg(index, 2, 10, QLatin1Char('0'));
        picture(folder + u'/' + names.last(), {40, 30});
    }
    dialogs.answerFolder(folder);
    browser.browseFolder(dialogs);
    // So many files ahead of the one worker, no more.
    EXPECT_EQ(host.work.size(), size_t(ahead));
    host.runWork(1);
    ASSERT_EQ(cellNames(), names.mid(0, 1));
    // Finishing one file queues one more, which keeps `ahead` jobs in the queue.
    EXPECT_EQ(host.work.size(), size_t(ahead));
    const int decodesBefore = host.pictures.decodes;
    // The folder changes; Refresh starts again from its first file.
    ASSERT_TRUE(QFile::remove(folder + u'/' + names.takeAt(1)));
    browser.refresh();
    EXPECT_TRUE(browser.cells().empty());
    // The first load's queued files are skipped without a decode.
    for (int job = 0; job < ahead; ++job) {
        host.work.front()();
        host.work.pop_front();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(host.pictures.decodes, decodesBefore);
    EXPECT_TRUE(browser.cells().empty());
    while (!host.work.empty())
        host.runWork();
    // The new load lists the folder as it is now, without 02.bmp.
    EXPECT_EQ(cellNames(), names);
    EXPECT_EQ(browser.caption(), caption(int(names.size())));
}

TEST_F(ThumbnailBrowserTest, ClosingHalfWayStopsTheWorkAndForgetsTheFolder)
{
    for (const char *name : {"1.bmp", "2.bmp", "3.bmp", "4.bmp", "5.bmp"})
        picture(name);
    dialogs.answerFolder(folder);
    browser.windowShown(dialogs);
    host.runWork(1);
    ASSERT_EQ(browser.cells().size(), 1u);
    const int decodesBefore = host.pictures.decodes;

    // Closing with files still queued: the remaining jobs run without decoding, and every piece of
    // the browser's state goes back to empty.
    browser.windowClosed();
    host.runWork();
    EXPECT_EQ(host.pictures.decodes, decodesBefore);
    EXPECT_TRUE(browser.cells().empty());
    EXPECT_EQ(browser.caption(), "Thumbs...");
    EXPECT_EQ(browser.statusFolder(), "");
    EXPECT_FALSE(browser.progress().visible);
    EXPECT_FALSE(browser.loading());

    // Opened again, the window asks for a folder again.
    dialogs.answerFolder(QString());
    browser.windowShown(dialogs);
    // A second question: closing cleared the chosen folder, so the next showing asks as the first
    // one did.
    EXPECT_EQ(dialogs.asked.size(), 2);
}

TEST_F(ThumbnailBrowserTest, AFolderThatCannotBeReadKeepsTheGrid)
{
    picture("1.bmp");
    browseTo(folder);
    ASSERT_EQ(cellNames(), (QStringList{"1.bmp"}));

    // A folder that does not exist is rejected without clearing the grid, the caption or the
    // chosen folder.
    browseTo(root.filePath(QStringLiteral("no such folder")));
    EXPECT_EQ(cellNames(), (QStringList{"1.bmp"}));
    EXPECT_EQ(browser.caption(), caption(1));
    EXPECT_EQ(browser.chosenFolder(), folder);
}

TEST_F(ThumbnailBrowserTest, ClickingACellSelectsItAndShowsItsName)
{
    picture("1.bmp");
    picture("2.bmp");
    browseTo(folder);
    browser.selectCell(1);
    EXPECT_EQ(browser.selectedIndex(), 1);
    // Only the selected cell shows its name as a tool tip.
    EXPECT_EQ(browser.cells()[1].toolTip, "2.bmp");
    EXPECT_TRUE(browser.cells()[0].toolTip.isEmpty());
    browser.selectCell(2); // no such cell
    EXPECT_EQ(browser.selectedIndex(), 1);
    // A new load selects the first cell again.
    browser.refresh();
    host.runWork();
    EXPECT_EQ(browser.selectedIndex(), 0);
}

TEST_F(ThumbnailBrowserTest, OpenShowsTheCellInTheMainWindowsFolderOfTheSameCase)
{
    // Two folders whose names differ only in case: the one browsed opens.
    const QString other = QDir::cleanPath(root.filePath(QStringLiteral("photos")));
    ASSERT_TRUE(QDir().mkpath(other));
    picture(other + QStringLiteral("/b.bmp"), {10, 10});
    picture("a.bmp");
    picture("B.bmp");
    picture("b.bmp");
    host.files.setFolder(other);
    host.openFolderPath = other;
    browseTo(folder);
    ASSERT_EQ(cellNames(), (QStringList{"a.bmp", "B.bmp", "b.bmp"}));

    // Cell 1 is B.bmp; opening it switches the main window to the browsed folder and selects that
    // exact name.
    browser.selectCell(1);
    browser.openSelected();
    EXPECT_EQ(host.opened, QStringList{folder});
    EXPECT_EQ(host.files.selectedName(), "B.bmp"); // the exact name, not b.bmp
    // The main window is recentred and then the file list is given focus, in that order.
    EXPECT_EQ(host.calls, (QStringList{"recentre", "focus"}));
}

TEST_F(ThumbnailBrowserTest, OpenWithNoCellChangesNothing)
{
    // Before any load there is no cell, and an empty folder leaves none either.
    browser.openSelected();
    browseTo(folder); // an empty folder
    EXPECT_EQ(browser.caption(), caption(0));
    browser.openSelected();
    EXPECT_TRUE(host.opened.isEmpty());
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(ThumbnailBrowserTest, AnimatedGifViewerFollowsTheOpenedFileWhenAutoOpenIsOn)
{
    // a.gif holds PNG data, yet it still decodes into a cell and brings up the GIF viewer below.
    picture("a.gif", {10, 10}, "PNG"); // pictures are read by their content
    picture("b.bmp");
    int gifViewerRuns = 0;
    // Registered so the test counts each time the browser runs the viewer command.
    host.registry.add(MenuItem::SeeAnimatedGif, [&] { ++gifViewerRuns; });
    browseTo(folder);

    browser.openSelected(); // a.gif, the option off
    EXPECT_EQ(gifViewerRuns, 0);
    host.menuState.setChecked(MenuItem::AutoOpenGifViewer, true);
    // With AutoOpenGifViewer checked, opening a.gif runs the viewer command and does not close the
    // viewer.
    browser.openSelected();
    EXPECT_EQ(gifViewerRuns, 1);
    EXPECT_FALSE(host.calls.contains("close gif viewer"));
    browser.selectCell(1);
    // Opening b.bmp, which is not a GIF, closes the viewer instead of running it.
    browser.openSelected();
    EXPECT_EQ(gifViewerRuns, 1);
    EXPECT_TRUE(host.calls.contains("close gif viewer"));
}

TEST_F(ThumbnailBrowserTest, TheCommandClosesFullScreenFirst)
{
    browser.showWindow();
    EXPECT_EQ(host.calls, QStringList{"show window"});
    host.calls.clear();
    host.fullScreen = true;
    // In full screen, full screen is closed before the window is shown.
    browser.showWindow();
    EXPECT_EQ(host.calls, (QStringList{"close full screen", "show window"}));
}

// A thumbnail of the shared cache as another program writes it: through its
// own PNG writer, a colour of its own, the URI and the modification time
// `ageSeconds` older than the file's.
void writeForeignThumbnail(const QString &path, QColor colour, qint64 ageSeconds = 0)
{
    // Named and placed by the cache's own thumbnailPath, so the browser looks up exactly this
    // file.
    const SharedThumbnailCache cache(SharedThumbnailCache::userFolder());
    QImage thumbnail(128, 96, QImage::Format_RGB32);
    thumbnail.fill(colour);
    thumbnail.setText(QStringLiteral("Thumb::URI"), QString::fromLatin1(SharedThumbnailCache::uriFor(path)));
    thumbnail.setText(QStringLiteral("Thumb::MTime"),
                      QString::number(thumbs_checks::modificationTime(path) - ageSeconds));
    thumbnail.setText(QStringLiteral("Software"), QStringLiteral("Another Viewer 2.0"));
    const QString file = cache.thumbnailPath(path, SharedSize::Normal);
    // Its folders the owner's alone, as the standard asks.
    for (const QString &made : {cache.folder(), QFileInfo(file).path()}) {
        ASSERT_TRUE(QDir().mkpath(made));
        ASSERT_TRUE(QFile::setPermissions(made, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    ASSERT_TRUE(thumbnail.save(file, "PNG"));
}

// The colour in the middle of a cell's thumbnail, the picture's middle.
QColor middleOf(const thumbs::ThumbnailCell &cell) { return cell.thumbnail.pixelColor(32, 32); }

// Within 4 per channel, enough for the colour shifts that JPEG compression and scaling bring.
bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 4 && std::abs(a.green() - b.green()) <= 4 && std::abs(a.blue() - b.blue()) <= 4;
}

TEST_F(ThumbnailBrowserTest, SharedThumbnailsAreShownWithoutDecodingAndStaleOnesMadeAnew)
{
    const QColor photoColour(30, 90, 200), theirs(200, 20, 160), stale(20, 200, 40);
    picture("a.jpg", {400, 300});
    picture("b.jpg", {400, 300});
    writeForeignThumbnail(folder + QStringLiteral("/a.jpg"), theirs);
    // Sixty seconds older than the file, so b.jpg's thumbnail does not match and the photo is
    // decoded again.
    writeForeignThumbnail(folder + QStringLiteral("/b.jpg"), stale, 60); // made before the file last changed
    const QString theirFile =
        SharedThumbnailCache(SharedThumbnailCache::userFolder()).thumbnailPath(folder + QStringLiteral("/a.jpg"), SharedSize::Normal);
    const QByteArray theirBytes = [&] {
        QFile file(theirFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    browseTo(folder);

    ASSERT_EQ(cellNames(), (QStringList{"a.jpg", "b.jpg"}));
    EXPECT_EQ(host.pictures.decodes, 1); // b.jpg alone
    const thumbs::ThumbnailCell &a = browser.cells()[0];
    EXPECT_EQ(a.thumbnail.size(), QSize(64, 64));
    EXPECT_EQ(middleOf(a), theirs);
    // Placed as the picture's own shape: 62 x 46 at (1, 9), its outline around it.
    EXPECT_EQ(a.thumbnail.pixelColor(1, 9), theirs);
    EXPECT_EQ(a.thumbnail.pixelColor(62, 54), theirs);
    EXPECT_NE(a.thumbnail.pixelColor(1, 8), theirs);
    EXPECT_NE(a.thumbnail.pixelColor(1, 55), theirs);
    EXPECT_TRUE(near(middleOf(browser.cells()[1]), photoColour)) << middleOf(browser.cells()[1]).name().toStdString();

    // The stale thumbnail is replaced once the grid has its own; the other
    // program's current one is left as it was.
    host.runBackground();
    const SharedThumbnailCache cache(SharedThumbnailCache::userFolder());
    thumbs_checks::expectStandardThumbnail(cache, folder + QStringLiteral("/b.jpg"), SharedSize::Normal, {128, 96},
                                           "image/jpeg");
    const auto renewed = cache.read(folder + QStringLiteral("/b.jpg"), SharedSize::Normal);
    ASSERT_TRUE(renewed);
    // The renewed thumbnail has the photo's colour, not the stale one.
    EXPECT_TRUE(near(renewed->picture.pixelColor(64, 48), photoColour));
    QFile their(theirFile);
    ASSERT_TRUE(their.open(QIODevice::ReadOnly));
    // Compared byte for byte with what was read before the load.
    EXPECT_EQ(their.readAll(), theirBytes);

    // Made again, every thumbnail now comes from the cache.
    browser.refresh();
    while (!host.work.empty())
        host.runWork();
    // Decodes stay at one: both thumbnails are now read from the cache.
    EXPECT_EQ(host.pictures.decodes, 1);
    ASSERT_EQ(cellNames(), (QStringList{"a.jpg", "b.jpg"}));
    EXPECT_TRUE(near(middleOf(browser.cells()[1]), photoColour));
}

TEST_F(ThumbnailBrowserTest, ThumbnailsAreWrittenOnlyAfterTheGridHasThem)
{
    picture("a.jpg", {400, 300});
    const QString path = folder + QStringLiteral("/a.jpg");
    const SharedThumbnailCache cache(SharedThumbnailCache::userFolder());
    dialogs.answerFolder(folder);
    browser.browseFolder(dialogs);
    host.runWork();
    ASSERT_EQ(cellNames(), QStringList{"a.jpg"});
    // Nothing is on disk although the cell is already shown: the write waits in one background
    // job.
    EXPECT_FALSE(QFile::exists(cache.thumbnailPath(path, SharedSize::Normal)));
    ASSERT_EQ(host.background.size(), 1u);

    host.runBackground();
    thumbs_checks::expectStandardThumbnail(cache, path, SharedSize::Normal, {128, 96}, "image/jpeg");
    EXPECT_EQ(cache.thumbnailPath(path, SharedSize::Normal),
              root.filePath(QStringLiteral("cache/thumbnails/normal/")) +
                  SharedThumbnailCache::fileNameFor(SharedThumbnailCache::uriFor(path)));
}

// With a device pixel ratio of 2, cells are 128x128 device pixels and the large thumbnail is
// written: 600x300 fitted to 256 wide gives 256x128.
TEST_F(ThumbnailBrowserTest, OnAScreenOfTwoDevicePixelsAPixelTheLargeThumbnailIsWritten)
{
    picture("a.bmp", {600, 300}, "BMP");
    const QString path = folder + QStringLiteral("/a.bmp");
    browser.setDevicePixelRatio(2);
    browseTo(folder);
    host.runBackground();
    ASSERT_EQ(browser.cells().size(), 1u);
    EXPECT_EQ(browser.cells()[0].thumbnail.size(), QSize(128, 128));
    const SharedThumbnailCache cache(SharedThumbnailCache::userFolder());
    thumbs_checks::expectStandardThumbnail(cache, path, SharedSize::Large, {256, 128}, "image/bmp");
    // Only the size asked for is written.
    EXPECT_FALSE(QFile::exists(cache.thumbnailPath(path, SharedSize::Normal)));
}

TEST_F(ThumbnailBrowserTest, ADamagedFileIsNotedAsAFailureAndNotTriedAgainUntilItChanges)
{
    picture("a.jpg", {400, 300});
    // Header bytes followed by filler: decoding fails, so the file gets no cell and a failure note
    // is written.
    text("damaged.jpg", QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF", 10) + QByteArray(200, 'x'));
    const QString damaged = folder + QStringLiteral("/damaged.jpg");
    browseTo(folder);
    host.runBackground();
    EXPECT_EQ(cellNames(), QStringList{"a.jpg"});
    const SharedThumbnailCache cache(SharedThumbnailCache::userFolder());
    const QString noted = cache.failurePath(damaged);
    // The note lies in this program's fail folder under the URI's MD5 name, and no normal
    // thumbnail is made.
    EXPECT_EQ(noted, root.filePath(QStringLiteral("cache/thumbnails/fail/lumivex/")) +
                         SharedThumbnailCache::fileNameFor(SharedThumbnailCache::uriFor(damaged)));
    thumbs_checks::expectKeys(noted, damaged, /*withSize=*/false);
    EXPECT_EQ(thumbs_checks::modeOf(noted), 0600);
    EXPECT_FALSE(QFile::exists(cache.thumbnailPath(damaged, SharedSize::Normal)));

    // Refresh decodes nothing: one thumbnail is in the cache, the other file failed.
    const int decodesBefore = host.pictures.decodes;
    browser.refresh();
    while (!host.work.empty())
        host.runWork();
    EXPECT_EQ(host.pictures.decodes, decodesBefore);
    EXPECT_EQ(cellNames(), QStringList{"a.jpg"});

    // Mended, it is read again.
    picture("damaged.jpg", {40, 30});
    // The time is set well past the note's Thumb::MTime, since MTime holds whole seconds and a
    // rewrite within the same second would look unchanged.
    struct timeval later[2] = {{2'000'000'000, 0}, {2'000'000'000, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(damaged).constData(), later), 0);
    browser.refresh();
    while (!host.work.empty())
        host.runWork();
    EXPECT_EQ(cellNames(), (QStringList{"a.jpg", "damaged.jpg"}));
}

TEST_F(ThumbnailBrowserTest, WithSharingOffTheCacheIsReadButNeverWritten)
{
    picture("a.jpg", {400, 300});
    picture("b.jpg", {400, 300});
    text("c.jpg", "not a picture");
    const QColor theirs(200, 20, 160);
    writeForeignThumbnail(folder + QStringLiteral("/a.jpg"), theirs);
    const QString cacheFolder = SharedThumbnailCache::userFolder();
    // Lists the files in the normal folder, the large folder and this program's fail folder.
    const auto listing = [&] {
        QStringList files;
        for (const char *sub : {"normal", "large", "fail/lumivex"})
            for (const QString &file : QDir(cacheFolder + u'/' + QLatin1String(sub)).entryList(QDir::Files | QDir::Hidden))
                files << QLatin1String(sub) + u'/' + file;
        return files;
    };
    const QStringList before = listing();
    // Only the other program's thumbnail of a.jpg is there.
    ASSERT_EQ(before.size(), 1);

    host.menuState.setChecked(MenuItem::ShareThumbnails, false);
    browseTo(folder);
    host.runBackground();
    ASSERT_EQ(cellNames(), (QStringList{"a.jpg", "b.jpg"}));
    // a.jpg's cell still shows the shared thumbnail, so reading is unaffected.
    EXPECT_EQ(middleOf(browser.cells()[0]), theirs);
    EXPECT_TRUE(host.background.empty());
    // Neither b.jpg's thumbnail nor c.jpg's failure is written: no background job is queued and
    // the listing is unchanged.
    EXPECT_EQ(listing(), before);
}

} // namespace
