// Opening pictures fitted and stepping through a folder with pictures decoded
// ahead: what is shown (title, geometry, pixels) is what a whole decode on
// every open shows, and the pictures next in line are ready before they are
// asked for.
#include "app/main_window_logic.h"
#include "fakes/fake_dialogs.h"
#include "main_window_fixture.h"
#include "platform/qt/qt_picture_codec.h"
#include "fakes/waiting.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>


using namespace lumivex;
using menus::MenuItem;
using app::MainWindowLogic;

namespace {

// The program's codec, counting the decodes of each file.
class CountingCodec : public platform::PictureCodec {
public:
    // A whole decode is counted with an empty size asked, then handed to the Qt codec unchanged.
    platform::DecodedPicture load(const QString &path) override
    {
        count(path);
        return m_codec.load(path);
    }
    // A reduced decode is recorded with the size asked, so sizesAsked can tell it apart from a
    // whole decode, whose entry is an empty QSize.
    platform::DecodedPicture loadScaled(const QString &path, QSize atLeast) override
    {
        count(path, atLeast);
        return m_codec.loadScaled(path, atLeast);
    }
    // A region decode counts twice: once in decodes with an empty size, as a whole decode would,
    // and once more in m_regionDecodes. So two windows that each open a picture by region give
    // decodes of 2 and regionDecodes of 2.
    platform::DecodedPicture loadRegion(const QString &path, QRect region) override
    {
        count(path);
        {
            const std::lock_guard lock(m_mutex);
            ++m_regionDecodes[path];
        }
        return m_codec.loadRegion(path, region);
    }
    // Not counted: finishing a region decode adds nothing to decodes. That is why a region open
    // followed by its rest still reads as one decode.
    bool decodeRest(const QString &path, const platform::DecodedPicture &picture,
                    const std::function<bool(int rows)> &progress) override
    {
        return m_codec.decodeRest(path, picture, progress);
    }
    // Header reads are not counted, so sizing a picture from its header never shows up as a
    // decode.
    QSize headerSize(const QString &path) override { return m_codec.headerSize(path); }

    // Uses find rather than operator[], so asking about a file never decoded returns 0 without
    // adding an entry, and the method can stay const.
    int decodes(const QString &path) const
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_decodes.find(path);
        return found == m_decodes.end() ? 0 : found->second;
    }
    /// The sizes asked of each decode of `path`, in order; an empty size
    /// for a whole decode.
    QList<QSize> sizesAsked(const QString &path) const
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_sizes.find(path);
        return found == m_sizes.end() ? QList<QSize>() : found->second;
    }
    // Counts only loadRegion calls; the same calls are also included in decodes.
    int regionDecodes(const QString &path) const
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_regionDecodes.find(path);
        return found == m_regionDecodes.end() ? 0 : found->second;
    }

private:
    // Decodes may run on decode-ahead workers while the test thread reads the counts, so every map
    // access here and in the readers holds m_mutex.
    void count(const QString &path, QSize asked = QSize())
    {
        const std::lock_guard lock(m_mutex);
        ++m_decodes[path];
        m_sizes[path].append(asked);
    }

    platform::QtPictureCodec m_codec;
    // Mutable so the const readers can lock it.
    mutable std::mutex m_mutex;
    std::map<QString, int> m_decodes;
    std::map<QString, QList<QSize>> m_sizes;
    std::map<QString, int> m_regionDecodes;
};

// The program's codec as it was before reduced decodes: every picture whole.
class WholeDecodesCodec : public platform::PictureCodec {
public:
    // Only whole decodes and header sizes are overridden; every other codec call goes to what
    // PictureCodec itself provides. This window is the reference that the reduced-decode window
    // must match.
    platform::DecodedPicture load(const QString &path) override { return m_codec.load(path); }
    QSize headerSize(const QString &path) override { return m_codec.headerSize(path); }

private:
    platform::QtPictureCodec m_codec;
};

