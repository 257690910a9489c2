// Decoding ahead with a fake codec: what is decoded, how often, on which
// thread and what is kept; and the sizes pictures are decoded at.
#include "view/decode_ahead.h"
#include "view/image_view.h"
#include "fakes/waiting.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <vector>

using lumivex::platform::DecodedPicture;
using lumivex::menus::MenuItem;
using lumivex::menus::MenuState;
using lumivex::view::Zoom;
using lumivex::platform::PictureCodec;
using lumivex::view::DecodeAhead;
using lumivex::view::ImageView;
using lumivex::view::OpenSizing;

namespace {

// The nice value of the calling thread.
int threadNiceness()
{
    // getpriority can return -1 as a valid nice value, so errno is cleared first to leave it
    // meaning an error only if the call sets it; given a thread id as the process, Linux reports
    // that thread's own value.
    errno = 0;
    return ::getpriority(PRIO_PROCESS, id_t(::gettid()));
}

// Every file is a picture of `ownSize` whose colour is its first byte (as a
// grey level). Reduced decodes halve the sides until one more halving would
// not cover the wish, as JPEG decoding does. Decodes can be held at a gate
// to catch the worker in the middle of one.
class FakeCodec final : public PictureCodec {
public:
    explicit FakeCodec(QSize ownSize) : m_own(ownSize) {}

    // Full decodes carry no full size beside the pixels, the picture being its own size.
    DecodedPicture load(const QString &path) override { return decode(path, m_own, {}); }

    DecodedPicture loadScaled(const QString &path, QSize atLeast) override
    {
        QSize size = m_own;
        // Halves at most three times, sides rounded up, and stops before a half would fall short
        // of `atLeast` either way: for 400 x 300 and 133 x 100 it halves once to 200 x 150, as 100
        // x 75 would be too small. An empty wish decodes the whole picture.
        for (int step = 0; step < 3 && !atLeast.isEmpty(); ++step) {
            const QSize half((size.width() + 1) / 2, (size.height() + 1) / 2);
            if (half.width() < atLeast.width() || half.height() < atLeast.height())
                break;
            size = half;
        }
        // Only a reduced decode reports the full size beside its pixels; an unreduced one passes
        // an empty size.
        return decode(path, size, size == m_own ? QSize() : m_own);
    }

    // Gives the own size for any existing file and an empty size for a missing one, without
    // counting a decode.
    QSize headerSize(const QString &path) override { return QFileInfo::exists(path) ? m_own : QSize(); }

    // Decodes of the file named `name` begun so far.
    int decodes(const QString &name) const
    {
        const std::lock_guard lock(m_mutex);
        // count() guards at(), which would throw for a name never decoded.
        return m_started.count(name) ? m_started.at(name) : 0;
    }
    // The nice value of the thread of each decode of `name`, in order.
    QList<int> nicenessOf(const QString &name) const
    {
        const std::lock_guard lock(m_mutex);
        return m_niceness.count(name) ? m_niceness.at(name) : QList<int>();
    }
    // The thread each decode of `name` ran on, in order.
    QList<QThread *> threadsOf(const QString &name) const
    {
        const std::lock_guard lock(m_mutex);
        return m_threads.count(name) ? m_threads.at(name) : QList<QThread *>();
    }
    // Decodes of `name` begun after this wait at the gate until release(); they are already
    // counted, so started() sees them.
    void hold(const QString &name)
    {
        const std::lock_guard lock(m_mutex);
        m_held.insert(name);
    }
    void release(const QString &name)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_held.erase(name);
        }
        // Notified after the lock is dropped, so woken decodes do not block straight away on the
        // mutex; every waiter rechecks its own name.
        m_gate.notify_all();
    }

