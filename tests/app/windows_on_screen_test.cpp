// The real windows on a screen of 1600 x 1000 device pixels scaled to 200 %
// (Qt's offscreen platform with hidpi_screen.json: 800 x 500 logical pixels,
// two device pixels to one): each window opens on the screen, whole, in
// front of the window it serves; the open bar shows no picture between its
// controls; buttons show their whole captions.
#include "app/main_window.h"
#include "browser/browser_windows.h"
#include "galleries/qt/chosen_images_window.h"
#include "jpgmaker/qt/jpg_maker_window.h"
#include "main_window_fixture.h"
#include "platform/qt/small_windows.h"
#include "thumbs/thumbnails_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace lumivex;
using menus::MenuItem;
using platform::MessageAnswer;

namespace {

std::string describe(const QRect &box)
{
    return QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height()).toStdString();
}

template <typename Window> Window *shownWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<Window *>(widget); found && found->isVisible())
            return found;
    return nullptr;
}

class WindowsOnScreenTest : public lumivex::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_EQ(QGuiApplication::screens().size(), 1) << "QT_QPA_PLATFORM should name hidpi_screen.json";
        ASSERT_EQ(screen()->devicePixelRatio(), 2);
    }

    void TearDown() override
    {
        window.reset();
        MainWindowFixture::TearDown();
    }

    static QScreen *screen() { return QGuiApplication::primaryScreen(); }
    static QRect freeArea() { return screen()->availableGeometry(); }

    // Starts the program's way: start-up, then the window placed and shown.
    void startWindow()
    {
        logic->startUp(QString());
        window = std::make_unique<app::MainWindow>(*logic);
        window->applyPlacement();
        window->show();
        logic->windowShown();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    std::unique_ptr<app::MainWindow> window;
};

TEST_F(WindowsOnScreenTest, TheFirstWindowLiesOnTheScreen)
{
    // No position.ini: the window takes its first size, centred.
    ASSERT_NO_FATAL_FAILURE(startWindow());
    EXPECT_TRUE(freeArea().contains(window->frameGeometry()))
        << describe(window->frameGeometry()) << " on " << describe(freeArea());
}

TEST_F(WindowsOnScreenTest, TheOpenBarShowsNoPictureBetweenItsControls)
{
    // A picture larger than the window, centred: it lies under the open bar.
    pictureColour = QColor(255, 0, 255);
    writePicture(QStringLiteral("large.bmp"), {1600, 1200});
    ASSERT_NO_FATAL_FAILURE(startWindow());
    ASSERT_TRUE(logic->openBar.openFolder(folder()));
    logic->selectFile(0);
    ASSERT_EQ(logic->title, normalTitle(0));

    auto *drive = window->findChild<QComboBox *>();
    QPushButton *seePicture = nullptr;
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("See &Picture"))
            seePicture = button;
    ASSERT_TRUE(drive && seePicture);
    // From the drive box's top to the See Picture button's bottom, the width
    // of the open bar, in device pixels.
    const QRect column(drive->mapTo(window.get(), QPoint(0, 0)),
                       seePicture->mapTo(window.get(), QPoint(seePicture->width(), seePicture->height())) -
                           QPoint(1, 1));
    const QImage shot = window->grab().toImage();
    ASSERT_EQ(shot.devicePixelRatio(), 2);
    const QRect device(column.topLeft() * 2, column.size() * 2);
    QList<QPoint> showing;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            if (pixel.red() > 200 && pixel.green() < 60 && pixel.blue() > 200)
                showing << QPoint(x, y);
        }
    EXPECT_TRUE(showing.isEmpty()) << showing.size() << " device pixels of the picture, the first at "
                                   << showing.value(0).x() << "," << showing.value(0).y() << " in "
                                   << describe(device);
}