// The colour of picture `number`: far apart from its neighbours' even after
// JPEG's losses.
QColor colourOf(int number)
{
    // Hue advances 67 degrees per number, wrapping at 360. For example, 0 gives 0, 1 gives 67, 5
    // gives 335, 6 gives 42 and 7 gives 109. Saturation and value stay high so the hues stay
    // distinct.
    return QColor::fromHsv((number * 67) % 360, 255, 230);
}

::testing::AssertionResult near(QColor actual, QColor expected)
{
    // Sum of the absolute red, green and blue differences. For example, (200,40,40) against
    // (210,30,45) is 10+10+5 = 25, which passes the tolerance of 30.
    const int distance = std::abs(actual.red() - expected.red()) + std::abs(actual.green() - expected.green())
                         + std::abs(actual.blue() - expected.blue());
    if (distance <= 30)
        return ::testing::AssertionSuccess();
    // The failure message names both colours, so a stale or wrong picture shows which colour was
    // drawn instead.
    return ::testing::AssertionFailure() << actual.name().toStdString() << " is not " << expected.name().toStdString();
}

// Each test builds its windows itself, on a codec of its choosing.
class DisplayTest : public lumivex::testing::MainWindowFixture {
protected:
    // Wrapped in ASSERT_NO_FATAL_FAILURE so a failed folder setup stops the test before any
    // picture is written.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(useTemporaryFolders()); }

    // `count` camera-like JPEG pictures of `size`, each of its own colour.
    void writePictures(int count, QSize size)
    {
        for (int number = 0; number < count; ++number) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(colourOf(number));
            // Saved as JPEG at quality 90, so the decoded colours drift slightly, which near()
            // allows for.
            ASSERT_TRUE(image.save(path(number), "JPG", 90));
        }
    }
    // The number is zero-padded to two digits, so 3 gives photo03.jpg.
    QString path(int number) const { return pictures.filePath(QStringLiteral("photo%1.jpg").arg(number, 2, 10, QLatin1Char('0'))); }
    // Starts with no picture on the command line, then opens the whole folder. With fittedLock,
    // the zoom lock menu item is checked and the view's zoom is set to best fit directly, before
    // any file is selected.
    std::unique_ptr<MainWindowLogic> makeLogic(platform::PictureCodec &codecToUse, bool fittedLock)
    {
        // An empty command line means no picture is opened during start-up.
        auto made = startLogic(codecToUse, QString());
        EXPECT_TRUE(made->openBar.openFolder(folder()));
        if (fittedLock) {
            made->menus.setChecked(MenuItem::ZoomLock, true);
            made->view.zoom = view::Zoom::BestFit;
        }
        return made;
    }

    // The services are built from the fixture's fakes plus the codec given. startPicture defaults
    // to Decoded; DecodingOnWorker is passed by the tests that take the start picture later
    // through decodeDeferredPicture.
    std::unique_ptr<MainWindowLogic> startLogic(
        platform::PictureCodec &codecToUse, const QString &commandLine,
        MainWindowLogic::StartPicture startPicture = MainWindowLogic::StartPicture::Decoded)
    {
        auto made = std::make_unique<MainWindowLogic>(app::Services{dialogs, codecToUse, timers, random, shell, clipboard, windowCapture, printer});
        made->startUp(commandLine, startPicture);
        return made;
    }

    // A camera-like photo: detail everywhere, so that any pixel out of
    // place shows.
    void writePhoto(int number, QSize size)
    {
        // Every pixel differs from its neighbours. For pixel (10,3) of photo 0, red is (70+3)%256
        // = 73, green is 15, and blue is 200, because (10/9 + 3/11) % 2 is 1. The number is added
        // to blue so photos 0 and 1 differ.
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 5) % 256, ((x / 9 + y / 11) % 2) * 200 + number));
        ASSERT_TRUE(image.save(path(number), "JPG", 90));
    }

    // The shown position is 1-based: number 1 of 3 gives "] 2 of 3". The path is passed through
    // QDir::cleanPath, as it is in the real title.
    QString normalTitle(int number, int count) const
    {
        return QStringLiteral("Zorvan Lumivex \u00b7 [") + QDir::cleanPath(path(number)) +
               QStringLiteral("] %1 of %2").arg(number + 1).arg(count);
    }

    // Samples the centre pixel of the picture the view holds. The pictures are filled with one
    // colour, so the centre stands for the whole picture whatever its reduced size.
    QColor shownColour() const
    {
        const QImage &picture = logic->view.image.picture;
        return picture.pixelColor(picture.width() / 2, picture.height() / 2);
    }

    // Polls for up to patientWaitMs until the decode-ahead cache holds the picture at the sizing
    // an open would use now. It returns false if that time runs out.
    bool decodedAhead(int number)
    {
        return QTest::qWaitFor(
            [&] { return logic->decodeAhead().isReady(path(number), logic->view.sizingForOpen()); }, patientWaitMs);
    }

    // Each test builds a fresh counter, so counts start at zero.
    CountingCodec codec; // in place of the fixture's own codec
};

