// The thumbnail browser in the real program: File > Thumbs asks for a folder
// through the folder dialog (answered by typing its path), the window names
// the folder and counts its pictures, and Enter or a double-click on a
// thumbnail shows that picture in the main window.
#include "e2e_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumivex::e2e;

TEST(ThumbsEndToEnd, BrowsedFolderOpensTheChosenThumbnailInTheMainWindow)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString start = QDir::cleanPath(root.filePath(QStringLiteral("start")));
    const QString photos = QDir::cleanPath(root.filePath(QStringLiteral("Holiday Photos")));
    ASSERT_TRUE(QDir().mkpath(start));
    ASSERT_TRUE(QDir().mkpath(photos));
    const QStringList names = {QStringLiteral("a beach.bmp"), QStringLiteral("b hills.jpg"),
                               QStringLiteral("c town.bmp")};
    const QColor colours[] = {QColor(220, 40, 40), QColor(40, 200, 60), QColor(40, 60, 220)};
    for (int index = 0; index < names.size(); ++index) {
        QImage image(QSize(120, 80), QImage::Format_RGB32);
        image.fill(colours[index]);
        ASSERT_TRUE(image.save(photos + u'/' + names[index], index == 1 ? "JPG" : "BMP", 95));
    }
    // Listed, but not a picture: no thumbnail.
    QFile broken(photos + QStringLiteral("/d broken.bmp"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("BM but nothing more");
    broken.close();

    const QString config = root.filePath(QStringLiteral("config"));
    ASSERT_TRUE(writeOptionsOpening(config, start));
    RunningViewer viewer(config);
    ASSERT_TRUE(viewer.start({})) << viewer.process.errorString().toStdString();
    ASSERT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex"))) << viewer.title().toStdString();

    // File > Thumbs...
    viewer.key(QStringLiteral("alt+f"));
    ASSERT_TRUE(viewer.waitUntilSettled()); // the menu is open
    xdotool({QStringLiteral("key"), QStringLiteral("t")});
    const QString question = viewer.waitForWindow(QStringLiteral("Choose the folder"));
    ASSERT_FALSE(question.isEmpty());
    const QString thumbs = viewer.waitForWindow(QStringLiteral("Thumbs..."));
    ASSERT_FALSE(thumbs.isEmpty());
    RunningViewer::typeIn(question, photos);
    RunningViewer::keyIn(question, QStringLiteral("Return"));

    const QString caption = QStringLiteral("Thumbs [") + photos + QStringLiteral("] \u00b7 3 Images");
    EXPECT_TRUE(QTest::qWaitFor([&] { return RunningViewer::titleOf(thumbs) == caption; }, patientWaitMs))
        << RunningViewer::titleOf(thumbs).toStdString();

    const auto mainTitle = [&](int index) {
        return QStringLiteral("Zorvan Lumivex \u00b7 [") + photos + u'/' + names[index] + QStringLiteral("] ") +
               QString::number(index + 1) + QStringLiteral(" of 4");
    };
    // The first thumbnail has the focus: Right moves to the second, Enter opens it.
    RunningViewer::keyIn(thumbs, QStringLiteral("Right"));
    RunningViewer::keyIn(thumbs, QStringLiteral("Return"));
    EXPECT_TRUE(viewer.waitForTitle(mainTitle(1))) << viewer.title().toStdString();

    // A double-click on the third thumbnail opens it.
    const QRect window = RunningViewer::geometryOf(thumbs);
    QRect third;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(third = findColour(grabScreen(), colours[2], window, 12)).isEmpty(); },
                                patientWaitMs));
    EXPECT_EQ(third.size(), QSize(62, 41));
    xdotool({QStringLiteral("mousemove"), QString::number(third.center().x()), QString::number(third.center().y())});
    // Two clicks are a double-click only when the second comes within the
    // system's interval; on a busy machine xdotool may send it too late, and
    // the viewer rightly sees two single clicks. So the double-click is given
    // again, once the viewer has handled the last one, until it lands: a
    // thumbnail that never opens on a double-click fails every attempt.
    bool opened = false;
    for (int attempt = 0; attempt < 5 && !opened; ++attempt) {
        xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                 QStringLiteral("40"), QStringLiteral("1")});
        ASSERT_TRUE(viewer.waitUntilSettled());
        opened = viewer.title() == mainTitle(2);
    }
    EXPECT_TRUE(opened) << viewer.title().toStdString();
    // The browser stays open.
    EXPECT_EQ(RunningViewer::titleOf(thumbs), caption);
}