private:
    DecodedPicture decode(const QString &path, QSize size, QSize fullSize)
    {
        const QString name = QFileInfo(path).fileName();
        {
            std::unique_lock lock(m_mutex);
            // Counted, with its thread and nice value, before waiting at the gate, so a held
            // decode is visible as begun while it is stuck.
            ++m_started[name];
            m_threads[name].append(QThread::currentThread());
            m_niceness[name].append(threadNiceness());
            m_gate.wait(lock, [&] { return !m_held.count(name); });
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {QImage(), QStringLiteral("missing"), {}};
        const QByteArray first = file.read(1);
        // An empty file reads as black.
        const int grey = first.isEmpty() ? 0 : uchar(first[0]);
        // Pixel memory of its own, so that the thread that frees it is seen.
        auto *pixels = new Pixels{this, name, std::vector<uchar>(size_t(size.width()) * size.height() * 4)};
        QImage image(pixels->bytes.data(), size.width(), size.height(), size.width() * 4, QImage::Format_RGB32,
                     &FakeCodec::freed, pixels);
        // fill writes into the external buffer, so every pixel has the grey of the file's first
        // byte, its red equal to that grey.
        image.fill(QColor(grey, grey, grey));
        return {image, {}, fullSize};
    }

public:
    // The threads the pictures of `name` were freed on, in order.
    QList<QThread *> freedOn(const QString &name) const
    {
        const std::lock_guard lock(m_mutex);
        return m_freed.count(name) ? m_freed.at(name) : QList<QThread *>();
    }

private:
    struct Pixels {
        FakeCodec *codec;
        QString name;
        std::vector<uchar> bytes;
    };
    // Runs on whichever thread drops the last image sharing the buffer; records that thread under
    // the codec's mutex, then deletes the buffer, which must stay alive until here.
    static void freed(void *info)
    {
        auto *pixels = static_cast<Pixels *>(info);
        {
            const std::lock_guard lock(pixels->codec->m_mutex);
            pixels->codec->m_freed[pixels->name].append(QThread::currentThread());
        }
        delete pixels;
    }

    const QSize m_own;
    // Guards the maps and the held set below, which the test thread and the workers share; mutable
    // so the const queries can lock it.
    mutable std::mutex m_mutex;
    std::condition_variable m_gate;
    std::map<QString, int> m_started;
    std::map<QString, QList<QThread *>> m_threads;
    std::map<QString, QList<int>> m_niceness;
    std::map<QString, QList<QThread *>> m_freed;
    // Names whose decodes wait at the gate until released.
    std::set<QString> m_held;
};

// Best Fit in an image area of 160 x 100 pixels with the open bar shown.
OpenSizing fitted()
{
    OpenSizing sizing;
    sizing.zoom = Zoom::BestFit;
    // Sizes count 15 units per pixel: 160 * 15 and 100 * 15 are the image area's pixels, the other
    // amounts are added as they stand, and H includes T.
    sizing.W = 160 * 15 + 2170;
    sizing.T = 330;
    sizing.H = 100 * 15 + 685 + sizing.T;
    return sizing;
}

constexpr QSize own(400, 300);
// 400 * 100 / 300 is 133.3, drawn 133 wide.
constexpr QSize fittedPixels(133, 100); // 400 x 300 fitted to a height of 100

class DecodeAheadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Each file's first byte is its letter, so greyOf() of a picture of b returns 'b'.
        for (const char *name : {"a", "b", "c", "d", "e", "f"})
            write(QLatin1String(name), char(name[0]));
    }
    void TearDown() override
    {
        // Lets any decode still held at the gate go on, so the workers can finish before the
        // DecodeAhead is destroyed.
        for (const char *name : {"a", "b", "c", "d", "e", "f"})
            codec.release(QLatin1String(name));
    }

    void write(const QString &name, char firstByte)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The QFile closes, and the byte reaches the file, when it goes out of scope.
        file.write(QByteArray(1, firstByte));
    }
    QString path(const char *name) const { return folder.filePath(QLatin1String(name)); }
    QStringList paths(std::initializer_list<const char *> names) const
    {
        QStringList list;
        for (const char *name : names)
            list << path(name);
        return list;
    }
    // Waits (bounded) until the worker has begun decoding `name`.
    bool started(const char *name)
    {
        // qWaitFor keeps the event loop running while it polls, for at most patientWaitMs.
        return QTest::qWaitFor([&] { return codec.decodes(QLatin1String(name)) > 0; }, patientWaitMs);
    }
    bool idle() { return QTest::qWaitFor([&] { return ahead.isIdle(); }, patientWaitMs); }
    // Pictures are grey, so red alone gives the grey level.
    static int greyOf(const DecodedPicture &picture) { return qRed(picture.image.pixel(0, 0)); }

    QTemporaryDir folder;
    // Declared before the DecodeAhead, so the codec is built first and destroyed last, outliving
    // every worker that calls it.
    FakeCodec codec{own};
    DecodeAhead ahead{codec, 2}; // two workers, as on a machine of two cores
    const OpenSizing sizing = fitted();
};