TEST_F(DisplayTest, FittedPictureIsDecodedAtTheSizeDrawnAndPlacedAsAWholeDecodeIs)
{
    writePictures(3, {1600, 1200});
    WholeDecodesCodec wholeCodec;
    // The reference window decodes whole pictures, so its title and geometry are what a reduced
    // decode must reproduce exactly.
    const std::unique_ptr<MainWindowLogic> reference = makeLogic(wholeCodec, true);
    logic = makeLogic(codec, true);

    reference->selectFile(1);
    logic->selectFile(1);

    const view::ImageControl &image = logic->view.image;
    const view::ImageControl &expected = reference->view.image;
    EXPECT_EQ(logic->title, normalTitle(1, 3));
    EXPECT_EQ(logic->title, reference->title);
    // The picture's own size stays the file's 1600 by 1200 even though the pixels held are fewer.
    EXPECT_EQ(image.ownPixelSize(), QSize(1600, 1200));
    EXPECT_DOUBLE_EQ(image.left, expected.left);
    EXPECT_DOUBLE_EQ(image.top, expected.top);
    EXPECT_DOUBLE_EQ(image.width, expected.width);
    EXPECT_DOUBLE_EQ(image.height, expected.height);
    EXPECT_TRUE(image.visible);
    EXPECT_TRUE(logic->menus.checked(MenuItem::BestFit));
    // Exactly the pixels the window draws, so drawing needs no scaling.
    EXPECT_TRUE(image.reduced());
    EXPECT_EQ(image.picture.size(), view::drawnPixelSize(image));
    EXPECT_TRUE(near(shownColour(), colourOf(1)));
}

TEST_F(DisplayTest, OwnSizeAfterAFittedOpenShowsTheWholePicture)
{
    writePictures(2, {1600, 1200});
    logic = makeLogic(codec, true);
    logic->selectFile(0);
    // The precondition is that the fitted open gave a reduced picture; otherwise the switch back
    // to whole pixels would not be tested.
    ASSERT_TRUE(logic->view.image.reduced());

    ASSERT_TRUE(logic->commands.run(MenuItem::Zoom100));

    const view::ImageControl &image = logic->view.image;
    EXPECT_FALSE(image.reduced());
    EXPECT_EQ(image.picture.size(), QSize(1600, 1200));
    // Width is held at 15 units per picture pixel here, so 1600 pixels give 24000.
    EXPECT_DOUBLE_EQ(image.width, 1600 * 15);
    EXPECT_TRUE(near(shownColour(), colourOf(0)));
}

TEST_F(DisplayTest, FileGoneBeforeAZoomKeepsItsFittedPicture)
{
    writePictures(2, {1600, 1200});
    logic = makeLogic(codec, true);
    logic->selectFile(0);
    const QSize held = logic->view.image.picture.size();
    // With the file removed, the whole decode that own size needs can only fail.
    ASSERT_TRUE(QFile::remove(path(0)));

    ASSERT_TRUE(logic->commands.run(MenuItem::Zoom100));
    ASSERT_TRUE(logic->commands.run(MenuItem::Zoom200));

    // The zooms size the picture as ever; its pixels stay those decoded.
    EXPECT_DOUBLE_EQ(logic->view.image.width, 2 * 1600 * 15);
    EXPECT_EQ(logic->view.image.picture.size(), held);
    EXPECT_EQ(logic->title, normalTitle(0, 2));
    EXPECT_EQ(codec.decodes(path(0)), 2); // the open, then one try for the whole picture
}

