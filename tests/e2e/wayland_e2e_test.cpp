// The viewer as a native Wayland client, on a compositor of the test's own:
// weston's headless back end, started for each test by tests/with_wayland.sh
// with a D-Bus session bus on which no desktop portal runs.
//
// Weston's headless back end has no input devices, and Debian's weston ships
// no test module that could add some: no key or click can be sent from
// outside. So the viewer started as a program is looked at from outside
// (what it asks of the compositor, in weston's protocol log, and the report
// it prints when its first picture is on screen), and the steps a user takes
// are taken in the real windows made in this test's own process, itself a
// Wayland client of the same compositor, with QTest's keys.
#include "app/floating_image_window.h"
#include "app/full_screen_window.h"
#include "app/main_window.h"
#include "app/main_window_fixture.h"
#include "fakes/waiting.h"
#include "platform/qt/qt_window_capture.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QThread>
#include <QUrl>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

using namespace lumivex;
using menus::MenuItem;

namespace {

const QString notOnThisDesktop =
    QStringLiteral("This desktop does not let a program capture the windows of other programs. "
                   "Use the desktop's own screenshot tool instead.");

/// What the clients asked of the compositor, from weston's protocol log
/// (LUMIVEX_WESTON_LOG, set by tests/with_wayland.sh).
class CompositorLog {
public:
    /// The arguments of every request `request` made of a top-level window
    /// (xdg_toplevel), in order: the text within its parentheses.
    static QStringList requests(const QString &request)
    {
        QFile log(qEnvironmentVariable("LUMIVEX_WESTON_LOG"));
        if (!log.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no compositor log>")};
        const QString text = QString::fromUtf8(log.readAll());
        const QRegularExpression line(QStringLiteral(R"( rq xdg_toplevel@\d+\.%1\((.*)\)$)").arg(request),
                                      QRegularExpression::MultilineOption);
        QStringList found;
        for (QRegularExpressionMatchIterator it = line.globalMatch(text); it.hasNext();)
            found << it.next().captured(1);
        return found;
    }

    /// Waits until the compositor has had a request `request` whose
    /// arguments begin with `argumentsStart`: it logs a request once it has
    /// handled it.
    static bool waitFor(const QString &request, const QString &argumentsStart)
    {
        return QTest::qWaitFor(
            [&] {
                const QStringList made = requests(request);
                return std::any_of(made.begin(), made.end(),
                                   [&](const QString &arguments) { return arguments.startsWith(argumentsStart); });
            },
            patientWaitMs);
    }

    static QStringList titles()
    {
        QStringList titles;
        for (const QString &quoted : requests(QStringLiteral("set_title")))
            titles << quoted.mid(1, quoted.size() - 2);
        return titles;
    }
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString mainTitle(const QString &path, int number, int count)
{
    return QStringLiteral("Zorvan Lumivex \u00b7 [") + path + QStringLiteral("] ") + QString::number(number) +
           QStringLiteral(" of ") + QString::number(count);
}

// A client area of 690 x 450 pixels placed at 60, 100 (state, W, H, left, top).
const QByteArray normalPlacement(" 0 \r\n 10465 \r\n 7435 \r\n 900 \r\n 1500 \r\n");
// The screen the window was on in the last X11 session, and its corner.
const QByteArray rememberedScreen("HDMI-2\r\n 24000 \r\n 0 \r\n");

TEST(WaylandEndToEnd, TheViewerStartsAsAWaylandClientAndShowsTheCommandLinePicture)
{
    ASSERT_EQ(qgetenv("QT_QPA_PLATFORM"), "wayland") << "run through tests/with_wayland.sh";
    ASSERT_FALSE(qEnvironmentVariableIsSet("DISPLAY"));
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString programFolder = root.filePath(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(programFolder));
    QImage picture(100, 60, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 0));
    const QString first = root.filePath(QStringLiteral("a.bmp"));
    ASSERT_TRUE(picture.save(first, "BMP"));
    ASSERT_TRUE(picture.save(root.filePath(QStringLiteral("b.bmp")), "BMP"));
    ASSERT_TRUE(writeFile(programFolder + QStringLiteral("/position.ini"), normalPlacement));

    QProcess viewer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LUMIVEX_HOME"), programFolder);
    environment.insert(QStringLiteral("LUMIVEX_REPORT_FIRST_PICTURE"), QStringLiteral("1"));
    viewer.setProcessEnvironment(environment);
    viewer.start(QStringLiteral(LUMIVEX_BINARY), {first});
    ASSERT_TRUE(viewer.waitForStarted(patientWaitMs));

    // The first picture on screen, as the program reports it.
    QByteArray said;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            said += viewer.readAllStandardError();
            return said.contains("lumivex: first picture on screen at ") || viewer.state() == QProcess::NotRunning;
        },
        patientWaitMs))
        << said.toStdString();
    EXPECT_TRUE(said.contains("lumivex: first picture on screen at ")) << said.toStdString();

    // Its window is a Wayland top-level window of the compositor's (there
    // is no X server to fall back on), titled with the picture.
    EXPECT_TRUE(QTest::qWaitFor([&] { return CompositorLog::titles().contains(mainTitle(first, 1, 2)); },
                                patientWaitMs))
        << CompositorLog::titles().join(QLatin1Char('\n')).toStdString();
    QFile maps(QStringLiteral("/proc/%1/maps").arg(viewer.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray libraries = maps.readAll();
    EXPECT_TRUE(libraries.contains("libQt6WaylandClient"));
    EXPECT_FALSE(libraries.contains("libQt6XcbQpa"));

    viewer.kill();
    viewer.waitForFinished(patientWaitMs);
}

/// A desktop portal's Screenshot interface on the test's session bus, as a
/// desktop would run it: on a connection and a thread of its own, so that the
/// viewer's call goes through the bus. It answers every request with
/// `response` and, for 0, the picture file `uri`.
class FakeScreenshotPortal final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    FakeScreenshotPortal(uint response, QString uri) : m_response(response), m_uri(std::move(uri)) {}

    uint requests = 0;
    QVariantMap lastOptions;

public slots:
    QDBusObjectPath Screenshot(const QString &, const QVariantMap &options)
    {
        ++requests;
        lastOptions = options;
        QString sender = message().service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender +
                                QLatin1Char('/') + options.value(QStringLiteral("handle_token")).toString();
        // The answer follows the reply, as the user's choice does.
        QDBusConnection bus = connection();
        QMetaObject::invokeMethod(
            this,
            [bus, request, response = m_response, uri = m_uri]() mutable {
                QDBusMessage answer = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                                 QStringLiteral("Response"));
                QVariantMap results;
                if (response == 0)
                    results.insert(QStringLiteral("uri"), uri);
                answer << response << results;
                bus.send(answer);
            },
            Qt::QueuedConnection);
        return QDBusObjectPath(request);
    }