TEST_F(DecodeAheadTest, PictureDecodedAheadIsTakenWithoutDecodingAgain)
{
    ahead.obtain(path("a"), sizing);
    // The spy starts after a has been obtained, so it counts only the two pictures decoded ahead.
    QSignalSpy ready(&ahead, &DecodeAhead::pictureReady);
    ahead.lookAhead(path("a"), paths({"b", "c"}), sizing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ahead.isReady(path("b"), sizing) && ahead.isReady(path("c"), sizing); },
                                patientWaitMs));
    EXPECT_EQ(ready.count(), 2);

    const DecodedPicture picture = ahead.obtain(path("b"), sizing);

    // b was decoded once, ahead, and obtain() handed over that decode at the size the window
    // draws.
    EXPECT_EQ(codec.decodes("b"), 1);
    EXPECT_NE(codec.threadsOf("b").value(0), QThread::currentThread());
    EXPECT_EQ(picture.image.size(), fittedPixels); // exactly what the window draws
    EXPECT_EQ(picture.ownSize(), own);
    EXPECT_EQ(greyOf(picture), 'b');
}

TEST_F(DecodeAheadTest, ChangedFileIsReadAgain)
{
    ahead.lookAhead(path("a"), paths({"b"}), sizing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ahead.isReady(path("b"), sizing); }, patientWaitMs));

    write(QStringLiteral("b"), 'B');
    QFile file(path("b"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Rewriting keeps the file one byte long, so its modification time is also moved a minute
    // ahead, making the file differ in its time and not only in its contents.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    file.close();

    EXPECT_FALSE(ahead.isReady(path("b"), sizing));
    const DecodedPicture picture = ahead.obtain(path("b"), sizing);

    EXPECT_EQ(codec.decodes("b"), 2);
    EXPECT_EQ(greyOf(picture), 'B');
}

TEST_F(DecodeAheadTest, AnotherSizingIsDecodedAgain)
{
    ahead.lookAhead(path("a"), paths({"b"}), sizing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ahead.isReady(path("b"), sizing); }, patientWaitMs));
    OpenSizing taller = sizing;
    // At 160 x 150 the width binds: 400 x 300 scaled to 160 wide is 160 x 120, which the picture
    // kept for 160 x 100 cannot serve.
    taller.H += 50 * 15; // an image area of 160 x 150

    const DecodedPicture picture = ahead.obtain(path("b"), taller);

    EXPECT_EQ(codec.decodes("b"), 2);
    EXPECT_EQ(picture.image.size(), QSize(160, 120)); // now fitted to the width
}

TEST_F(DecodeAheadTest, BudgetKeepsTheMostWantedPictures)
{
    const qint64 onePicture = qint64(fittedPixels.width()) * fittedPixels.height() * 4;
    // Room for three fitted pictures of 133 x 100 x 4 bytes: a, obtained, and b and c ahead of it
    // fill it, so d, last in the look-ahead, is the one left out.
    ahead.setBudget(3 * onePicture);
    ahead.obtain(path("a"), sizing);

    ahead.lookAhead(path("a"), paths({"b", "c", "d"}), sizing);
    ASSERT_TRUE(idle());

    EXPECT_TRUE(ahead.isReady(path("a"), sizing));
    EXPECT_TRUE(ahead.isReady(path("b"), sizing));
    EXPECT_TRUE(ahead.isReady(path("c"), sizing));
    EXPECT_FALSE(ahead.isReady(path("d"), sizing));
    EXPECT_LE(ahead.keptBytes(), 3 * onePicture);
}

