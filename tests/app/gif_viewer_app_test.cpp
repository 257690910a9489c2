// The animated-GIF viewer inside the whole program: the menu command, the
// auto-open option following the file shown, a new zoom or background
// showing the picture again, Esc and quitting closing it, a resize docking it.
#include "main_window_fixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace lumivex;
using menus::MenuItem;
using app::MainWindowLogic;
using app::SecondaryWindow;

namespace {

class GifViewerAppTest : public lumivex::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        logic->startUp(QString());
        // The loader reads the content: a bitmap named .gif shows.
        writePicture(QStringLiteral("a.gif"), {64, 48});
        writePicture(QStringLiteral("b.bmp"), {40, 30});
        writePicture(QStringLiteral("c.GIF"), {30, 20});
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        QObject::connect(logic.get(), &MainWindowLogic::windowRequested,
                         [this](SecondaryWindow window) { windows << QStringLiteral("show %1").arg(int(window)); });
        QObject::connect(logic.get(), &MainWindowLogic::closeWindowRequested,
                         [this](SecondaryWindow window) { windows << QStringLiteral("close %1").arg(int(window)); });
    }

    QString pagePath() const { return programFolder.filePath(QStringLiteral("gifview.tmp")); }
    static QString shown() { return QStringLiteral("show %1").arg(int(SecondaryWindow::GifViewer)); }
    static QString closed() { return QStringLiteral("close %1").arg(int(SecondaryWindow::GifViewer)); }

    QStringList windows;
};