private:
    uint m_response;
    QString m_uri;
};

/// The fake portal running on the bus until it goes out of scope.
class RunningPortal {
public:
    RunningPortal(uint response, const QString &uri) : portal(response, uri)
    {
        portal.moveToThread(&m_thread);
        m_thread.start();
        registered = m_bus.isConnected() &&
                     m_bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                          QDBusConnection::ExportAllSlots) &&
                     m_bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    ~RunningPortal()
    {
        m_bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        m_bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
        m_thread.quit();
        m_thread.wait();
        portal.moveToThread(QThread::currentThread());
        QDBusConnection::disconnectFromBus(QStringLiteral("fake portal"));
    }
    RunningPortal(const RunningPortal &) = delete;
    RunningPortal &operator=(const RunningPortal &) = delete;

    FakeScreenshotPortal portal;
    bool registered = false;

private:
    QThread m_thread;
    QDBusConnection m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake portal"));
};

// The real main window and its windows, made in this process on the
// compositor, with the real window capture; the dialogs are the scripted
// fakes.
class WaylandWindowTest : public lumivex::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland")) << "run through tests/with_wayland.sh";
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        first = writePicture(QStringLiteral("a.bmp"), {100, 60}, QColor(255, 0, 0));
        second = writePicture(QStringLiteral("b.bmp"), {80, 40}, QColor(0, 0, 255));
    }

    void TearDown() override
    {
        window.reset();
        QCoreApplication::processEvents();
        MainWindowFixture::TearDown();
    }

    /// Starts as the program does, with the picture on the command line and
    /// the settings files as they are.
    void start()
    {
        logic = std::make_unique<app::MainWindowLogic>(
            app::Services{dialogs, codec, timers, random, shell, clipboard, capture, printer});
        logic->startUp(first);
        window = std::make_unique<app::MainWindow>(*logic);
        window->applyPlacement();
        window->show();
        logic->windowShown();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), patientWaitMs));
        QApplication::setActiveWindow(window.get());
        fileList()->setFocus();
        QCoreApplication::processEvents();
    }

    QListWidget *fileList() const { return window->findChild<QListWidget *>(QStringLiteral("fileList")); }

    /// A key typed into the control that has the focus.
    static void type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no control has the focus";
        QTest::keyClick(target, Qt::Key(key), modifiers);
        QCoreApplication::processEvents();
    }

    static app::FullScreenWindow *fullScreenWindow()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<app::FullScreenWindow *>(widget); found && found->isVisible())
                return found;
        return nullptr;
    }

    platform::QtWindowCapture capture;
    std::unique_ptr<app::MainWindow> window;
    QString first;
    QString second;
};