TEST_F(DecodeAheadTest, PicturesPassedByAreLetGo)
{
    ahead.lookAhead(path("a"), paths({"b", "c"}), sizing);
    ASSERT_TRUE(idle());

    // Moving to d with only e ahead leaves b and c unwanted; d itself was never obtained, so
    // exactly one picture, e, is kept.
    ahead.lookAhead(path("d"), paths({"e"}), sizing);
    ASSERT_TRUE(idle());

    EXPECT_FALSE(ahead.isReady(path("b"), sizing));
    EXPECT_FALSE(ahead.isReady(path("c"), sizing));
    EXPECT_TRUE(ahead.isReady(path("e"), sizing));
    EXPECT_EQ(ahead.keptBytes(), qint64(fittedPixels.width()) * fittedPixels.height() * 4);
}

TEST_F(DecodeAheadTest, StaleWishesNeverStart)
{
    codec.hold(QStringLiteral("b"));
    codec.hold(QStringLiteral("c"));
    // With b and c held, both workers are stuck and d waits in the queue behind them.
    ahead.lookAhead(path("a"), paths({"b", "c", "d"}), sizing);
    ASSERT_TRUE(started("b") && started("c"));

    // The user has moved on while both workers were busy.
    ahead.lookAhead(path("e"), paths({"f"}), sizing);
    // Released only after the new look-ahead replaced the queue, so d is never begun and the b and
    // c decodes that then finish are not kept.
    codec.release(QStringLiteral("b"));
    codec.release(QStringLiteral("c"));
    ASSERT_TRUE(idle());

    EXPECT_EQ(codec.decodes("d"), 0);
    EXPECT_EQ(codec.decodes("f"), 1);
    EXPECT_FALSE(ahead.isReady(path("b"), sizing));
    EXPECT_FALSE(ahead.isReady(path("c"), sizing));
    EXPECT_TRUE(ahead.isReady(path("f"), sizing));
}

TEST_F(DecodeAheadTest, PictureAskedForIsDecodedAtOnceNotBehindOtherWork)
{
    codec.hold(QStringLiteral("b"));
    codec.hold(QStringLiteral("c"));
    ahead.lookAhead(path("a"), paths({"b", "c", "d"}), sizing);
    ASSERT_TRUE(started("b") && started("c"));

    // Both workers are stuck; d, queued behind them, is decoded right here.
    const DecodedPicture picture = ahead.obtain(path("d"), sizing);

    // d came from a decode on the test's own thread, not from the queue.
    EXPECT_EQ(greyOf(picture), 'd');
    EXPECT_EQ(codec.threadsOf("d"), QList<QThread *>{QThread::currentThread()});
    codec.release(QStringLiteral("b"));
    codec.release(QStringLiteral("c"));
    ASSERT_TRUE(idle());
    // Once the workers are free, the queued d is not decoded a second time.
    EXPECT_EQ(codec.decodes("d"), 1);
}

TEST_F(DecodeAheadTest, PictureUnderWayIsWaitedForNotDecodedTwice)
{
    codec.hold(QStringLiteral("b"));
    ahead.lookAhead(path("a"), paths({"b"}), sizing);
    ASSERT_TRUE(started("b"));
    codec.release(QStringLiteral("b"));

    // b is already begun on a worker; obtain() waits for that decode instead of starting its own.
    const DecodedPicture picture = ahead.obtain(path("b"), sizing);

    EXPECT_EQ(greyOf(picture), 'b');
    EXPECT_EQ(codec.decodes("b"), 1);
}

