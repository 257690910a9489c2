// The real main window on a desktop of two screens (Qt's offscreen platform
// with two_screens.json): "Left", the primary, 800 x 600 at 0,0, and "Right",
// 1000 x 700 at 800,0, scaled to 200 % (two device pixels to a logical one).
// The window starts on the screen it was on, full screen opens on the screen
// that shows the window, and pictures there are held with its pixels.
#include "app/full_screen_window.h"
#include "app/main_window.h"
#include "main_window_fixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumivex;
using menus::MenuItem;

namespace {

// Runs the real main window on the two-screen offscreen desktop; each test writes the saved
// position and screen files before startWindow reads them.
class TwoScreensTest : public lumivex::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Every test here depends on both screens being present, so the platform setup is checked
        // first.
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "QT_QPA_PLATFORM should name two_screens.json";
    }

    void TearDown() override
    {
        // The window was built on *logic, so it goes before the base fixture tears down the rest.
        window.reset();
        MainWindowFixture::TearDown();
    }

    // Starts the program's way: start-up, then the window placed and shown.
    void startWindow()
    {
        // Start-up reads the settings files, so they must already be written; placement is applied
        // before show so the window first appears where it was saved.
        logic->startUp(QString());
        window = std::make_unique<app::MainWindow>(*logic);
        window->applyPlacement();
        window->show();
        logic->windowShown();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Returns null when no screen has that name.
    static QScreen *screenNamed(const QString &name)
    {
        for (QScreen *screen : QGuiApplication::screens())
            if (screen->name() == name)
                return screen;
        return nullptr;
    }

    // Returns the first visible full-screen window, or null, which is how the tests see that full
    // screen has closed.
    static app::FullScreenWindow *fullScreenWindow()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<app::FullScreenWindow *>(widget); found && found->isVisible())
                return found;
        return nullptr;
    }

    std::unique_ptr<app::MainWindow> window;
};

TEST_F(TwoScreensTest, TheWindowStartsOnItsScreenAndFullScreenOpensThere)
{
    // Last time "Right" lay at 1600,0 and the window 100 pixels into it; it
    // now lies at 800,0.
    writeProgramFile(app::positionFileName, itemBytes({QStringLiteral(" 0 "), QStringLiteral(" 10455 "),
                                                       QStringLiteral(" 7245 "), QStringLiteral(" 25500 "),
                                                       QStringLiteral(" 1500 ")}));
    // At 15 twips a pixel, 24000 is Right's old origin of 1600; the position's 25500 and 1500 are
    // 1700 and 100 pixels, so the window lies 100 pixels into Right.
    writeProgramFile(app::screenFileName, itemBytes({QStringLiteral("Right"), QStringLiteral(" 24000 "), QStringLiteral(" 0 ")}));
    ASSERT_NO_FATAL_FAILURE(startWindow());

    EXPECT_EQ(window->screen()->name(), QStringLiteral("Right"));
    // That same 100 pixels into Right, measured from its new origin of 800, puts the window at
    // 900,100.
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(900, 100));
    // Right is the screen scaled to 200 %.
    EXPECT_EQ(logic->view.devicePixelRatio(), 2);

    logic->commands.run(MenuItem::FullScreen);
    // Lets the full-screen window be created and shown before it is looked for.
    QCoreApplication::processEvents();
    app::FullScreenWindow *fullScreen = fullScreenWindow();
    ASSERT_NE(fullScreen, nullptr);
    EXPECT_EQ(fullScreen->screen()->name(), QStringLiteral("Right"));
    EXPECT_EQ(fullScreen->geometry(), QRect(800, 0, 1000, 700));
    // The full-screen area is held in twips: 1000 logical pixels × 15 = 15000.
    EXPECT_DOUBLE_EQ(logic->view.FW, 1000 * 15.0);
    EXPECT_DOUBLE_EQ(logic->view.FH, 700 * 15.0);
    logic->commands.run(MenuItem::FullScreen);
    QCoreApplication::processEvents();
    EXPECT_EQ(fullScreenWindow(), nullptr);

    // Moved to the other screen: full screen follows it, and the quit
    // remembers that screen.
    window->move(100, 100);
    // Lets the move reach the window so that it reports its new screen.
    QCoreApplication::processEvents();
    ASSERT_EQ(window->screen()->name(), QStringLiteral("Left"));
    EXPECT_EQ(logic->view.devicePixelRatio(), 1);
    logic->commands.run(MenuItem::FullScreen);
    QCoreApplication::processEvents();
    fullScreen = fullScreenWindow();
    ASSERT_NE(fullScreen, nullptr);
    EXPECT_EQ(fullScreen->geometry(), QRect(0, 0, 800, 600));
    logic->commands.run(MenuItem::FullScreen);
    QCoreApplication::processEvents();

    ASSERT_TRUE(logic->writeSettingsFiles());
    // The screen file holds the name and the origin in twips, one item a line ended by CR LF;
    // Left's origin is 0,0.
    EXPECT_EQ(fileBytes(platform::programFile(app::screenFileName)), QByteArray("Left\r\n 0 \r\n 0 \r\n"));
}