TEST_F(WaylandWindowTest, TheSizeAndStateAreRestoredAndThePlaceIsKeptForX11)
{
    struct Case {
        const char *name;
        QByteArray position;
        bool maximized;
        QByteArray written;
    };
    const Case cases[] = {
        {"normal", normalPlacement, false, normalPlacement},
        {"maximised", " 2 \r\n 10465 \r\n 7435 \r\n 900 \r\n 1500 \r\n", true, " 2 \r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeProgramFile(QStringLiteral("position.ini"), c.position);
        writeProgramFile(QStringLiteral("screen.ini"), rememberedScreen);
        ASSERT_NO_FATAL_FAILURE(start());
        if (c.maximized) {
            // The compositor's answer makes it so.
            EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMaximized(); }, patientWaitMs));
            EXPECT_TRUE(CompositorLog::waitFor(QStringLiteral("set_maximized"), QString()));
        } else {
            // The image area has the size the settings give it.
            QCoreApplication::processEvents();
            EXPECT_FALSE(window->isMaximized());
            EXPECT_EQ(logic->view.W, 10465);
            EXPECT_EQ(logic->view.H, 7435);
        }
        EXPECT_EQ(window->windowTitle(), mainTitle(first, 1, 2));

        // Closed by the user: the settings are written, the place of the
        // last X11 session untouched (a maximised window's file holds its
        // state alone, as on X11).
        EXPECT_TRUE(window->close());
        EXPECT_EQ(fileBytes(platform::programFile(QStringLiteral("position.ini"))), c.written);
        EXPECT_EQ(fileBytes(platform::programFile(QStringLiteral("screen.ini"))), rememberedScreen);
        window.reset();
        QCoreApplication::processEvents();
    }
}

TEST_F(WaylandWindowTest, StepsToTheNextPictureAndGoesFullScreenOnItsScreenAndBack)
{
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(window->windowTitle(), mainTitle(first, 1, 2));
    ASSERT_NO_FATAL_FAILURE(type(Qt::Key_Down));
    EXPECT_EQ(window->windowTitle(), mainTitle(second, 2, 2));

    ASSERT_NO_FATAL_FAILURE(type(Qt::Key_X, Qt::ControlModifier));
    app::FullScreenWindow *fullScreen = fullScreenWindow();
    ASSERT_NE(fullScreen, nullptr);
    // On the main window's screen, the whole of it once the compositor
    // answers, above the main window as its transient child.
    EXPECT_EQ(fullScreen->screen(), window->screen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return fullScreen->size() == window->screen()->geometry().size(); },
                                patientWaitMs))
        << fullScreen->width() << "x" << fullScreen->height();
    ASSERT_NE(fullScreen->windowHandle(), nullptr);
    EXPECT_EQ(fullScreen->windowHandle()->transientParent(), window->windowHandle());
    // Asked of the compositor on the output of that screen, with the main
    // window as its parent.
    EXPECT_TRUE(CompositorLog::waitFor(QStringLiteral("set_fullscreen"), QStringLiteral("wl_output@")));
    EXPECT_TRUE(CompositorLog::waitFor(QStringLiteral("set_parent"), QStringLiteral("xdg_toplevel@")));
    for (const QString &output : CompositorLog::requests(QStringLiteral("set_fullscreen")))
        EXPECT_TRUE(output.startsWith(QStringLiteral("wl_output@"))) << output.toStdString();
    EXPECT_EQ(QApplication::focusWidget(), fileList());

    ASSERT_NO_FATAL_FAILURE(type(Qt::Key_Escape));
    EXPECT_EQ(fullScreenWindow(), nullptr);
    EXPECT_FALSE(logic->view.fullScreenOpen);
    EXPECT_EQ(window->windowTitle(), mainTitle(second, 2, 2));
}