TEST_F(DecodeAheadTest, APictureBegunForAnotherSizingIsDecodedOnceForTheOneAskedFor)
{
    // Both workers are stuck: the first beginning waits its turn.
    codec.hold(QStringLiteral("b"));
    codec.hold(QStringLiteral("c"));
    ahead.lookAhead(path("e"), paths({"b", "c"}), sizing);
    ASSERT_TRUE(started("b") && started("c"));
    const OpenSizing whole;
    // A default OpenSizing, at 100 %, asks for the whole picture; with both workers stuck neither
    // beginning has run when the fitted one is asked for, and only one decode of a happens, at the
    // fitted size.
    ahead.begin(path("a"), whole);
    ahead.begin(path("a"), sizing);
    codec.release(QStringLiteral("b"));
    codec.release(QStringLiteral("c"));

    const DecodedPicture picture = ahead.obtain(path("a"), sizing);
    EXPECT_EQ(picture.image.size(), fittedPixels);
    EXPECT_EQ(greyOf(picture), 'a');
    ASSERT_TRUE(idle());
    EXPECT_EQ(codec.decodes("a"), 1);
}

TEST_F(DecodeAheadTest, NoBudgetKeepsNothingAndDecodesNothingAhead)
{
    // A budget of zero keeps nothing, so looking ahead does no work; obtain() still decodes b when
    // asked, once.
    ahead.setBudget(0);
    ahead.obtain(path("a"), sizing);
    ahead.lookAhead(path("a"), paths({"b", "c"}), sizing);
    ASSERT_TRUE(idle());

    EXPECT_EQ(codec.decodes("b"), 0);
    EXPECT_EQ(ahead.keptBytes(), 0);
    EXPECT_EQ(greyOf(ahead.obtain(path("b"), sizing)), 'b');
    EXPECT_EQ(codec.decodes("b"), 1);
}

TEST_F(DecodeAheadTest, WorkAheadGivesWayAndWorkAskedForDoesNot)
{
    const int processNiceness = threadNiceness();
    ahead.lookAhead(path("a"), paths({"b", "c"}), sizing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ahead.isReady(path("b"), sizing) && ahead.isReady(path("c"), sizing); },
                                patientWaitMs));
    // Decoding ahead runs ten steps nicer than the process, capped at 19, the largest nice value
    // on Linux.
    const int nicer = std::min(19, processNiceness + 10);
    EXPECT_EQ(codec.nicenessOf("b"), QList<int>{nicer});
    EXPECT_EQ(codec.nicenessOf("c"), QList<int>{nicer});

    // The same workers then run work the user waits for at the process's own priority.
    std::mutex mutex;
    // Appended from the worker threads, hence the mutex; every job must see the process's own nice
    // value, whichever worker ran it after its look-ahead work.
    QList<int> asked;
    for (int job = 0; job < 4; ++job)
        ahead.runOnWorkers([&] {
            const std::lock_guard lock(mutex);
            asked.append(threadNiceness());
        });
    ASSERT_TRUE(idle());
    EXPECT_EQ(asked, QList<int>(4, processNiceness));
}

TEST_F(DecodeAheadTest, PicturesLetGoAreFreedOnAWorkerNotInTheStep)
{
    // At 100 %: the pictures kept are those the codec gave.
    const OpenSizing whole;
    // At 100 % the kept image is the codec's own QImage, whose buffer reports through freed()
    // which thread let it go.
    ahead.lookAhead(path("a"), paths({"b", "c"}), whole);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ahead.isReady(path("b"), whole) && ahead.isReady(path("c"), whole); },
                                patientWaitMs));
    ASSERT_TRUE(codec.freedOn(QStringLiteral("b")).isEmpty());

    // A step elsewhere: neither is wanted any more.
    ahead.lookAhead(path("d"), paths({"e"}), whole);
    ASSERT_TRUE(idle());

    for (const char *name : {"b", "c"}) {
        SCOPED_TRACE(name);
        const QList<QThread *> freed = codec.freedOn(QLatin1String(name));
        // Each is freed exactly once, and not on the test's thread, which took the step.
        ASSERT_EQ(freed.size(), 1);
        EXPECT_NE(freed.front(), QThread::currentThread());
    }
}