TEST_F(DisplayTest, WithoutZoomLockEveryPictureIsWhole)
{
    writePictures(2, {800, 600});
    logic = makeLogic(codec, false);

    logic->selectFile(0);

    EXPECT_FALSE(logic->view.image.reduced());
    EXPECT_EQ(logic->view.image.picture.size(), QSize(800, 600));
    // Without the lock, the zoom stays at 100, so no reduced decode is asked for.
    EXPECT_TRUE(logic->menus.checked(MenuItem::Zoom100));
}

TEST_F(DisplayTest, NextPicturesAreDecodedAheadAndShownWithoutDecodingAgain)
{
    writePictures(5, {1600, 1200});
    logic = makeLogic(codec, true);
    logic->selectFile(0);
    ASSERT_TRUE(decodedAhead(1));
    ASSERT_TRUE(decodedAhead(2));

    // Picture 1 is already in the decode-ahead cache, so selecting it must reuse that decode.
    logic->selectFile(1);

    // One decode only: the one made ahead of time.
    EXPECT_EQ(codec.decodes(path(1)), 1);
    EXPECT_EQ(logic->title, normalTitle(1, 5));
    EXPECT_TRUE(near(shownColour(), colourOf(1)));
    EXPECT_EQ(logic->view.image.picture.size(), view::drawnPixelSize(logic->view.image));
    // The one behind stays at hand.
    EXPECT_TRUE(decodedAhead(0));
}

TEST_F(DisplayTest, BrowsingBackwardDecodesThePicturesBefore)
{
    writePictures(5, {1600, 1200});
    logic = makeLogic(codec, true);
    // Per the test's name, this setting makes browsing go backward, so pictures 3 and 2 are
    // decoded ahead from 4, and picture 0 never is.
    logic->browseDirection = 1;

    logic->selectFile(4);

    EXPECT_TRUE(decodedAhead(3));
    EXPECT_TRUE(decodedAhead(2));
    EXPECT_EQ(codec.decodes(path(0)), 0);
}

TEST_F(DisplayTest, ChangedFileIsShownAsItIsNow)
{
    writePictures(3, {800, 600});
    logic = makeLogic(codec, true);
    logic->selectFile(0);
    ASSERT_TRUE(decodedAhead(1));

    // The replacement has different dimensions (600 by 800) and colour 7, so a cached decode of
    // the old file would fail both checks below.
    QImage replacement(600, 800, QImage::Format_RGB32);
    replacement.fill(colourOf(7));
    ASSERT_TRUE(replacement.save(path(1), "JPG", 90));
    logic->selectFile(1);

    EXPECT_TRUE(near(shownColour(), colourOf(7)));
    EXPECT_EQ(logic->view.image.ownPixelSize(), QSize(600, 800));
}

TEST_F(DisplayTest, SteppingFasterThanDecodingNeverShowsAStalePicture)
{
    constexpr int count = 8;
    writePictures(count, {1600, 1200});
    logic = makeLogic(codec, true);

    // Each picture is checked the moment it is selected, before decode-ahead has caught up.
    for (int number = 0; number < count; ++number) {
        SCOPED_TRACE(number);
        logic->selectFile(number);
        EXPECT_EQ(logic->title, normalTitle(number, count));
        EXPECT_TRUE(near(shownColour(), colourOf(number)));
        EXPECT_EQ(logic->view.image.ownPixelSize(), QSize(1600, 1200));
    }
    // At most one decode per file: a picture decoded ahead is never decoded again when shown, and
    // no file is decoded twice.
    for (int number = 0; number < count; ++number)
        EXPECT_LE(codec.decodes(path(number)), 1) << number;
}

