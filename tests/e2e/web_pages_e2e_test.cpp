// Pages next to the user's files in the real program's Mini Web Browser: a
// page or an SVG picture from a downloaded folder shows, its pictures
// included, but its script never runs, so it reads no file of the user's; a
// page from the network keeps its script and still reads no local file; Back
// to the local page runs none of its script either.
#include "e2e_support.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumivex::e2e;

namespace {

const QString browserCaption = QStringLiteral("Zorvan Lumivex Mini Web Browser");

QString captionFor(const QString &title)
{
    return browserCaption + QStringLiteral(" \u00b7 ") + title;
}

// What a hostile page's script does: says that it ran, then tries to read a
// file beside the page, or anywhere, by both ways script has; the title says
// what it found.
QByteArray readingScript(const QByteArray &ran, const QByteArray &address)
{
    return "document.title = '" + ran + "';\n"
           "try {\n"
           "  const request = new XMLHttpRequest();\n"
           "  request.open('GET', '" + address + "', false);\n"
           "  request.send();\n"
           "  document.title = 'read ' + request.responseText;\n"
           "} catch (e) { document.title = '" + ran + ", no file'; }\n"
           "fetch('" + address + "').then((r) => r.text()).then((t) => { document.title = 'fetched ' + t; }, () => {});\n";
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A web server on this machine's loopback that answers every request with
// one page.
class OnePageServer {
public:
    explicit OnePageServer(const QByteArray &page)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this, page] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, page] {
                    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
                    socket->setProperty("request", request);
                    if (!request.contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                                  QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n" + page);
                    socket->disconnectFromHost();
                });
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1/page.html").arg(m_server.serverPort()); }
    bool listening() const { return m_server.isListening(); }

private:
    QTcpServer m_server;
};

} // namespace

TEST(WebPagesEndToEnd, PagesBesideTheUsersFilesRunNoScriptAndNetworkPagesReadNoFiles)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString pictures = QDir::cleanPath(root.filePath(QStringLiteral("pictures")));
    const QString downloaded = QDir::cleanPath(root.filePath(QStringLiteral("downloaded")));
    ASSERT_TRUE(QDir().mkpath(pictures) && QDir().mkpath(downloaded));
    QImage shown(QSize(60, 40), QImage::Format_RGB32);
    shown.fill(QColor(30, 60, 90));
    ASSERT_TRUE(shown.save(pictures + QStringLiteral("/shown.bmp"), "BMP"));

    // The downloaded folder: a secret, a picture and two hostile pages.
    const QColor squareColour(200, 30, 160);
    QImage square(QSize(120, 120), QImage::Format_RGB32);
    square.fill(squareColour);
    ASSERT_TRUE(square.save(downloaded + QStringLiteral("/square.png"), "PNG"));
    const QString secret = downloaded + QStringLiteral("/secret.txt");
    ASSERT_TRUE(writeFile(secret, "top secret"));
    const QString page = downloaded + QStringLiteral("/evil.html");
    ASSERT_TRUE(writeFile(page, "<html><head><title>untouched</title></head><body>\n"
                                "<img src=\"square.png\" width=\"120\" height=\"120\">\n<script>\n" +
                                    readingScript("script ran", "secret.txt") + "</script></body></html>\n"));
    const QString picture = downloaded + QStringLiteral("/evil.svg");
    ASSERT_TRUE(writeFile(picture, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"120\">"
                                   "<title>untouched picture</title>"
                                   "<rect width=\"120\" height=\"120\" fill=\"rgb(200,30,160)\"/><script>\n" +
                                       readingScript("picture's script ran", "secret.txt") + "</script></svg>\n"));
    // A page on the network, whose script runs and tries the same secret.
    OnePageServer server("<html><head><title>remote</title></head><body><script>\n" +
                         readingScript("network script ran", QUrl::fromLocalFile(secret).toEncoded()) +
                         "</script></body></html>\n");
    ASSERT_TRUE(server.listening());

    const QString config = root.filePath(QStringLiteral("config"));
    ASSERT_TRUE(writeOptionsOpening(config, pictures));
    RunningViewer viewer(config);
    // The web engine's sandbox needs what a test machine may not give.
    viewer.environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    ASSERT_TRUE(viewer.start({pictures + QStringLiteral("/shown.bmp")})) << viewer.process.errorString().toStdString();

    // Open Image and Background as Html: the Mini Web Browser with the
    // program's own page.
    viewer.key(QStringLiteral("ctrl+F4"));
    const QString browser = viewer.waitForWindow(browserCaption, 20000);
    ASSERT_FALSE(browser.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return RunningViewer::titleOf(browser) == captionFor(QStringLiteral("Zorvan Lumivex \u00b7 Html Preview")); },
        30000))
        << RunningViewer::titleOf(browser).toStdString();

    // An address typed into the address box, as the user types it.
    const auto go = [&](const QString &address) {
        // The browser's window over the main window, the click in its address box.
        xdotool({QStringLiteral("windowraise"), browser});
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), browser});
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), browser, QStringLiteral("200"),
                 QStringLiteral("10")});
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        RunningViewer::keyIn(browser, QStringLiteral("ctrl+a"));
        RunningViewer::typeIn(browser, address);
        RunningViewer::keyIn(browser, QStringLiteral("Return"));
    };
    const auto waitForCaption = [&](const QString &title) {
        const bool came = QTest::qWaitFor([&] { return RunningViewer::titleOf(browser) == captionFor(title); }, 30000);
        EXPECT_TRUE(came) << "waiting for \"" << title.toStdString() << "\", the caption is \""
                          << RunningViewer::titleOf(browser).toStdString() << '"';
        return came;
    };

    // The local page shows with its picture; its script did not run (it
    // runs before the page has loaded).
    go(page);
    waitForCaption(QStringLiteral("untouched"));
    const QRect window = RunningViewer::geometryOf(browser);
    QRect found;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            found = findColour(grabScreen(), squareColour, window, 6);
            return found.width() >= 110 && found.height() >= 110;
        },
        10000))
        << "the page's picture: " << describe(found);

    // An SVG picture of that folder, shown as a page: no script either.
    go(picture);
    waitForCaption(QStringLiteral("untouched picture"));

    // A page from the network runs its script, which reads no local file.
    go(server.address());
    waitForCaption(QStringLiteral("network script ran, no file"));

    // Back to the local page: still no script.
    RunningViewer::keyIn(browser, QStringLiteral("alt+b"));
    waitForCaption(QStringLiteral("untouched picture"));
    RunningViewer::keyIn(browser, QStringLiteral("alt+b"));
    waitForCaption(QStringLiteral("untouched"));
    // Forward again to the network page: its script runs again.
    RunningViewer::keyIn(browser, QStringLiteral("alt+n"));
    waitForCaption(QStringLiteral("untouched picture"));
    RunningViewer::keyIn(browser, QStringLiteral("alt+n"));
    waitForCaption(QStringLiteral("network script ran, no file"));

    ASSERT_TRUE(sendCloseRequest(browser));
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.waitForWindow(browserCaption, 0).isEmpty(); }, 10000));
    ASSERT_TRUE(viewer.close());
    EXPECT_TRUE(viewer.waitForExit(20000));
}
