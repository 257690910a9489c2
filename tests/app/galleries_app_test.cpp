// The HTML Tools through the main window's logic: the menu commands, the
// pages they write from the main window's folder, picture, zoom and
// background, the windows they bring; and the chosen-images gallery's
// window as a user works it.
#include "galleries/qt/chosen_images_window.h"
#include "image_list/qt/image_list_chooser_widget.h"
#include "main_window_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumivex;
using app::MainWindowLogic;
using app::SecondaryWindow;
using menus::MenuItem;
using platform::MessageAnswer;

namespace {

// Returns an empty array when the file cannot be opened. A missing page then fails the contains
// checks instead of stopping the test.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test starts with no file, a folder holding a.bmp (200 x 100) and b.bmp (60 x 120) opened in
// the open bar, and a.bmp selected. The favourite directory ends with a slash. Window requests,
// closes and state changes are recorded in order.
class GalleriesTest : public lumivex::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        logic->startUp(QString());
        writePicture(QStringLiteral("a.bmp"), {200, 100});
        writePicture(QStringLiteral("b.bmp"), {60, 120});
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        logic->openBar.favoriteDirectory = folder() + '/';
        logic->selectFile(0);
        QObject::connect(logic.get(), &MainWindowLogic::windowRequested,
                         [this](SecondaryWindow window) { requested << window; });
        QObject::connect(logic.get(), &MainWindowLogic::closeWindowRequested,
                         [this](SecondaryWindow window) { closed << window; });
        QObject::connect(logic.get(), &MainWindowLogic::windowStateRequested,
                         [this](MainWindowLogic::WindowState state) { states << state; });
    }

    // The page the HTML commands write by default, in the program folder.
    QString page() const { return programFolder.path() + QStringLiteral("/prevhtml.htm"); }

    QList<SecondaryWindow> requested, closed;
    QList<MainWindowLogic::WindowState> states;
};