TEST_F(DisplayTest, CommandLinePictureShownFittedIsDecodedOnceAtTheFittedScale)
{
    writePictures(3, {1600, 1200});
    // The options file starts the window at best fit.
    writeOptions({{9, QStringLiteral("bestfit")}});

    logic = startLogic(codec, path(1));

    const view::ImageControl &image = logic->view.image;
    EXPECT_EQ(logic->title, normalTitle(1, 3));
    EXPECT_TRUE(logic->menus.checked(MenuItem::BestFit));
    EXPECT_TRUE(image.visible);
    EXPECT_EQ(image.ownPixelSize(), QSize(1600, 1200));
    // One decode, reduced to what the window draws: no whole decode first.
    EXPECT_EQ(codec.sizesAsked(path(1)), QList<QSize>{image.picture.size()});
    EXPECT_TRUE(image.reduced());
    EXPECT_EQ(image.picture.size(), view::drawnPixelSize(image));
    EXPECT_TRUE(near(shownColour(), colourOf(1)));

    // Its neighbours wait for the window's first paint: once the events
    // already posted have run and the workers have finished whatever they
    // were given, none of them has been decoded.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return logic->decodeAhead().isIdle(); }, patientWaitMs));
    EXPECT_EQ(codec.decodes(path(2)), 0);
    EXPECT_EQ(codec.decodes(path(0)), 0);
    // Only after the first paint may the neighbours be decoded; both sides of picture 1 become
    // ready.
    logic->firstPaintDone();
    EXPECT_TRUE(decodedAhead(2));
    EXPECT_TRUE(decodedAhead(0));
    // Showing the start picture still costs exactly one decode.
    EXPECT_EQ(codec.decodes(path(1)), 1);
}

TEST_F(DisplayTest, CommandLinePictureDecodedWhileTheWindowIsBuiltIsTakenFromThatOneDecode)
{
    writePictures(3, {1600, 1200});
    writeOptions({{9, QStringLiteral("bestfit")}});

    // The start picture is decoded on a worker while the window is built, and taken later by
    // decodeDeferredPicture.
    logic = startLogic(codec, path(1), MainWindowLogic::StartPicture::DecodingOnWorker);
    // Under way without anyone waiting for it, at the scale the window draws.
    ASSERT_TRUE(QTest::qWaitFor([&] { return codec.decodes(path(1)) == 1; }, patientWaitMs));
    logic->decodeDeferredPicture();

    const view::ImageControl &image = logic->view.image;
    EXPECT_EQ(logic->title, normalTitle(1, 3));
    // Only one size was asked, and it is the one drawn, so taking the picture did not start a
    // second decode.
    EXPECT_EQ(codec.sizesAsked(path(1)), QList<QSize>{image.picture.size()});
    EXPECT_TRUE(image.reduced());
    EXPECT_EQ(image.picture.size(), view::drawnPixelSize(image));
    EXPECT_TRUE(near(shownColour(), colourOf(1)));
}

