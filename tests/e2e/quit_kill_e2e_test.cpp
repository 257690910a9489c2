// A kill of the real viewer in the middle of its writes: the user stores a
// bookmark, changes a setting, resizes the window and quits, and the viewer
// is killed (SIGKILL) after each step of each file write in turn (the
// program stops itself at the step the test names, the test looks and kills
// it there). Every file of the program folder is then the old whole file or
// the new whole file, byte for byte, nothing but the writer's hidden
// temporary files lies beside them, and the next start reads them all: the
// options' start folder, the window's place, the bookmark and the shortcut
// bar.
#include "e2e_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>
#include <memory>

using namespace lumivex::e2e;

namespace {

using Files = std::map<QString, QByteArray>;

const QStringList programFiles = {QStringLiteral("options.ini"), QStringLiteral("position.ini"),
                                  QStringLiteral("screen.ini"), QStringLiteral("bmark.ini"),
                                  QStringLiteral("scbar.ini"), QStringLiteral("thumbnails.ini")};

// The state of a process as /proc gives it ('S' asleep, 'T' stopped, ...);
// 0 when it is gone.
char stateOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const qsizetype after = line.lastIndexOf(')');
    return after >= 0 && after + 2 < line.size() ? line.at(after + 2) : char(0);
}

class QuitKillEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        pictures = QDir::cleanPath(root.filePath(QStringLiteral("pictures")));
        config = root.filePath(QStringLiteral("config"));
        ASSERT_TRUE(QDir().mkpath(pictures));
        QImage image(QSize(40, 30), QImage::Format_RGB32);
        image.fill(QColor(200, 60, 60));
        for (const char *name : {"a.bmp", "b.bmp", "c.bmp"})
            ASSERT_TRUE(image.save(pictures + QLatin1Char('/') + QLatin1String(name), "BMP"));
    }

    QString picture(int number) const
    {
        const char *names[] = {"a.bmp", "b.bmp", "c.bmp"};
        return pictures + QLatin1Char('/') + QLatin1String(names[number - 1]);
    }

    QString titleOf(int number) const
    {
        return QStringLiteral("Zorvan Lumivex \u00b7 [") + picture(number) + QStringLiteral("] ") +
               QString::number(number) + QStringLiteral(" of 3");
    }

    QString file(const QString &name) const { return config + QLatin1Char('/') + name; }

    // The program's files as they are now; a missing one is not listed.
    Files programFilesNow() const
    {
        Files files;
        for (const QString &name : programFiles) {
            QFile read(file(name));
            if (read.exists())
                files[name] = read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray("<unreadable>");
        }
        return files;
    }

    // The program folder holding exactly `files`.
    void putFiles(const Files &files)
    {
        ASSERT_TRUE(QDir(config).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(config));
        for (const auto &[name, bytes] : files) {
            QFile write(file(name));
            ASSERT_TRUE(write.open(QIODevice::WriteOnly) && write.write(bytes) == bytes.size()) << name.toStdString();
        }
    }

    // Waits until the viewer has stopped at the write step it was told, or
    // `done` holds; `stopped` says which.
    static bool stoppedOr(const RunningViewer &viewer, const std::function<bool()> &done, bool &stopped)
    {
        const qint64 pid = viewer.process.processId();
        return QTest::qWaitFor(
            [&] {
                stopped = stateOf(pid) == 'T';
                return stopped || done();
            },
            patientWaitMs);
    }

    // Starts the viewer in the program folder as it is, stores the third
    // picture in the first bookmark, turns the built-in logo on, makes the
    // window 760 x 520 and closes it. With `stopAt` above 0 the viewer stops itself
    // after that many steps of its writes; `stopped` says whether it did
    // (it is then left stopped, for the caller to kill).
    void runChangingSession(RunningViewer &viewer, int stopAt, bool &stopped, QRect *geometry = nullptr)
    {
        stopped = false;
        if (stopAt > 0)
            viewer.environment.insert(QStringLiteral("LUMIVEX_TEST_STOP_AT_WRITE_STEP"), QString::number(stopAt));
        ASSERT_TRUE(viewer.start({})) << viewer.process.errorString().toStdString();
        ASSERT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex"))) << viewer.title().toStdString();
        viewer.key(QStringLiteral("Down"));
        ASSERT_TRUE(viewer.waitForTitle(titleOf(1))) << viewer.title().toStdString();
        viewer.key(QStringLiteral("End"));
        ASSERT_TRUE(viewer.waitForTitle(titleOf(3))) << viewer.title().toStdString();

        viewer.key(QStringLiteral("ctrl+F12"));
        ASSERT_TRUE(viewer.keyInWindow(QStringLiteral("Bookmark..."), QStringLiteral("Down Return Escape")));
        const QByteArray stored = (picture(3) + QStringLiteral("\r\n")).toUtf8();
        ASSERT_TRUE(stoppedOr(
            viewer,
            [&] {
                QFile bookmarks(file(QStringLiteral("bmark.ini")));
                return bookmarks.open(QIODevice::ReadOnly) && bookmarks.readLine() == stored;
            },
            stopped));
        if (stopped)
            return;

        viewer.key(QStringLiteral("shift+F9")); // Default Lumivex Image
        xdotool({QStringLiteral("windowsize"), QStringLiteral("--sync"), viewer.window(), QStringLiteral("760"),
                 QStringLiteral("520")});
        ASSERT_TRUE(stoppedOr(
            viewer, [&] { return viewer.geometry().size() == QSize(760, 520) && viewer.waitUntilSettled(2000); },
            stopped))
            << describe(viewer.geometry());
        if (stopped)
            return;
        if (geometry)
            *geometry = viewer.geometry();

        ASSERT_TRUE(viewer.close());
        ASSERT_TRUE(stoppedOr(viewer, [&] { return viewer.process.state() == QProcess::NotRunning; }, stopped));
        if (!stopped) {
            EXPECT_EQ(viewer.process.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(viewer.process.exitCode(), 0);
        }
    }

    // Starts the viewer in the program folder as it is and checks what it
    // read: the start folder of options.ini, the window of position.ini
    // (`placed`), the shortcut bar of scbar.ini (its one button, Next Image)
    // and the bookmarks of bmark.ini, the session's or the old ones
    // (`bookmarkedAnew`). It then quits.
    void checkNextStart(const QRect &placed, bool bookmarkedAnew)
    {
        // The pointer off the window, where the last check left it over the
        // shortcut bar's button, whose tooltip would come up under it.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("0"), QStringLiteral("0")});
        RunningViewer viewer(config);
        ASSERT_TRUE(viewer.start({})) << viewer.process.errorString().toStdString();
        ASSERT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex"))) << viewer.title().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.geometry() == placed; }, patientWaitMs))
            << describe(viewer.geometry()) << " where " << describe(placed) << " was expected";
        viewer.key(QStringLiteral("Down"));
        ASSERT_TRUE(viewer.waitForTitle(titleOf(1))) << viewer.title().toStdString();

        const QRect window = viewer.geometry();
        int barBottom = -1;
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return (barBottom = firstBackgroundRow(grabScreen(), window)) > 0; }, patientWaitMs));
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(window.left() + 11),
                 QString::number(barBottom - 11)});
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        EXPECT_TRUE(viewer.waitForTitle(titleOf(2))) << viewer.title().toStdString();

        // The new first bookmark, or the old second one.
        viewer.key(QStringLiteral("ctrl+F11"));
        const QString keys = bookmarkedAnew ? QStringLiteral("Down Return") : QStringLiteral("Down Down Return");
        ASSERT_TRUE(viewer.keyInWindow(QStringLiteral("Call Bookmark..."), keys));
        EXPECT_TRUE(viewer.waitForTitle(titleOf(bookmarkedAnew ? 3 : 1))) << viewer.title().toStdString();

        ASSERT_TRUE(viewer.close());
        ASSERT_TRUE(viewer.waitForExit(patientWaitMs));
    }

    QTemporaryDir root;
    QString pictures, config;
};