TEST_F(TwoScreensTest, AMaximizedWindowStartsOnItsScreen)
{
    writeProgramFile(app::positionFileName, itemBytes({QStringLiteral(" 2 ")}));
    // 12000 twips is 800 pixels, Right's present origin, so the saved screen is found where it now
    // lies.
    writeProgramFile(app::screenFileName, itemBytes({QStringLiteral("Right"), QStringLiteral(" 12000 "), QStringLiteral(" 0 ")}));
    ASSERT_NO_FATAL_FAILURE(startWindow());
    EXPECT_EQ(window->screen()->name(), QStringLiteral("Right"));
    EXPECT_TRUE(window->isMaximized());
    // A maximized window's centre lies inside the screen it was saved on.
    EXPECT_TRUE(screenNamed(QStringLiteral("Right"))->geometry().contains(window->geometry().center()));
}

TEST_F(TwoScreensTest, APictureFittedOnTheDoubledScreenIsHeldWithItsDevicePixels)
{
    writeProgramFile(app::screenFileName, itemBytes({QStringLiteral("Right"), QStringLiteral(" 12000 "), QStringLiteral(" 0 ")}));
    // 13500 twips is 900 pixels: 100 pixels into Right at its origin of 800.
    writeProgramFile(app::positionFileName, itemBytes({QStringLiteral(" 0 "), QStringLiteral(" 10455 "),
                                                       QStringLiteral(" 7245 "), QStringLiteral(" 13500 "),
                                                       QStringLiteral(" 1500 ")}));
    QImage photo(3000, 2000, QImage::Format_RGB32);
    photo.fill(pictureColour);
    const QString path = pictures.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(photo.save(path, "JPG"));
    writeOptions({{9, QStringLiteral("bestfit")}, {10, folder()}, {17, QStringLiteral("1")}});
    ASSERT_NO_FATAL_FAILURE(startWindow());
    ASSERT_EQ(logic->view.devicePixelRatio(), 2);

    logic->selectFile(0);
    ASSERT_TRUE(checked(MenuItem::BestFit));
    const view::ImageControl &image = logic->view.image;
    // The 3000 × 2000 picture is larger than the area, so best fit shrinks it.
    ASSERT_TRUE(image.reduced());
    EXPECT_EQ(image.picture.size(), view::drawnPixelSize(image, 2));
    EXPECT_LT(image.picture.width(), 3000);
    // The held width is about twice the logical drawn width, which shows it was scaled to device
    // pixels; the 2 allows for rounding.
    EXPECT_GT(image.picture.width(), 2 * view::drawnPixelSize(image).width() - 2);
}

} // namespace