TEST_F(DecodeAheadTest, MissingFileFailsAsALoadDoes)
{
    const DecodedPicture picture = ahead.obtain(folder.filePath(QStringLiteral("gone")), sizing);
    EXPECT_FALSE(picture.ok());
    // The codec's error text comes through obtain() as it was.
    EXPECT_EQ(picture.error, QStringLiteral("missing"));
}

// ---- The size a picture is decoded at, against what the zoom gives it ------

struct HeldRow {
    // Used as the test's suffix and by PrintTo.
    const char *name;
    Zoom zoom; // applied after opening; 100% also stands for Zoom Lock off
    bool fullScreen;
    bool openBarHidden;
    QSize picture;
    bool whole; // the whole picture is needed
    double devicePixelRatio = 1; // 2 on a screen scaled to 200 %
};

void PrintTo(const HeldRow &row, std::ostream *out) { *out << row.name; }

class HeldSize : public ::testing::TestWithParam<HeldRow> {};

// Opens a picture the way the file list's Click does: own size, then the
// zoom. Its drawn size must be exactly what heldSize() predicted, or the
// prediction must ask for the whole picture.
TEST_P(HeldSize, MatchesTheSizeTheZoomDraws)
{
    const HeldRow &row = GetParam();
    MenuState menus;
    menus.setVisible(MenuItem::ReturnToEditDialog, false);
    // With Zoom Lock on, the zoom applied next is known before opening, so the size held can be
    // predicted; the test without it holds the whole picture.
    menus.setChecked(MenuItem::ZoomLock, true);
    ImageView view(menus);
    // An image area of 1280 x 800 pixels and a full screen of 1920 x 1080, in units of 15 per
    // pixel as in fitted().
    view.W = 1280 * 15 + 2170;
    view.H = 800 * 15 + 685 + 330;
    view.zoom = row.zoom;
    if (row.openBarHidden)
        view.openBarLeft = ImageView::hiddenOpenBarLeft;
    view.fullScreenOpen = row.fullScreen;
    view.FW = 1920 * 15;
    view.FH = 1080 * 15;
    view.setDevicePixelRatio(row.devicePixelRatio);

    // Predicted before the picture exists, from the sizing the view would hand to decoding.
    const QSize held = view.sizingForOpen().heldSize(row.picture);

    const QImage picture(row.picture, QImage::Format_RGB32);
    view.image.setStretch(false);
    view.image.setPicture(picture);
    view.fullScreenImage.setStretch(false);
    view.fullScreenImage.setPicture(picture);
    view.uncheckZoomItems();
    view.runZoom(view.zoom);
    QSize drawn = lumivex::view::drawnPixelSize(view.image, row.devicePixelRatio);
    if (row.fullScreen)
        drawn = drawn.expandedTo(lumivex::view::drawnPixelSize(view.fullScreenImage, row.devicePixelRatio));

    if (row.whole) {
        EXPECT_EQ(held, row.picture);
    } else {
        EXPECT_EQ(held, drawn);
        // A prediction that is not the whole picture must be a real reduction.
        EXPECT_LT(held.width(), row.picture.width());
    }
}