TEST_F(DisplayTest, LargeCommandLinePictureAtOwnSizeDecodedWhileTheWindowIsBuiltShowsItsVisiblePartThenAllOfIt)
{
    writePhoto(0, {1600, 1200});
    writePhoto(1, {1600, 1200});
    // The options file sets the start zoom to the value 0; the test name says this means own size.
    writeOptions({{9, QStringLiteral("0")}});
    // The whole picture, decoded by a separate Qt codec, is the pixel reference.
    const QImage whole = platform::QtPictureCodec().load(path(0)).image;

    // Taken while its first part is being decoded, and once that part is done.
    for (const bool takenWhenDone : {false, true}) {
        SCOPED_TRACE(takenWhenDone);
        // A fresh counter on each pass keeps the two passes' counts apart.
        CountingCodec counting;
        logic = startLogic(counting, path(0), MainWindowLogic::StartPicture::DecodingOnWorker);
        // On the second pass the worker finishes first; on the first pass the picture is taken
        // while it is still decoding.
        if (takenWhenDone) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return logic->decodeAhead().isIdle(); }, patientWaitMs));
        }
        logic->decodeDeferredPicture();

        const view::ImageControl &image = logic->view.image;
        EXPECT_EQ(logic->title, normalTitle(0, 2));
        // The visible part comes from a single region decode.
        EXPECT_EQ(counting.regionDecodes(path(0)), 1);
        const QRect shown = logic->view.sizingForOpen().shownPart({1600, 1200});
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(image.picture.copy(shown) == whole.copy(shown));
        // The pixels still pending never overlap the visible part.
        EXPECT_FALSE(image.pendingPart.intersects(shown));
        EXPECT_TRUE(QTest::qWaitFor([&] { return image.pendingPart.isEmpty(); }, patientWaitMs));
        EXPECT_TRUE(image.picture == whole);
        // Still one decode, because decodeRest is not counted.
        EXPECT_EQ(counting.decodes(path(0)), 1);
        // Reset before counting goes out of scope at the end of the pass.
        logic.reset();
    }
}

TEST_F(DisplayTest, CommandLinePictureAtOwnSizeIsDecodedOnceAndWhole)
{
    writePictures(2, {400, 300});
    writeOptions({{9, QStringLiteral("0")}});

    logic = startLogic(codec, path(0));

    const view::ImageControl &image = logic->view.image;
    EXPECT_EQ(logic->title, normalTitle(0, 2));
    EXPECT_EQ(codec.sizesAsked(path(0)), QList<QSize>{QSize()});
    EXPECT_FALSE(image.reduced());
    EXPECT_EQ(image.picture.size(), QSize(400, 300));
    EXPECT_DOUBLE_EQ(image.width, 400 * 15);
    EXPECT_TRUE(near(shownColour(), colourOf(0)));
}

TEST_F(DisplayTest, LargePictureAtOwnSizeShowsItsVisiblePartFirstThenAllOfIt)
{
    writePhoto(0, {1600, 1200});
    writePhoto(1, {1600, 1200});
    const QImage whole = platform::QtPictureCodec().load(path(0)).image;

    // A use beyond drawing (an edit, the clipboard) waits for every pixel.
    logic = makeLogic(codec, false);
    logic->selectFile(0);
    EXPECT_EQ(codec.regionDecodes(path(0)), 1);
    // Blocks until every pixel is decoded, so the comparison below needs no wait.
    logic->view.ensureFullPicture();
    EXPECT_TRUE(logic->view.image.pendingPart.isEmpty());
    EXPECT_TRUE(logic->view.image.picture == whole);
    EXPECT_EQ(logic->title, normalTitle(0, 2));

    // The part the window shows is there at once; the rest arrives and is
    // drawn as it does.
    logic = makeLogic(codec, false);
    logic->selectFile(0);
    const view::ImageControl &image = logic->view.image;
    // The first window made one region decode, and this window makes the second.
    EXPECT_EQ(codec.regionDecodes(path(0)), 2);
    EXPECT_EQ(image.picture.size(), QSize(1600, 1200));
    EXPECT_FALSE(image.reduced());
    const QRect shown = logic->view.sizingForOpen().shownPart({1600, 1200});
    ASSERT_FALSE(shown.isEmpty());
    // The visible part is under half the picture: shown width times height times 2 must be below
    // 1,920,000, so fewer than 960,000 pixels. Only then does a region-first decode save anything.
    EXPECT_LT(shown.width() * shown.height() * 2, 1600 * 1200);
    EXPECT_TRUE(image.picture.copy(shown) == whole.copy(shown));
    EXPECT_FALSE(image.pendingPart.intersects(shown));
    EXPECT_TRUE(QTest::qWaitFor([&] { return image.pendingPart.isEmpty(); }, patientWaitMs));
    EXPECT_TRUE(image.picture == whole);
    // Two decodes, one per window. Each window's rest of the picture, finished by decodeRest, adds
    // nothing.
    EXPECT_EQ(codec.decodes(path(0)), 2);
}

} // namespace
