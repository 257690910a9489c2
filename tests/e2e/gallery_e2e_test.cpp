// The folder gallery end to end: the real viewer writes the gallery of a
// folder whose pictures include a name full of the characters HTML and
// addresses give meaning to, hands the page to the default web browser (a
// stand-in xdg-open that records what it was given), and headless Chromium
// loads the page: every picture shows and every link leads to its picture's
// very file.
#include "e2e_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace lumivex::e2e;

namespace {

const QString galleryTitle = QStringLiteral("Generate Html with folder Images...");

// Waits for a window of the viewer titled `title` that is none of `known`,
// gives it the focus and presses Return in it; its id, "" when none came.
QString answerWithReturn(const RunningViewer &viewer, const QString &title, const QStringList &known = {})
{
    QString found;
    (void)QTest::qWaitFor(
        [&] {
            const QStringList ids = xdotool({QStringLiteral("search"), QStringLiteral("--all"),
                                             QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                             QString::number(viewer.process.processId()), QStringLiteral("--name"),
                                             QRegularExpression::escape(title)})
                                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const QString &id : ids)
                if (!known.contains(id) && xdotool({QStringLiteral("getwindowname"), id}) == title)
                    found = id;
            return !found.isEmpty();
        },
        patientWaitMs);
    if (found.isEmpty())
        return found;
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), found});
    viewer.waitUntilSettled();
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    return found;
}

// Appended to a copy of the page: once everything has loaded, one line per
// picture (its decoded file path and natural width) and per link (the
// decoded file path it leads to) in a block that --dump-dom prints.
const char checker[] = R"(<script>
window.addEventListener('load', () => {
  const path = (address) => decodeURIComponent(new URL(address).pathname);
  const lines = [];
  for (const img of document.images) lines.push('img ' + img.naturalWidth + ' ' + path(img.src));
  for (const a of document.links) lines.push('link ' + path(a.href));
  const out = document.createElement('pre');
  out.id = 'checked';
  out.textContent = lines.join('\n');
  document.body.appendChild(out);
});
</script>
)";

} // namespace

TEST(GalleryEndToEnd, TheFolderGalleryLoadsInABrowserWithEveryPictureAndEveryLink)
{
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    ASSERT_FALSE(chromium.isEmpty()) << "chromium is needed (make deps installs it)";

    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString pictures = QDir::cleanPath(root.filePath(QStringLiteral("pictures")));
    const QString config = QDir::cleanPath(root.filePath(QStringLiteral("config")));
    const QString tools = QDir::cleanPath(root.filePath(QStringLiteral("tools")));
    ASSERT_TRUE(QDir().mkpath(pictures) && QDir().mkpath(tools));
    ASSERT_TRUE(writeOptionsOpening(config, pictures));
    const QString hostile = QStringLiteral(R"(<b>"x"#1%.jpg)");
    // In the file list's order.
    const QStringList names = {hostile, QStringLiteral("a wide.bmp"), QStringLiteral("tall.jpg")};
    const QList<QSize> sizes = {{40, 40}, {64, 48}, {48, 64}};
    for (int i = 0; i < names.size(); ++i) {
        QImage image(sizes[i], QImage::Format_RGB32);
        image.fill(QColor(40 * i, 120, 200));
        ASSERT_TRUE(image.save(pictures + '/' + names[i], names[i].endsWith(".bmp") ? "BMP" : "JPG"));
    }

    // The default web browser is a stand-in that writes down what it opens.
    const QString opened = root.filePath(QStringLiteral("opened.txt"));
    QFile xdgOpen(tools + QStringLiteral("/xdg-open"));
    ASSERT_TRUE(xdgOpen.open(QIODevice::WriteOnly));
    xdgOpen.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(opened).toUtf8());
    xdgOpen.close();
    xdgOpen.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(tools) + ':' + path);
    RunningViewer viewer(config);
    const bool started = viewer.start({});
    qputenv("PATH", path);
    ASSERT_TRUE(started) << viewer.process.errorString().toStdString();

    // HTML Tools > folder gallery; Yes to keep the page and size, Yes for
    // the default browser.
    viewer.key(QStringLiteral("ctrl+F5"));
    const QString first = answerWithReturn(viewer, galleryTitle);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(answerWithReturn(viewer, galleryTitle, {first}).isEmpty());
    const QString page = config + QStringLiteral("/prevhtml.htm");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(opened); }, patientWaitMs));
    QFile record(opened);
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_EQ(QUrl(QString::fromUtf8(record.readAll().trimmed())).toLocalFile(), page);
    ASSERT_TRUE(viewer.close());
    ASSERT_TRUE(viewer.waitForExit());

    // The page, with the checker after it, in headless Chromium.
    QFile written(page);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString checked = config + QStringLiteral("/checked.htm");
    QFile copy(checked);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(written.readAll() + checker);
    copy.close();
    QProcess browser;
    QStringList arguments = {QStringLiteral("--headless"), QStringLiteral("--disable-gpu"),
                             QStringLiteral("--no-first-run"), QStringLiteral("--user-data-dir=") + root.filePath("profile"),
                             QStringLiteral("--virtual-time-budget=5000"), QStringLiteral("--dump-dom"),
                             QUrl::fromLocalFile(checked).toString(QUrl::FullyEncoded)};
    if (::geteuid() == 0)
        arguments.prepend(QStringLiteral("--no-sandbox"));
    browser.start(chromium, arguments);
    ASSERT_TRUE(browser.waitForFinished(60000)) << "chromium did not finish";
    const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
    const qsizetype start = dom.indexOf(QStringLiteral("<pre id=\"checked\">"));
    ASSERT_GE(start, 0) << dom.left(2000).toStdString() << browser.readAllStandardError().toStdString();
    const QString block = dom.mid(start).section(QStringLiteral("</pre>"), 0, 0);
    const QStringList lines = block.section(u'>', 1)
                                  .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                                  .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                                  .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                                  .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                                  .split(u'\n');

    QStringList links, loaded;
    for (const QString &line : lines) {
        if (line.startsWith(QStringLiteral("link ")))
            links << line.mid(5);
        else if (line.startsWith(QStringLiteral("img ")) && line.section(u' ', 1, 1).toInt() > 0)
            loaded << line.section(u' ', 2);
    }
    QStringList files;
    for (const QString &name : names)
        files << pictures + '/' + name;
    EXPECT_EQ(loaded, files) << "every picture shows: " << lines.join(u'|').toStdString();
    EXPECT_EQ(links, files) << "every link leads to its picture's file";
}