// Rows needing the whole picture draw it at or above its own pixels: 640 x 480 fitted to 1280 x
// 800 is enlarged, 100 % and 200 % draw every pixel or more, and 50 % on a screen of twice the
// pixels draws 4000 x 3000 device pixels.
INSTANTIATE_TEST_SUITE_P(
    Zooms, HeldSize,
    ::testing::Values(HeldRow{"CameraFitted", Zoom::BestFit, false, false, {4000, 3000}, false},
                      HeldRow{"UprightFitted", Zoom::BestFit, false, false, {3000, 4000}, false},
                      HeldRow{"FittedWithTheOpenBarHidden", Zoom::BestFit, false, true, {4000, 3000}, false},
                      HeldRow{"FittedAlsoOnFullScreen", Zoom::BestFit, true, false, {6000, 4000}, false},
                      HeldRow{"SmallPictureScaledUp", Zoom::BestFit, false, false, {640, 480}, true},
                      HeldRow{"QuarterSize", Zoom::Percent25, false, false, {4000, 3000}, false},
                      HeldRow{"HalfSize", Zoom::Percent50, true, false, {4000, 3000}, false},
                      HeldRow{"ThreeQuarters", Zoom::Percent75, false, false, {999, 777}, false},
                      HeldRow{"OwnSize", Zoom::Percent100, false, false, {4000, 3000}, true},
                      HeldRow{"Enlarged", Zoom::Percent200, false, false, {4000, 3000}, true},
                      // Twice the pixels on a screen scaled to 200 %, up to the whole picture.
                      HeldRow{"FittedOnADoubledScreen", Zoom::BestFit, false, false, {4000, 3000}, false, 2},
                      HeldRow{"FittedAlsoOnADoubledFullScreen", Zoom::BestFit, true, false, {6000, 4000}, false, 2},
                      HeldRow{"QuarterSizeOnADoubledScreen", Zoom::Percent25, false, false, {4000, 3000}, false, 2},
                      HeldRow{"HalfSizeOnADoubledScreen", Zoom::Percent50, false, false, {4000, 3000}, true, 2},
                      HeldRow{"QuarterSizeOnAScreenAt150", Zoom::Percent25, false, false, {4000, 3000}, false, 1.5}),
    [](const ::testing::TestParamInfo<HeldRow> &info) { return std::string(info.param.name); });

TEST(HeldSizeWithoutZoomLock, IsTheWholePicture)
{
    MenuState menus;
    menus.setVisible(MenuItem::ReturnToEditDialog, false);
    ImageView view(menus);
    view.zoom = Zoom::BestFit; // remembered, but not locked
    // Without Zoom Lock the zoom after opening is not known, so the whole picture is held even
    // with Best Fit remembered.
    EXPECT_EQ(view.sizingForOpen().heldSize({4000, 3000}), QSize(4000, 3000));
}

// ---- Reduced pictures ask for the whole picture when drawn larger ---------

class ReducedPictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        menus.setVisible(MenuItem::ReturnToEditDialog, false);
        view.W = 1280 * 15 + 2170;
        view.H = 800 * 15 + 685 + 330;
        // A 4000 x 3000 picture held at its fitted size.
        view.image.setStretch(false);
        // Only 1067 x 800 pixels are held, 4000 x 3000 fitted to 800 rows (1066.7 rounded up),
        // while the own size stays 4000 x 3000.
        view.image.setPicture(QImage(1067, 800, QImage::Format_RGB32), {4000, 3000});
        // Each request is counted and answered at once by putting the whole 4000 x 3000 picture in
        // place, so later checks see it no longer reduced.
        QObject::connect(&view, &ImageView::fullPictureNeeded, [this] {
            ++requests;
            view.image.picture = QImage(4000, 3000, QImage::Format_RGB32);
        });
    }

    MenuState menus;
    ImageView view{menus};
    int requests = 0;
};

TEST_F(ReducedPictureTest, FittingAgainNeedsNoMorePixels)
{
    view.bestFit();
    EXPECT_EQ(requests, 0);
    EXPECT_TRUE(view.image.reduced());
    EXPECT_DOUBLE_EQ(view.image.width, 16000); // fitted to the height of 800 pixels
}

TEST_F(ReducedPictureTest, OwnSizeBringsInTheWholePicture)
{
    view.bestFit();
    view.zoom100();
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(view.image.reduced());
    // At 100 % the width is the own 4000 pixels in units of 15, which the 1067 pixels held could
    // not serve.
    EXPECT_DOUBLE_EQ(view.image.width, 4000 * 15);
}