TEST_F(WindowsOnScreenTest, TheImageListButtonsShowTheirWholeCaptions)
{
    ASSERT_NO_FATAL_FAILURE(startWindow());
    logic->openBar.favoriteDirectory = folder() + '/';
    ASSERT_TRUE(logic->commands.run(MenuItem::JpgMaker));
    ASSERT_TRUE(logic->commands.run(MenuItem::HtmlChosenImagesGallery));
    const QList<QWidget *> windows{shownWindow<jpgmaker::JpgMakerWindow>(),
                                   shownWindow<galleries::ChosenImagesWindow>()};
    for (QWidget *shown : windows) {
        ASSERT_NE(shown, nullptr);
        SCOPED_TRACE(shown->windowTitle().toStdString());
        const QStyle *style = shown->style();
        for (QPushButton *button : shown->findChildren<QPushButton *>()) {
            SCOPED_TRACE(button->text().toStdString());
            // The caption and the margins the style draws it within.
            const QString caption = QString(button->text()).remove(u'&');
            const int needed = button->fontMetrics().horizontalAdvance(caption) +
                               style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            EXPECT_LE(needed, button->width());
            // Inside the control that holds it.
            EXPECT_TRUE(button->parentWidget()->rect().contains(button->geometry())) << describe(button->geometry());
        }
        EXPECT_TRUE(freeArea().contains(shown->frameGeometry())) << describe(shown->frameGeometry());
    }
}

TEST_F(WindowsOnScreenTest, AfterMakeJpgMakerIsInFrontOfTheMaximisedMainWindow)
{
    writePicture(QStringLiteral("a.bmp"), {40, 30});
    ASSERT_TRUE(QDir(pictures.path()).mkdir(QStringLiteral("out")));
    ASSERT_NO_FATAL_FAILURE(startWindow());
    logic->openBar.favoriteDirectory = folder() + '/';
    ASSERT_TRUE(logic->commands.run(MenuItem::JpgMaker));
    auto *maker = shownWindow<jpgmaker::JpgMakerWindow>();
    ASSERT_NE(maker, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(maker));

    logic->jpgMaker.chooser.addAllToList();
    ASSERT_EQ(logic->jpgMaker.chooser.chosen().size(), 1);
    logic->jpgMaker.setOutputFolder(folder() + QStringLiteral("/out/"));
    dialogs.answerMessage(MessageAnswer::Yes); // go on
    dialogs.answerMessage(MessageAnswer::Ok);  // made
    logic->jpgMaker.make();
    EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("/out/a.jpg")));

    // The main window comes back maximised, as the command gives it; JPG
    // Maker comes back in front of it.
    EXPECT_TRUE(window->isMaximized());
    EXPECT_FALSE(maker->isMinimized());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == maker; }, 5000))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
}

TEST_F(WindowsOnScreenTest, TheThumbsWindowAsksForItsFolderOverItselfAndStaysInFront)
{
    ASSERT_NO_FATAL_FAILURE(startWindow());
    // The folder prompt the window opens with is a real dialog: it is
    // answered with Cancel as soon as it shows, its owner noted.
    QPointer<QWidget> promptOwner;
    bool prompted = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *prompt = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            prompted = true;
            promptOwner = prompt->parentWidget();
            prompt->reject();
            answer.stop();
        }
    });
    answer.start(10);
    ASSERT_TRUE(logic->commands.run(MenuItem::Thumbs));
    auto *thumbs = shownWindow<thumbs::ThumbnailsWindow>();
    ASSERT_NE(thumbs, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompted; }, 10000));
    EXPECT_EQ(promptOwner.data(), thumbs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == thumbs; }, 5000))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
    EXPECT_EQ(thumbs->windowTitle(), QStringLiteral("Thumbs..."));
    EXPECT_TRUE(freeArea().contains(thumbs->frameGeometry())) << describe(thumbs->frameGeometry());
}

TEST_F(WindowsOnScreenTest, AWindowAsLargeAsTheScreenShownNormalIsBroughtWholeOntoIt)
{
    // The Mini Web Browser's normal place, where a window system does not
    // maximise it: as large as the screen's free part, which leaves its frame
    // partly off the screen.
    QWidget shown;
    shown.setGeometry(freeArea());
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    ASSERT_NE(shown.frameGeometry(), shown.geometry()) << "the platform should frame windows";
    platform::bringOntoScreen(&shown);
    EXPECT_TRUE(freeArea().contains(shown.frameGeometry())) << describe(shown.frameGeometry());
    EXPECT_EQ(shown.frameGeometry().size(), freeArea().size());
}

} // namespace