TEST_F(WaylandWindowTest, TheFloatingPictureIsATransientChildOfTheMainWindow)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(logic->commands.run(MenuItem::FloatingImage));
    QCoreApplication::processEvents();
    app::FloatingImageWindow *floating = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *found = dynamic_cast<app::FloatingImageWindow *>(widget); found && found->isVisible())
            floating = found;
    ASSERT_NE(floating, nullptr);
    ASSERT_NE(floating->windowHandle(), nullptr);
    EXPECT_EQ(floating->windowHandle()->transientParent(), window->windowHandle());
    EXPECT_TRUE(CompositorLog::waitFor(QStringLiteral("set_parent"), QStringLiteral("xdg_toplevel@")));
}

TEST_F(WaylandWindowTest, CaptureActiveWindowSaysThisDesktopDoesNotAllowItWhereNoPortalAnswers)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const QString title = window->windowTitle();
    dialogs.answerMessage(platform::MessageAnswer::Yes);
    ASSERT_TRUE(logic->commands.run(MenuItem::CaptureActiveWindow));
    ASSERT_TRUE(timer(logic->pictureExchange.captureTimer()).isActive());
    timer(logic->pictureExchange.captureTimer()).fire();

    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked[1].kind, fakes::Question::Kind::Message);
    EXPECT_EQ(dialogs.asked[1].text, notOnThisDesktop);
    EXPECT_EQ(dialogs.asked[1].title, QStringLiteral("Capture Window..."));
    EXPECT_EQ(dialogs.asked[1].icon, platform::MessageIcon::Critical);
    // The picture on show stays, and nothing went to the clipboard.
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_EQ(logic->fileList.listIndex(), 0);
    EXPECT_TRUE(clipboard.picture.isNull());
}

TEST_F(WaylandWindowTest, CaptureActiveWindowShowsThePictureThePortalHandsBack)
{
    QImage shot(120, 80, QImage::Format_RGB32);
    shot.fill(QColor(0, 200, 0));
    // The portal's picture lies outside the folder on show, as a desktop's
    // screenshots do.
    QTemporaryDir shots;
    ASSERT_TRUE(shots.isValid());
    const QString file = shots.filePath(QStringLiteral("screenshot.png"));
    ASSERT_TRUE(shot.save(file, "PNG"));
    struct Case {
        const char *name;
        uint response; // 0 the picture, 1 cancelled by the user, 2 failed
        QString title;
        QString message; // empty: none
    };
    const QString firstTitle = mainTitle(first, 1, 2);
    const Case cases[] = {
        {"answered", 0, QStringLiteral("Zorvan Lumivex \u00b7 Image of Active Window"), QString()},
        {"cancelled", 1, firstTitle, QStringLiteral("No window was captured: the capture was cancelled.")},
        {"failed", 2, firstTitle, QStringLiteral("The active window could not be captured.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RunningPortal running(c.response, QUrl::fromLocalFile(file).toString());
        ASSERT_TRUE(running.registered);
        ASSERT_NO_FATAL_FAILURE(start());
        dialogs.asked.clear();
        dialogs.answerMessage(platform::MessageAnswer::Yes);
        ASSERT_TRUE(logic->commands.run(MenuItem::CaptureActiveWindow));
        timer(logic->pictureExchange.captureTimer()).fire();

        EXPECT_EQ(running.portal.requests, 1u);
        EXPECT_EQ(running.portal.lastOptions.value(QStringLiteral("interactive")).toBool(), true);
        EXPECT_EQ(window->windowTitle(), c.title);
        if (c.message.isEmpty()) {
            EXPECT_EQ(dialogs.asked.size(), 1); // the question before the capture
            EXPECT_EQ(logic->view.image.picture.size(), QSize(120, 80));
            EXPECT_EQ(logic->view.image.picture.pixelColor(60, 40), QColor(0, 200, 0));
        } else {
            ASSERT_EQ(dialogs.asked.size(), 2);
            EXPECT_EQ(dialogs.asked[1].text, c.message);
            EXPECT_EQ(dialogs.asked[1].title, QStringLiteral("Capture Window..."));
        }
        window.reset();
        QCoreApplication::processEvents();
    }
}

} // namespace

#include "wayland_e2e_test.moc"