TEST_F(GalleriesTest, TheFolderGalleryOfTheOpenFolderOpensInTheDefaultBrowser)
{
    // 1500 twips is 100 pixels at 15 twips per pixel. The longest side of each picture becomes
    // 100: a.bmp 200 x 100 becomes 100 x 50, and b.bmp 60 x 120 becomes 50 x 100.
    logic->galleries.imageSizeTwips = 1500;
    ASSERT_TRUE(logic->commands.run(MenuItem::FullScreen));
    ASSERT_TRUE(logic->view.fullScreenOpen);
    // Two answers are queued because the command asks two questions. The test checks that exactly
    // two were asked.
    dialogs.answerMessage(MessageAnswer::Yes);
    dialogs.answerMessage(MessageAnswer::Yes);
    ASSERT_TRUE(logic->commands.run(MenuItem::HtmlFolderGallery));

    // Running the gallery leaves full screen. While the page is written, the main window is
    // minimized and then maximized, and a progress window is requested and closed.
    EXPECT_FALSE(logic->view.fullScreenOpen);
    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked[0].title, "Generate Html with folder Images...");
    const QString text = QString::fromUtf8(contents(page()));
    EXPECT_TRUE(text.contains("<title>Zorvan Lumivex · Generated Html of folder: " + folder() + "</title>"));
    EXPECT_TRUE(text.contains(R"(<center><font color="#FFFFFF">2 Images in: )" + folder() + "</center></font>"));
    EXPECT_TRUE(text.contains(R"(src="file://localhost)" + folder() + R"(/a.bmp"width="100"height="50"alt=)"));
    EXPECT_TRUE(text.contains(R"(src="file://localhost)" + folder() + R"(/b.bmp"width="50"height="100"alt=)"));
    EXPECT_EQ(shell.opened, QStringList{page()});
    EXPECT_EQ(requested, QList<SecondaryWindow>{SecondaryWindow::Progress});
    EXPECT_EQ(closed, QList<SecondaryWindow>{SecondaryWindow::Progress});
    EXPECT_EQ(states, (QList<MainWindowLogic::WindowState>{MainWindowLogic::WindowState::Minimized,
                                                           MainWindowLogic::WindowState::Maximized}));
}

TEST_F(GalleriesTest, ThePictureOnItsBackgroundIsWrittenAtItsZoomOnTheBackgroundColour)
{
    struct Case {
        MenuItem background;
        const char *colour;
    };
    // At 50 % the 200 x 100 picture is written as 100 x 50 on every background.
    ASSERT_TRUE(logic->commands.run(MenuItem::Zoom50));
    for (const Case &c : {Case{MenuItem::BackgroundWhite, "#FFFFFF"}, Case{MenuItem::BackgroundGray, "#404040"},
                          Case{MenuItem::BackgroundBlue, "#000080"}, Case{MenuItem::BackgroundBlack, "#000000"}}) {
        ASSERT_TRUE(logic->commands.run(c.background));
        ASSERT_TRUE(logic->commands.run(MenuItem::HtmlImageOnBackground));
        const QStringList lines = QString::fromUtf8(contents(page())).split("\r\n");
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines[2], QStringLiteral(R"(<body bgcolor="%1"link="#3366FF"vlink="#3366FF"alink="#3366FF">)")
                                .arg(QLatin1String(c.colour)));
        EXPECT_EQ(lines[3], R"(<center><img border="0" src="file://localhost)" + folder()
                                + R"(/a.bmp"width="100"height="50">)");
    }
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST_F(GalleriesTest, TheChosenImagesWindowOpensAndClosesWithTheOtherWindows)
{
    // Opening the chosen-images gallery points its folder list at the open folder and its output
    // at the default page. Quitting closes its window.
    ASSERT_TRUE(logic->commands.run(MenuItem::HtmlChosenImagesGallery));
    EXPECT_EQ(requested, QList<SecondaryWindow>{SecondaryWindow::ChosenImagesGallery});
    galleries::ChosenImagesGallery &gallery = logic->galleries.chosenImages;
    EXPECT_EQ(gallery.chooser.folderList.path(), folder());
    EXPECT_EQ(gallery.outputFile(), page());
    logic->quit.fromMenu();
    EXPECT_TRUE(closed.contains(SecondaryWindow::ChosenImagesGallery));
}

TEST_F(GalleriesTest, TheChosenImagesWindowShowsItsControlsAndWorksThem)
{
    logic->galleries.imageSizeTwips = 1500;
    galleries::ChosenImagesGallery &gallery = logic->galleries.chosenImages;
    gallery.open();
    // The window deletes itself on close. The QPointer tells whether it still exists, and the
    // events are processed so the window is actually shown.
    auto *window = new galleries::ChosenImagesWindow(gallery, nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<galleries::ChosenImagesWindow> alive(window);
    window->show();
    QCoreApplication::processEvents();

    EXPECT_EQ(window->windowTitle(), "Generate Html with defined Images...");
    EXPECT_EQ(window->size(), QSize(514, 394));
    EXPECT_EQ(window->outputBox()->text(), page());
    EXPECT_EQ(window->outputBox()->toolTip(), page());
    // 100 is the 1500-twip size set above, in pixels.
    EXPECT_EQ(window->sizeBox()->text(), "100");
    EXPECT_EQ(window->titleBox()->text(), "Generated Html of user selected images");
    EXPECT_EQ(window->copyBox()->text(), "C&opy Images to Output Directory");
    EXPECT_EQ(window->chooseButton()->text(), "&...");
    EXPECT_EQ(window->chooseButton()->toolTip(), "Choose Path");
    EXPECT_EQ(window->generateButton()->text(), "&Generate");
    EXPECT_EQ(window->generateAndOpenButton()->text(), "Generate && &Open");
    EXPECT_EQ(window->closeButton()->text(), "&Close");

    // The chosen list shows bare names.
    window->chooserWidget()->button("Add All &to List")->click();
    QListWidget *chosen = window->chooserWidget()->chosenList();
    ASSERT_EQ(chosen->count(), 2);
    EXPECT_EQ(chosen->item(0)->text(), "a.bmp");

    // A letter typed into the size box empties it.
    window->sizeBox()->setFocus();
    window->sizeBox()->selectAll();
    QTest::keyClicks(window->sizeBox(), "15");
    EXPECT_EQ(gallery.sizeText(), "15");
    QTest::keyClicks(window->sizeBox(), "x");
    EXPECT_EQ(window->sizeBox()->text(), "");
    QTest::keyClicks(window->sizeBox(), "150");

    // Generate from the window with copying into a folder of its own.
    ASSERT_TRUE(QDir(pictures.path()).mkdir("Web"));
    window->outputBox()->setFocus();
    window->outputBox()->selectAll();
    QTest::keyClicks(window->outputBox(), folder() + "/Web/Album.htm");
    window->copyBox()->click();
    EXPECT_TRUE(gallery.copyImages());
    // Two answers are queued for the two messages Generate asks. The second is the success message
    // checked below.
    dialogs.answerMessage(MessageAnswer::No);
    dialogs.answerMessage(MessageAnswer::Ok);
    window->generateButton()->click();
    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked[1].text, "HTML file " + folder() + "/Web/Album.htm successfuly generated.");
    const QString text = QString::fromUtf8(contents(folder() + "/Web/Album.htm"));
    // With copying on, the page refers to the bare file name. 150 on the longest side makes a.bmp
    // 150 x 75, and b.bmp is copied into the output folder.
    EXPECT_TRUE(text.contains(R"(<a href="a.bmp"><img border="0" src="a.bmp"width="150"height="75"alt="a.bmp">)"));
    EXPECT_TRUE(QFile::exists(folder() + "/Web/b.bmp"));

    // Close keeps the size for the next gallery.
    window->closeButton()->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(gallery.isOpen());
    // The 150 typed becomes 150 x 15 = 2250 twips for the next gallery.
    EXPECT_EQ(logic->galleries.imageSizeTwips, 2250);
    // Deleting through the QPointer is harmless if the window is already gone, since it then holds
    // null.
    delete alive.data();
}

} // namespace