TEST_F(GifViewerAppTest, SeeAnimatedGifOpensOnAGifOnlyAndEscClosesIt)
{
    logic->selectFile(1); // b.bmp
    EXPECT_TRUE(logic->commands.run(MenuItem::SeeAnimatedGif));
    EXPECT_FALSE(logic->gifViewer.isOpen());
    EXPECT_TRUE(windows.isEmpty());

    logic->selectFile(0); // a.gif
    EXPECT_TRUE(logic->commands.run(MenuItem::PopupSeeAnimatedGif));
    EXPECT_TRUE(logic->gifViewer.isOpen());
    EXPECT_EQ(windows, QStringList{shown()});
    EXPECT_TRUE(fileBytes(pagePath()).contains("src=\"file://localhost" + QUrl::toPercentEncoding(folder(), "/") +
                                               "/a.gif\"width=\" 64\"height=\" 48\">"));

    // Esc in the file list closes the viewer before anything else.
    logic->navigator.fileListKeyDown(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(logic->gifViewer.isOpen());
    EXPECT_FALSE(QFile::exists(pagePath()));
    EXPECT_EQ(windows, (QStringList{shown(), closed()}));

    // The other windows ask for it through the command entry.
    logic->runOtherWindowCommand(app::OtherWindowCommand::SeeAnimatedGif);
    EXPECT_TRUE(logic->gifViewer.isOpen());
}

TEST_F(GifViewerAppTest, AutoOpenFollowsTheFileShownAndAZoomShowsThePictureAgain)
{
    EXPECT_TRUE(logic->commands.run(MenuItem::AutoOpenGifViewer));
    EXPECT_TRUE(checked(MenuItem::AutoOpenGifViewer));

    logic->selectFile(2); // c.GIF
    EXPECT_TRUE(logic->gifViewer.isOpen());
    EXPECT_TRUE(fileBytes(pagePath()).contains("/c.GIF\"width=\" 30\"height=\" 20\">"));

    logic->selectFile(0); // a.gif: the viewer shows it instead
    EXPECT_TRUE(fileBytes(pagePath()).contains("/a.gif\"width=\" 64\"height=\" 48\">"));

    // At 50 % the page asks for half the picture's size.
    EXPECT_TRUE(logic->commands.run(MenuItem::Zoom50));
    EXPECT_TRUE(fileBytes(pagePath()).contains("/a.gif\"width=\" 32\"height=\" 24\">"));

    windows.clear();
    logic->selectFile(1); // b.bmp closes it
    EXPECT_FALSE(logic->gifViewer.isOpen());
    EXPECT_FALSE(QFile::exists(pagePath()));
    EXPECT_EQ(windows, QStringList{closed()});

    // Without the option a GIF shown closes an open viewer too.
    EXPECT_TRUE(logic->commands.run(MenuItem::AutoOpenGifViewer));
    logic->selectFile(0);
    logic->gifViewer.open();
    logic->selectFile(2);
    EXPECT_FALSE(logic->gifViewer.isOpen());
}

TEST_F(GifViewerAppTest, ANewBackgroundShowsInTheViewersPageAndFrame)
{
    logic->selectFile(0);
    EXPECT_TRUE(logic->commands.run(MenuItem::BackgroundBlack));
    logic->gifViewer.open();
    EXPECT_EQ(logic->gifViewer.frameColour(), browser::GifViewer::frameColourOnBlack);
    EXPECT_TRUE(fileBytes(pagePath()).contains("<body bgcolor=\"#000000\""));

    EXPECT_TRUE(logic->commands.run(MenuItem::BackgroundBlue));
    EXPECT_EQ(logic->gifViewer.frameColour(), 0u);
    EXPECT_TRUE(fileBytes(pagePath()).contains("<body bgcolor=\"#000080\""));

    // A chosen colour and the tiled current picture show in the page too; a
    // cancelled choice of a background picture leaves the page as it is.
    dialogs.answerColour(0x00FF00u);
    EXPECT_TRUE(logic->commands.run(MenuItem::ChooseBackgroundColour));
    EXPECT_TRUE(fileBytes(pagePath()).contains("<body bgcolor=\"#00FF00\""));
    EXPECT_TRUE(logic->commands.run(MenuItem::TileCurrentImage));
    const QByteArray tiled = fileBytes(pagePath());
    EXPECT_TRUE(tiled.contains("<body background=\"file://localhost")) << tiled.toStdString();
    QFile::remove(pagePath());
    EXPECT_TRUE(logic->commands.run(MenuItem::ChooseBackgroundImage));
    EXPECT_FALSE(QFile::exists(pagePath()));

    // Closed, a new background opens nothing.
    logic->gifViewer.close();
    EXPECT_TRUE(logic->commands.run(MenuItem::BackgroundWhite));
    EXPECT_FALSE(logic->gifViewer.isOpen());
}

TEST_F(GifViewerAppTest, AResizeDocksTheViewerAndQuittingRemovesItsPage)
{
    logic->selectFile(0);
    logic->gifViewer.open();
    logic->windowLeft = 1500;
    logic->windowTop = 900;
    logic->layout.resized(18000, 12000);
    const QRectF place = logic->gifViewer.windowRect();
    EXPECT_DOUBLE_EQ(place.right(), 1500 + 18000 - 50);
    EXPECT_DOUBLE_EQ(place.top(), 900 + 635);

    logic->quit.fromMenu();
    EXPECT_FALSE(logic->gifViewer.isOpen());
    EXPECT_FALSE(QFile::exists(pagePath()));
}

} // namespace

namespace {

TEST_F(GifViewerAppTest, AGifOnTheCommandLinePlaysAtStartWhenAutoOpenIsOn)
{
    const struct {
        const char *option;
        const char *file;
        bool opens;
    } cases[] = {{"1", "c.GIF", true}, {"", "c.GIF", false}, {"1", "b.bmp", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " option " + c.option);
        logic.reset();
        QFile::remove(pagePath());
        writeOptions({{28, QString::fromUtf8(c.option)}});
        logic = makeLogic();
        QStringList requested;
        QObject::connect(logic.get(), &MainWindowLogic::windowRequested,
                         [&](SecondaryWindow window) { requested << QStringLiteral("show %1").arg(int(window)); });
        logic->startUp(pictures.filePath(QString::fromUtf8(c.file)));
        EXPECT_EQ(logic->gifViewer.isOpen(), c.opens);
        EXPECT_EQ(QFile::exists(pagePath()), c.opens);
        // Its window comes with the main window's.
        requested.clear();
        logic->windowShown();
        EXPECT_EQ(requested.contains(shown()), c.opens);
    }
}

} // namespace
