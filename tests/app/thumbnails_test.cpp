// The thumbnail browser inside the whole program: File > Thumbs closes full
// screen and asks for the window; thumbnails made on the decode workers the
// main window's pictures use; a thumbnail opened shows in the main window,
// which opens the browsed folder in its own case.
#include "main_window_fixture.h"
#include "fakes/waiting.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace lumivex;
using menus::MenuItem;
using app::MainWindowLogic;

namespace {

class ThumbnailsTest : public lumivex::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        logic->startUp(QString());
        ASSERT_TRUE(QDir(pictures.path()).mkpath(QStringLiteral("Photos")));
        ASSERT_TRUE(QDir(pictures.path()).mkpath(QStringLiteral("photos")));
    }

    QString photos() const { return folder() + QStringLiteral("/Photos"); }

    fakes::FakeDialogs windowDialogs; // the browser window's own
};

TEST_F(ThumbnailsTest, TheCommandClosesFullScreenAndAsksForTheWindow)
{
    writePicture(QStringLiteral("a.bmp"), {40, 30});
    ASSERT_TRUE(logic->openBar.openFolder(folder()));
    logic->selectFile(0);
    logic->fullScreen.open();
    ASSERT_TRUE(logic->view.fullScreenOpen);
    QList<app::SecondaryWindow> windows;
    QObject::connect(logic.get(), &MainWindowLogic::windowRequested,
                     [&](app::SecondaryWindow window) { windows.append(window); });

    EXPECT_TRUE(logic->commands.run(MenuItem::Thumbs));
    EXPECT_FALSE(logic->view.fullScreenOpen);
    EXPECT_EQ(windows, QList<app::SecondaryWindow>{app::SecondaryWindow::Thumbnails});
    EXPECT_TRUE(logic->menus.enabled(MenuItem::Thumbs));
    EXPECT_TRUE(logic->menus.enabled(MenuItem::PopupThumbs));
}

TEST_F(ThumbnailsTest, OpenedThumbnailShowsInTheMainWindowInTheBrowsedFolder)
{
    // The main window shows a folder whose name differs only in case.
    writePicture(QStringLiteral("photos/c.bmp"), {10, 10});
    ASSERT_TRUE(logic->openBar.openFolder(folder() + QStringLiteral("/photos")));
    logic->selectFile(0);
    for (const char *name : {"a.bmp", "b.jpg", "c.bmp", "d.bmp"})
        writePicture(QStringLiteral("Photos/") + QLatin1String(name), {300, 200}, name[0] == 'b' ? "JPG" : "BMP");
    QFile broken(photos() + QStringLiteral("/broken.gif"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("GIF89a but nothing more");
    broken.close();

    thumbs::ThumbnailBrowser &browser = logic->thumbnails;
    QSignalSpy finished(&browser, &thumbs::ThumbnailBrowser::loadFinished);
    windowDialogs.answerFolder(photos());
    browser.windowShown(windowDialogs);
    ASSERT_EQ(windowDialogs.asked.size(), 1);
    EXPECT_EQ(windowDialogs.asked[0].defaultAnswer, folder() + QStringLiteral("/photos"));
    ASSERT_TRUE(finished.wait(patientWaitMs));

    EXPECT_EQ(browser.caption(), QStringLiteral("Thumbs [") + photos() + QStringLiteral("] \u00b7 4 Images"));
    ASSERT_EQ(browser.cells().size(), 4u);
    EXPECT_EQ(browser.cells()[3].name, "d.bmp");

    int focusRequests = 0;
    QObject::connect(logic.get(), &MainWindowLogic::focusFileList, [&] { ++focusRequests; });
    browser.selectCell(2);
    browser.openSelected();
    EXPECT_EQ(logic->folder, photos());
    EXPECT_EQ(logic->fileList.selectedName(), "c.bmp");
    EXPECT_EQ(logic->title, normalTitle(3)); // broken.gif is listed before c.bmp
    EXPECT_EQ(logic->view.image.picture.size(), QSize(300, 200));
    EXPECT_TRUE(logic->view.image.visible);
    EXPECT_EQ(focusRequests, 1);
}

} // namespace