// While a FullPictureChecksHeld lives, the need for the whole picture is weighed only when it
// goes, against the zoom left at that point: Best Fit needs none, 100 % one request.
TEST_F(ReducedPictureTest, RequestsWaitUntilTheLastStepOfAnOperation)
{
    {
        const ImageView::FullPictureChecksHeld held(view);
        view.placeImage(); // still at its own size: larger than the pixels held
        EXPECT_EQ(requests, 0);
        view.bestFit();
    }
    EXPECT_EQ(requests, 0);
    {
        const ImageView::FullPictureChecksHeld held(view);
        view.zoom100();
        EXPECT_EQ(requests, 0);
    }
    EXPECT_EQ(requests, 1);
}

TEST_F(ReducedPictureTest, UsesBeyondDrawingAskForTheWholePicture)
{
    view.bestFit();
    // Uses other than drawing ask for the whole picture even when the fitted pixels would draw;
    // once it is in, a second call asks nothing.
    view.ensureFullPicture();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(view.image.picture.size(), QSize(4000, 3000));
    view.ensureFullPicture();
    EXPECT_EQ(requests, 1);
}

TEST_F(ReducedPictureTest, MovingToAScreenOfMorePixelsBringsInTheWholePicture)
{
    view.bestFit();
    // At 1.25 device pixels a pixel the fitted width needs about 1333 device pixels, more than the
    // 1067 held.
    view.setDevicePixelRatio(1.25);
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(view.image.reduced());
    EXPECT_EQ(view.sizingForOpen().devicePixelRatio, 1.25);
}

TEST_F(ReducedPictureTest, PixelsForADoubledScreenServeItAndAPlainOne)
{
    // 2134 x 1600 is twice the fitted size, enough for a ratio of 2 and more than enough for 1, so
    // switching between them asks for nothing.
    view.image.picture = QImage(2134, 1600, QImage::Format_RGB32);
    view.bestFit();
    view.setDevicePixelRatio(2);
    view.setDevicePixelRatio(1);
    view.setDevicePixelRatio(2);
    EXPECT_EQ(requests, 0);
    EXPECT_TRUE(view.image.reduced());
}

TEST_F(ReducedPictureTest, CopyOfTheControlKeepsTheOwnSize)
{
    view.fullScreenImage.setStretch(false);
    // The copy keeps the own size beside the held pixels, so it too knows it is reduced.
    view.fullScreenImage.takePictureOf(view.image);
    EXPECT_EQ(view.fullScreenImage.ownPixelSize(), QSize(4000, 3000));
    EXPECT_TRUE(view.fullScreenImage.reduced());
}

} // namespace

namespace {

// Own size, box to fit in, and the size expected out.
struct FittedRow {
    const char *name;
    QSize own;
    QSize box;
    QSize shown;
};

void PrintTo(const FittedRow &row, std::ostream *out) { *out << row.name; }

class DecodeFitted : public ::testing::TestWithParam<FittedRow> {};

// The rows show the ratio kept within the box: 9000 x 1000 into 64 wide is 64 x 7.1, drawn 7 high,
// and 40 x 30, smaller than the box, stays as it is.
TEST_P(DecodeFitted, KeepsTheRatioAndNeverEnlarges)
{
    const FittedRow &row = GetParam();
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("p")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("p");
    file.close();
    FakeCodec codec(row.own);

    const DecodedPicture picture = lumivex::view::decodeFitted(codec, file.fileName(), row.box);

    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture.image.size(), row.shown);
    EXPECT_EQ(picture.ownSize(), row.own);
    // The file's single byte is 'p', so that grey shows the pixels came from this file.
    EXPECT_EQ(qRed(picture.image.pixel(0, 0)), 'p');
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, DecodeFitted,
    ::testing::Values(FittedRow{"Landscape", {4000, 3000}, {64, 64}, {64, 48}},
                      FittedRow{"Upright", {3000, 4000}, {64, 64}, {48, 64}},
                      FittedRow{"Panorama", {9000, 1000}, {64, 64}, {64, 7}},
                      FittedRow{"SmallerThanTheBox", {40, 30}, {64, 64}, {40, 30}}),
    [](const ::testing::TestParamInfo<FittedRow> &info) { return std::string(info.param.name); });

} // namespace