TEST_F(QuitKillEndToEnd, EverySettingsFileIsTheOldOrTheNewOneWhereverTheViewerIsKilledWhileItWritesThem)
{
    // The program folder before: options opening the pictures' folder,
    // a 690 x 450 window at 60, 100, the first bookmark empty and the first
    // picture in the second, and a shortcut bar of Next Image alone. A
    // session that changes nothing writes it over once, as the program
    // writes it.
    ASSERT_TRUE(writeOptionsOpening(config, pictures));
    QStringList bookmarkSlots(25);
    bookmarkSlots[1] = picture(1);
    QStringList buttons;
    for (int line = 1; line <= 35; ++line)
        buttons << (line == 29 ? QStringLiteral("1") : QStringLiteral("0"));
    ASSERT_TRUE(writeSettingsItems(file(QStringLiteral("position.ini")),
                                   {" 0 ", " 10465 ", " 7435 ", " 900 ", " 1500 "}));
    ASSERT_TRUE(writeSettingsItems(file(QStringLiteral("bmark.ini")), bookmarkSlots));
    ASSERT_TRUE(writeSettingsItems(file(QStringLiteral("scbar.ini")), buttons));
    QRect oldGeometry;
    {
        RunningViewer viewer(config);
        ASSERT_TRUE(viewer.start({})) << viewer.process.errorString().toStdString();
        ASSERT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex"))) << viewer.title().toStdString();
        ASSERT_TRUE(viewer.waitUntilSettled());
        oldGeometry = viewer.geometry();
        ASSERT_EQ(oldGeometry.topLeft(), QPoint(60, 100)) << describe(oldGeometry);
        ASSERT_EQ(oldGeometry.width(), 690) << describe(oldGeometry);
        ASSERT_TRUE(viewer.close());
        ASSERT_TRUE(viewer.waitForExit(patientWaitMs));
    }
    // screen.ini comes once the window has been moved or resized.
    const Files before = programFilesNow();
    ASSERT_GE(before.size(), programFiles.size() - 1);

    // The session once to its end: what each file becomes.
    QRect newGeometry;
    {
        RunningViewer viewer(config);
        bool stopped = false;
        runChangingSession(viewer, 0, stopped, &newGeometry);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(stopped);
    }
    const Files after = programFilesNow();
    for (const auto &[name, bytes] : before)
        ASSERT_TRUE(after.count(name)) << name.toStdString();
    for (const QString &changed :
         {QStringLiteral("options.ini"), QStringLiteral("position.ini"), QStringLiteral("bmark.ini")})
        ASSERT_NE(before.at(changed), after.at(changed)) << changed.toStdString();
    ASSERT_EQ(before.at(QStringLiteral("scbar.ini")), after.at(QStringLiteral("scbar.ini")));

    // The writer's own temporary files are the only others a kill may leave.
    const QRegularExpression temporary(
        QStringLiteral(R"(^\.(options|position|screen|bmark|scbar|thumbnails)\.ini\.[0-9a-z]+\.part$)"));
    int step = 1;
    for (;; ++step) {
        SCOPED_TRACE("killed after write step " + std::to_string(step));
        ASSERT_LT(step, 100) << "the viewer never quit on its own";
        putFiles(before);
        ASSERT_FALSE(HasFatalFailure());
        bool stopped = false;
        {
            RunningViewer viewer(config);
            runChangingSession(viewer, step, stopped);
            ASSERT_FALSE(HasFatalFailure());
            if (!stopped)
                break; // past the last step
            ASSERT_EQ(::kill(pid_t(viewer.process.processId()), SIGKILL), 0);
            ASSERT_TRUE(viewer.waitForExit(patientWaitMs));
            EXPECT_EQ(viewer.process.exitStatus(), QProcess::CrashExit);
        }

        const Files left = programFilesNow();
        for (const auto &[name, bytes] : after) {
            SCOPED_TRACE(name.toStdString());
            const auto old = before.find(name);
            if (!left.count(name)) {
                ASSERT_TRUE(old == before.end()) << "missing";
                continue;
            }
            const QByteArray &now = left.at(name);
            EXPECT_TRUE((old != before.end() && now == old->second) || now == bytes)
                << "a file of " << now.size() << " bytes, neither the old one nor the new one of " << bytes.size();
        }
        for (const QString &name :
             QDir(config).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            EXPECT_TRUE(programFiles.contains(name) || temporary.match(name).hasMatch()) << name.toStdString();
        }

        const bool placedAnew = left.at(QStringLiteral("position.ini")) == after.at(QStringLiteral("position.ini"));
        const bool bookmarkedAnew = left.at(QStringLiteral("bmark.ini")) == after.at(QStringLiteral("bmark.ini"));
        checkNextStart(placedAnew ? newGeometry : oldGeometry, bookmarkedAnew);
        ASSERT_FALSE(HasFatalFailure());
    }
    // The bookmark, position.ini and options.ini each written in five steps
    // at least, every one of them a moment of a kill.
    EXPECT_GT(step, 15);
}

} // namespace
