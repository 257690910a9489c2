// Navigation through the file list: the Go to commands, Next and Previous,
// Jump to Image nº and the file list's whole key map, driven through MainWindowLogic
// with real pictures in temporary folders.
#include "main_window_fixture.h"
#include "photo_fixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

using namespace lumivex;
using menus::MenuItem;
using app::MainWindowLogic;
using fakes::Question;

namespace {

// Shared by every Jump question and by the empty-folder message, so the tests below compare both
// against one title.
const QString jumpTitle = QStringLiteral("Jump to Image number...");

// Records whether the full-screen window showed while each question was asked.
class WatchingDialogs final : public platform::Dialogs {
public:
    // Keeps a reference to the fake and does not own it; every answer still comes from the fake,
    // whose asked list the tests read.
    explicit WatchingDialogs(fakes::FakeDialogs &answers) : m_answers(answers) {}
    // Stays empty until SetUp installs it; while empty, each question is recorded as false because
    // of the short-circuit in the checks below.
    std::function<bool()> fullScreenShows;
    // One entry for each message box or input box, in the order they were asked; file, folder and
    // colour dialogs add nothing.
    QList<bool> shownWhileAsked;

    // Reads the full-screen state before forwarding, so the entry shows what was on screen at the
    // moment the question appeared.
    platform::MessageAnswer messageBox(const QString &text, const QString &title, platform::MessageIcon icon,
                                       platform::MessageButtons buttons) override
    {
        shownWhileAsked.append(fullScreenShows && fullScreenShows());
        return m_answers.messageBox(text, title, icon, buttons);
    }
    QString inputBox(const QString &prompt, const QString &title, const QString &def) override
    {
        shownWhileAsked.append(fullScreenShows && fullScreenShows());
        return m_answers.inputBox(prompt, title, def);
    }
    // The file, folder and colour dialogs pass straight to the fake without being recorded.
    std::optional<QString> openFile(const platform::FileDialogRequest &r) override { return m_answers.openFile(r); }
    std::optional<QString> saveFile(const platform::FileDialogRequest &r) override { return m_answers.saveFile(r); }
    QString pickFolder(const QString &prompt, const QString &start) override
    {
        return m_answers.pickFolder(prompt, start);
    }
    std::optional<quint32> pickColour(quint32 initial) override { return m_answers.pickColour(initial); }

private:
    fakes::FakeDialogs &m_answers;
};

class NavigationTest : public lumivex::testing::MainWindowFixture {
protected:
    // The base SetUp must finish without a fatal failure before logic is used; otherwise the test
    // stops here.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        logic->startUp(QString());
        // Counts as shown only when the view says full screen is open and the full-screen window
        // itself is shown, so a hidden but still open window reads false.
        watching.fullScreenShows = [this] { return logic->view.fullScreenOpen && logic->fullScreen.window.shown; };
    }

    // Hands the logic the watching wrapper instead of the bare fake, so every question is both
    // recorded and answered.
    platform::Dialogs &logicDialogs() override { return watching; }

    // A folder of `count` small pictures "01.bmp", "02.bmp"..., made once.
    QString folderWith(int count)
    {
        // For example, folderWith(5) gives "<pictures>/5 files" holding 01.bmp to 05.bmp; the
        // two-digit names keep name order equal to number order up to 99 files.
        const QString folder = QDir::cleanPath(pictures.path()) + QStringLiteral("/%1 files").arg(count);
        // Files are written only on the first call for a given count, so later calls in the same
        // test reuse the folder unchanged.
        if (!QDir(folder).exists()) {
            EXPECT_TRUE(QDir().mkpath(folder));
            for (int i = 1; i <= count; ++i)
                writePicture(QStringLiteral("%1 files/%2.bmp").arg(count).arg(i, 2, 10, QLatin1Char('0')), {20, 10},
                             Qt::darkGreen);
        }
        return folder;
    }

    // Built from the fixture's fake, so the fake's queued answers and asked list are the ones this
    // wrapper forwards to.
    WatchingDialogs watching{dialogs};
};

// ------------------------------------------------------------ the edge cases, as one table

TEST_F(NavigationTest, EveryWayOfSteppingAtTheEndsOfTheList)
{
    // One row per step: starting folder size, selection and Loop in Folder flag, then either a
    // menu item or a key, the queued Jump answers, and the expected selection and direction.
    struct Case {
        const char *name;
        int files;
        int selected; // before; -1 none
        bool loop;
        std::optional<MenuItem> command; // a menu item, or none for the key
        int key;
        QStringList answers; // to the Jump question, in order
        int expected;        // selected afterwards; -1 none
        int direction;       // browse direction afterwards; -1 unchanged
    };
    // Short names so the key rows of the table stay on one line.
    const Qt::Key down = Qt::Key_Down, up = Qt::Key_Up, right = Qt::Key_Right, left = Qt::Key_Left;
    // Direction 0 follows a forward step and 1 a backward one, even when the selection cannot
    // move; -1 expects browseDirection to keep the 7 set below. For Jump, "2.5" gives 1.5, which
    // rounds to the even 2; "1.5" gives 0.5, which rounds to 0.
    const Case cases[] = {
        // Next and Previous, with and without wrap-around.
        {"NextInTheMiddle", 5, 2, false, MenuItem::NextImage, 0, {}, 3, 0},
        {"NextOnTheLastStays", 5, 4, false, MenuItem::NextImage, 0, {}, 4, 0},
        {"NextOnTheLastWrapsToTheFirst", 5, 4, true, MenuItem::NextImage, 0, {}, 0, 0},
        {"NextWithNothingSelectedShowsTheFirst", 5, -1, false, MenuItem::NextImage, 0, {}, 0, 0},
        {"PreviousOnTheFirstStays", 5, 0, false, MenuItem::PreviousImage, 0, {}, 0, 1},
        {"PreviousOnTheFirstWrapsToTheLast", 5, 0, true, MenuItem::PreviousImage, 0, {}, 4, 1},
        {"PreviousWithNothingSelectedDoesNothing", 5, -1, true, MenuItem::PreviousImage, 0, {}, -1, 1},
        {"NextOnTheOnlyFileWithWrapStaysOnIt", 1, 0, true, MenuItem::NextImage, 0, {}, 0, 0},
        // The arrows of the file list step exactly like Next and Previous.
        {"DownInTheMiddle", 5, 1, false, std::nullopt, down, {}, 2, 0},
        {"DownOnTheLastStays", 5, 4, false, std::nullopt, down, {}, 4, 0},
        {"DownOnTheLastWrapsToTheFirst", 5, 4, true, std::nullopt, down, {}, 0, 0},
        {"RightOnTheLastWrapsToTheFirst", 5, 4, true, std::nullopt, right, {}, 0, 0},
        {"UpOnTheFirstWrapsToTheLast", 5, 0, true, std::nullopt, up, {}, 4, 1},
        {"LeftOnTheFirstWrapsToTheLast", 5, 0, true, std::nullopt, left, {}, 4, 1},
        {"LeftInTheMiddle", 5, 3, false, std::nullopt, left, {}, 2, 1},
        {"UpOnTheFirstStays", 5, 0, false, std::nullopt, up, {}, 0, 1},
        {"DownWithNothingSelectedSelectsTheFirst", 5, -1, false, std::nullopt, down, {}, 0, 0},
        {"RightWithNothingSelectedSelectsTheFirst", 5, -1, false, std::nullopt, right, {}, 0, 0},
        {"UpWithNothingSelectedSelectsNothing", 5, -1, true, std::nullopt, up, {}, -1, 1},
        {"DownOnTheOnlyFileWithWrapStaysOnIt", 1, 0, true, std::nullopt, down, {}, 0, 0},
        // Beginning, Middle and End, from the Tools menu and the popup menu.
        {"Beginning", 5, 3, false, MenuItem::GoToBeginning, 0, {}, 0, -1},
        {"BeginningFromThePopup", 5, 3, false, MenuItem::PopupGoToBeginning, 0, {}, 0, -1},
        {"End", 5, 1, false, MenuItem::GoToEnd, 0, {}, 4, -1},
        {"EndFromThePopup", 5, 1, false, MenuItem::PopupGoToEnd, 0, {}, 4, -1},
        {"MiddleOfOneSelectsNothingNew", 1, -1, false, MenuItem::GoToMiddle, 0, {}, -1, -1},
        {"MiddleOfTwoIsTheFirst", 2, 1, false, MenuItem::GoToMiddle, 0, {}, 0, -1},
        {"MiddleOfThreeIsTheFirst", 3, 2, false, MenuItem::PopupGoToMiddle, 0, {}, 0, -1},
        {"MiddleOfTenIsIndexFour", 10, -1, false, MenuItem::GoToMiddle, 0, {}, 4, -1},
        {"MiddleOfElevenIsIndexFour", 11, -1, false, MenuItem::PopupGoToMiddle, 0, {}, 4, -1},
        // Jump to Image nº: n - 1, halves to the even neighbour.
        {"JumpToThree", 10, 0, false, MenuItem::JumpToNumber, 0, {"3"}, 2, -1},
        {"JumpTwoAndAHalfIsIndexTwo", 10, 0, false, MenuItem::JumpToNumber, 0, {"2.5"}, 2, -1},
        {"JumpOneAndAHalfIsIndexZero", 10, 5, false, MenuItem::PopupJumpToNumber, 0, {"1.5"}, 0, -1},
        {"JumpAsksAgainOnZeroAWordAndTooHigh", 10, 0, false, MenuItem::JumpToNumber, 0, {"0", "seven", "11", "7"}, 6, -1},
        {"JumpCancelledChangesNothing", 10, 4, false, MenuItem::JumpToNumber, 0, {""}, 4, -1},
    };
    // Each row reopens its folder and clears the recorded questions, so no row sees the selection
    // or the questions of the row before it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        for (const QString &answer : c.answers)
            dialogs.answerInput(answer);
        ASSERT_TRUE(logic->openBar.openFolder(folderWith(c.files)));
        logic->menus.setChecked(MenuItem::LoopInFolder, c.loop);
        // A row with -1 selects nothing after opening; the NothingSelected rows rely on opening a
        // folder leaving no selection.
        if (c.selected >= 0)
            logic->selectFile(c.selected);
        // 7 is neither 0 nor 1, so a command that leaves the direction alone shows up as 7
        // afterwards.
        logic->browseDirection = 7; // neither direction
        // Kept for rows that end with nothing selected, where the title must not change.
        const QString before = logic->title;

        // Starts true so that, for menu rows, the check below passes whatever the key handler
        // would have done.
        bool listHandled = true;
        if (c.command)
            ASSERT_TRUE(logic->commands.run(*c.command));
        else
            listHandled = logic->navigator.fileListKeyDown(c.key, Qt::NoModifier);

        EXPECT_EQ(logic->fileList.listIndex(), c.expected);
        // With a selection, the title must name that entry; without one, it must be exactly as it
        // was before the step.
        EXPECT_EQ(logic->title, c.expected >= 0 ? normalTitle(c.expected) : before);
        EXPECT_EQ(logic->browseDirection, c.direction >= 0 ? c.direction : 7);
        // The list never moves a second time on its own.
        EXPECT_FALSE(!c.command && listHandled);
        // Each queued answer must be used exactly once. For example, the row with "0", "seven",
        // "11" and "7" rejects three answers, accepts the fourth and lands on index 6.
        ASSERT_EQ(dialogs.asked.size(), c.answers.size());
        for (const Question &q : dialogs.asked) {
            EXPECT_EQ(q.kind, Question::Kind::Input);
            // The upper bound in the prompt is the number of files in the folder, for example
            // "Image between 1 and 10".
            EXPECT_EQ(q.text, QStringLiteral("Image between 1 and ") + QString::number(c.files));
            EXPECT_EQ(q.title, jumpTitle);
            EXPECT_EQ(q.defaultAnswer, QString());
        }
    }
}

TEST_F(NavigationTest, DownStepsThroughAFolderWithOneFileOfEachFormat)
{
    namespace made = platform::photo_fixtures;
    const auto qtWritten = [](const char *format) {
        return [format](const QImage &image) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, format);
            return bytes;
        };
    };
    // Builds an SVG rectangle the size of the image, filled with the image's top-left colour, so
    // it renders as the same solid colour.
    const auto svgOf = [](const QImage &image) {
        return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                              "<rect width=\"%1\" height=\"%2\" fill=\"%3\"/></svg>")
            .arg(image.width())
            .arg(image.height())
            .arg(image.pixelColor(0, 0).name())
            .toUtf8();
    };
    // Qt writes no GIF files (the loader's own tests read GIF pictures).
    const struct {
        const char *name;
        std::function<QByteArray(const QImage &)> make;
    } files[] = {
        {"a.bmp", qtWritten("BMP")},
        {"c.ico", qtWritten("ICO")},
        {"d.jpg", qtWritten("JPG")},
        {"e.png", qtWritten("PNG")},
        {"f.tif", [](const QImage &image) { return made::tiff(image); }},
        {"g.webp", [](const QImage &image) { return made::webp(image); }},
        {"h.heic", [](const QImage &image) { return made::heic(image); }},
        {"i.avif", [](const QImage &image) { return made::avif(image); }},
        {"j.jxl", [](const QImage &image) { return made::jpegXl(image); }},
        {"k.svg", svgOf},
    };
    const QString folder = QDir::cleanPath(pictures.path()) + QStringLiteral("/each format");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Spreads the hues evenly over the ten files: index 3 gets 3 * 360 / 10 = 108 degrees, and
    // each file gets a colour that differs from its neighbours.
    const auto colourOf = [&](int index) { return QColor::fromHsv(index * 360 / int(std::size(files)), 200, 220); };
    for (int index = 0; index < int(std::size(files)); ++index) {
        QImage image(48, 32, QImage::Format_RGB32);
        image.fill(colourOf(index));
        QFile file(folder + QLatin1Char('/') + QLatin1String(files[index].name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = files[index].make(image);
        // Stops on an encoder that produced nothing and names the file, instead of writing an
        // empty file that would fail later with a less clear message.
        ASSERT_FALSE(bytes.isEmpty()) << files[index].name;
        file.write(bytes);
    }
    ASSERT_TRUE(logic->openBar.openFolder(folder));
    ASSERT_EQ(logic->fileList.count(), int(std::size(files)));
    // The first Down, with nothing selected, selects index 0, as in the table; each later Down
    // steps one file on.
    for (int index = 0; index < int(std::size(files)); ++index) {
        SCOPED_TRACE(files[index].name);
        logic->navigator.fileListKeyDown(Qt::Key_Down, Qt::NoModifier);
        EXPECT_EQ(logic->title, normalTitle(index));
        const view::ImageControl &shown = logic->view.image;
        ASSERT_FALSE(shown.picture.isNull());
        // Every format must report the 48 x 32 size it was written at.
        EXPECT_EQ(shown.ownPixelSize(), QSize(48, 32));
        const QColor centre = shown.picture.pixelColor(shown.picture.width() / 2, shown.picture.height() / 2);
        const QColor expected = colourOf(index);
        // Allows 12 levels per channel, since lossy formats such as JPG need not keep the exact
        // fill colour.
        EXPECT_NEAR(centre.red(), expected.red(), 12);
        EXPECT_NEAR(centre.green(), expected.green(), 12);
        EXPECT_NEAR(centre.blue(), expected.blue(), 12);
    }
}

TEST_F(NavigationTest, JumpInAnEmptyFolderSaysSo)
{
    const QString empty = QDir::cleanPath(pictures.path()) + QStringLiteral("/empty");
    ASSERT_TRUE(QDir().mkpath(empty));
    ASSERT_TRUE(logic->openBar.openFolder(empty));
    // With no files there is nothing to ask for, so a single critical message with an OK button is
    // the only question.
    ASSERT_TRUE(logic->commands.run(MenuItem::JumpToNumber));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].kind, Question::Kind::Message);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("No images in folder."));
    EXPECT_EQ(dialogs.asked[0].title, jumpTitle);
    EXPECT_EQ(dialogs.asked[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(dialogs.asked[0].buttons, platform::MessageButtons::Ok);
}

TEST_F(NavigationTest, JumpRefreshesTheListFirst)
{
    const QString folder = folderWith(3);
    ASSERT_TRUE(logic->openBar.openFolder(folder));
    logic->selectFile(0);
    // A file added from outside is counted and can be jumped to.
    QFile::copy(folder + QStringLiteral("/03.bmp"), folder + QStringLiteral("/04.bmp"));
    dialogs.answerInput(QStringLiteral("4"));
    logic->navigator.jumpToNumber();
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("Image between 1 and 4"));
    // Answer 4 selects index 3, which is the added copy.
    EXPECT_EQ(logic->title, normalTitle(3));
    // Removes the copy so the folder again holds three files, the way folderWith left it.
    QFile::remove(folder + QStringLiteral("/04.bmp"));
}

TEST_F(NavigationTest, JumpHidesTheFullScreenWindowWhileAskingAndShowsItAgain)
{
    ASSERT_TRUE(logic->openBar.openFolder(folderWith(5)));
    logic->selectFile(0);
    logic->fullScreen.open();
    ASSERT_TRUE(logic->view.fullScreenOpen);
    ASSERT_TRUE(logic->fullScreen.window.shown);
    // A bad answer asks again: the window stays hidden and still comes back.
    dialogs.answerInput(QStringLiteral("nine"));
    dialogs.answerInput(QStringLiteral("5"));
    logic->navigator.jumpToNumber();
    // Both questions, the rejected "nine" and the accepted "5", were asked while the full-screen
    // window was hidden.
    EXPECT_EQ(watching.shownWhileAsked, (QList<bool>{false, false}));
    EXPECT_TRUE(logic->fullScreen.window.shown);
    // Answer 5 is index 4, the last of the five files.
    EXPECT_EQ(logic->fileList.listIndex(), 4);
}

// ------------------------------------------------------------ the other keys

TEST_F(NavigationTest, ArrowsPauseARunningSlideshowBeforeMoving)
{
    ASSERT_TRUE(logic->openBar.openFolder(folderWith(5)));
    logic->selectFile(1);
    ASSERT_TRUE(logic->commands.run(MenuItem::SlideshowStart));
    ASSERT_TRUE(logic->slideshow.running());
    // Down pauses the running slideshow, still moves from index 1 to 2, and reports the key as
    // handled by returning false.
    EXPECT_FALSE(logic->navigator.fileListKeyDown(Qt::Key_Down, Qt::NoModifier));
    EXPECT_TRUE(logic->menus.checked(MenuItem::SlideshowPause));
    EXPECT_EQ(logic->fileList.listIndex(), 2);
    // The Pause key resumes it.
    logic->navigator.fileListKeyDown(Qt::Key_Pause, Qt::NoModifier);
    EXPECT_TRUE(logic->slideshow.running());
}

TEST_F(NavigationTest, TypingHidesThePointerUnlessShiftAloneOrAlwaysShowMouse)
{
    struct Case {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool alwaysMouse;
        bool hidden;
    };
    const Case cases[] = {
        {"Letter", Qt::Key_A, Qt::NoModifier, false, true},
        {"ShiftAlone", Qt::Key_Shift, Qt::ShiftModifier, false, false},
        {"ShiftedLetter", Qt::Key_A, Qt::ShiftModifier, false, false},
        {"ControlAndShift", Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier, false, true},
        {"KeypadKeyCountsAsUnshifted", Qt::Key_5, Qt::KeypadModifier, false, true},
        {"AlwaysShowMouse", Qt::Key_A, Qt::NoModifier, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each row, so a row that hides the pointer does not carry that state into the
        // next row.
        logic->pointerHidden = false;
        logic->menus.setChecked(MenuItem::AlwaysShowMouse, c.alwaysMouse);
        QSignalSpy changed(logic.get(), &MainWindowLogic::pointerChanged);
        logic->navigator.fileListKeyDown(c.key, c.modifiers);
        EXPECT_EQ(logic->pointerHidden, c.hidden);
        // pointerChanged fires once when the pointer is hidden and not at all when it stays shown.
        EXPECT_EQ(changed.count(), c.hidden ? 1 : 0);
    }
}

TEST_F(NavigationTest, SpaceShowsTheFullScreenTitleWhileHeld)
{
    ASSERT_TRUE(logic->openBar.openFolder(folderWith(3)));
    logic->selectFile(1);
    logic->fullScreen.open();
    ASSERT_FALSE(logic->fullScreen.window.titleLineVisible);
    // While Space is held, the title line shows the normal title of the selected file.
    logic->navigator.fileListKeyDown(Qt::Key_Space, Qt::NoModifier);
    EXPECT_TRUE(logic->fullScreen.window.titleLineVisible);
    EXPECT_EQ(logic->fullScreen.window.titleLine, normalTitle(1));
    // Releasing Space hides the title line again.
    logic->navigator.fileListKeyUp(Qt::Key_Space);
    EXPECT_FALSE(logic->fullScreen.window.titleLineVisible);
}

TEST_F(NavigationTest, MoveKeysStepByAFractionTimesTheZoom)
{
    // 2000 x 1600 pixels at 50 %: 15000 x 12000 twips, larger than the area.
    writePicture(QStringLiteral("big.bmp"), {2000, 1600});
    writePicture(QStringLiteral("small.bmp"), {40, 30});
    ASSERT_TRUE(logic->openBar.openFolder(pictures.path()));
    // Read after opening the folder, so the expected positions below use the view's current size.
    const double W = logic->view.W, H = logic->view.H, T = logic->view.T;
    struct Case {
        const char *name;
        QString file;
        view::Zoom zoom;
        QString step;
        QList<int> keys;
        double dx, dy; // from the placed position
        bool moved;
    };
    // The shown size at 50 % of the 2000 x 1600 picture, in twips, as the comment above states.
    const double w50 = 15000, h50 = 12000;
    // Apostrophe moves up, semicolon left, right bracket down and equals right. "/n" steps by a
    // fraction of the shown size and a plain number steps in twips; both are then scaled by the
    // zoom, so "600" moves 300 at 50 %, and a negative number reverses the direction.
    const Case cases[] = {
        // "/4" at 50 %: a quarter of the shown size, times 0.5.
        {"UpByAnEighthOfTheHeight", "big.bmp", view::Zoom::Percent50, "/4", {Qt::Key_Apostrophe}, 0, -h50 / 4 * 0.5, true},
        {"LeftByAnEighthOfTheWidth", "big.bmp", view::Zoom::Percent50, "/4", {Qt::Key_Semicolon}, -w50 / 4 * 0.5, 0, true},
        {"LeftTwiceWithTwips", "big.bmp", view::Zoom::Percent50, "600", {Qt::Key_Semicolon, Qt::Key_Semicolon}, -600, 0, true},
        {"NegativeStepInvertsTheKeys", "big.bmp", view::Zoom::Percent50, "-600", {Qt::Key_Apostrophe}, 0, 300, true},
        // Down from the centre hits the view top.
        {"DownStopsAtTheViewTop", "big.bmp", view::Zoom::Percent50, "/2", {Qt::Key_BracketRight}, 0,
         T - ((H - 685 + T) / 2 - h50 / 2), true},
        // Right with the open bar shown stops at 2055.
        {"RightStopsAtTheOpenBar", "big.bmp", view::Zoom::Percent50, "/1", {Qt::Key_Equal}, 2055 - ((W - 2170) / 2 - w50 / 2 + 2055),
         0, true},
        {"ASmallPictureDoesNotMove", "small.bmp", view::Zoom::Percent100, "/4", {Qt::Key_Apostrophe, Qt::Key_Semicolon}, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Selects the row's file by its position in the list entries, since the big and small
        // files share one folder.
        logic->selectFile(int(logic->fileList.entries().indexOf(c.file)));
        logic->menus.setChecked(view::zoomPreset(c.zoom).item, false);
        logic->view.runZoom(c.zoom);
        // The step text is set for each row; it takes effect on the next move key.
        logic->movement.keyMoveStep = c.step;
        // The position the picture was placed at, before any move key.
        const double left = logic->view.image.left, top = logic->view.image.top;
        for (int key : c.keys)
            EXPECT_FALSE(logic->navigator.fileListKeyDown(key, Qt::NoModifier));
        EXPECT_DOUBLE_EQ(logic->view.image.left, left + c.dx);
        EXPECT_DOUBLE_EQ(logic->view.image.top, top + c.dy);
        // A picture that cannot move leaves imageMoved false, as the small picture at 100 % shows.
        EXPECT_EQ(logic->view.imageMoved, c.moved);
        EXPECT_TRUE(logic->view.image.visible);
        // Enter puts the picture back (See Picture).
        EXPECT_TRUE(logic->navigator.fileListKeyDown(Qt::Key_Return, Qt::NoModifier));
        EXPECT_DOUBLE_EQ(logic->view.image.left, left);
        EXPECT_DOUBLE_EQ(logic->view.image.top, top);
        EXPECT_FALSE(logic->view.imageMoved);
    }
}

TEST_F(NavigationTest, EscCancelsAManualSelectionFirst)
{
    logic->menus.setChecked(MenuItem::AutohideOpenBar, true);
    // The visible Return to Edit Dialog item marks the manual selection that Esc must cancel
    // first.
    logic->menus.setVisible(MenuItem::ReturnToEditDialog, true);
    const double barLeft = logic->view.openBarLeft;
    // Esc hides that item, returns false, and leaves the open bar where it was, even though
    // Autohide Openbar is checked.
    EXPECT_FALSE(logic->navigator.fileListKeyDown(Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(logic->menus.visible(MenuItem::ReturnToEditDialog));
    EXPECT_EQ(logic->view.openBarLeft, barLeft);
}

TEST_F(NavigationTest, EscClosesTheFullScreenWindowBeforeTouchingTheOpenBar)
{
    ASSERT_TRUE(logic->openBar.openFolder(folderWith(3)));
    logic->selectFile(0);
    logic->menus.setChecked(MenuItem::AutohideOpenBar, true);
    logic->fullScreen.open();
    ASSERT_TRUE(logic->view.fullScreenOpen);
    const double barLeft = logic->view.openBarLeft;
    // With full screen open, Esc closes it and does not move the open bar.
    logic->navigator.fileListKeyDown(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(logic->view.fullScreenOpen);
    EXPECT_EQ(logic->view.openBarLeft, barLeft);
}

TEST_F(NavigationTest, EscTogglesTheOpenBarAndMovesThePointerToIt)
{
    writePicture(QStringLiteral("b.bmp"), {100, 50});
    ASSERT_TRUE(logic->openBar.openFolder(pictures.path()));
    logic->selectFile(0);
    QList<QPoint> pointerMoves;
    // These stubs stand in for the real pointer: the position is fixed at (700, 400), and each
    // move is recorded instead of performed.
    logic->navigator.pointerPosition = [] { return QPoint(700, 400); };
    logic->navigator.movePointer = [&](QPoint at) { pointerMoves.append(at); };
    logic->menus.setChecked(MenuItem::AutohideOpenBar, true);
    // Starts with the bar hidden off to the left, so the first Esc has to show it.
    logic->layout.setOpenBarLeft(-2100);
    const double W = logic->view.W, H = logic->view.H, T = logic->view.T;

    // Hidden -> shown: the pointer goes to the open bar's middle.
    logic->navigator.fileListKeyDown(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(logic->view.openBarLeft, 0);
    // The file list box moves with the bar.
    EXPECT_EQ(logic->layout.fileListBox.left, 0);
    ASSERT_EQ(pointerMoves.size(), 1);
    // The pointer goes to the middle of the 2055-wide bar and half the view height; the positions
    // are divided by 15, the same ratio that makes 1000 shown pixels 15000 twips.
    EXPECT_EQ(pointerMoves[0], QPoint(qRound((logic->windowLeft + 2055 / 2.0) / 15), qRound((logic->windowTop + H / 2) / 15)));
    // A 100 x 50 picture is 1500 x 750 twips; once the bar is shown, it is centred in the area to
    // the right of the 2055 bar.
    EXPECT_DOUBLE_EQ(logic->view.image.left, (W - 2170) / 2 - 1500 / 2.0 + 2055);
    EXPECT_DOUBLE_EQ(logic->view.image.top, (H - 685 + T) / 2 - 750 / 2.0);

    // Shown -> hidden: the pointer goes back where it was.
    logic->navigator.fileListKeyDown(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(logic->view.openBarLeft, -2100);
    ASSERT_EQ(pointerMoves.size(), 2);
    // Hiding the bar returns the pointer to the point read when the bar was shown.
    EXPECT_EQ(pointerMoves[1], QPoint(700, 400));
    // With the bar hidden, the picture is centred across the wider area.
    EXPECT_DOUBLE_EQ(logic->view.image.left, (W - 115) / 2 - 1500 / 2.0);

    // Without Autohide Openbar, Esc leaves the bar alone.
    logic->menus.setChecked(MenuItem::AutohideOpenBar, false);
    // Autohide is now unchecked, so Esc leaves the hidden bar at -2100.
    logic->navigator.fileListKeyDown(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(logic->view.openBarLeft, -2100);
}

TEST_F(NavigationTest, ContextMenuKeyOpensThePopupMenu)
{
    ASSERT_TRUE(logic->openBar.openFolder(folderWith(3)));
    logic->selectFile(0);
    QSignalSpy popup(logic.get(), &MainWindowLogic::popupRequested);
    // The Menu key returns false and asks once for the popup menu, passing PopupMenu as the
    // signal's first argument.
    EXPECT_FALSE(logic->navigator.fileListKeyDown(Qt::Key_Menu, Qt::NoModifier));
    ASSERT_EQ(popup.count(), 1);
    EXPECT_EQ(popup[0][0].value<MenuItem>(), MenuItem::PopupMenu);
}

// ------------------------------------------------------------ bad input

TEST_F(NavigationTest, OddNamesAndLargeFoldersAreNamedRight)
{
    // The folder name contains a space, #, %, double and single quotes and a non-ASCII letter; the
    // title must show the path exactly as written.
    const QString odd = QDir::cleanPath(pictures.path()) + QStringLiteral("/a #1 100% \"q\" 'días'");
    ASSERT_TRUE(QDir().mkpath(odd));
    QImage image(QSize(8, 8), QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(odd + QStringLiteral("/Ωmega #2 50%.bmp"), "BMP"));
    ASSERT_TRUE(logic->openBar.openFolder(odd));
    logic->navigator.next();
    // The title is the bare title, a middle dot, the full path in brackets, then the position and
    // the count.
    EXPECT_EQ(logic->title, bareTitle + QStringLiteral(" \u00b7 [") + odd + QStringLiteral("/Ωmega #2 50%.bmp] 1 of 1"));

    // 20,000 files: read once, every step lands on the right entry.
    const QString large = QDir::cleanPath(pictures.path()) + QStringLiteral("/large");
    ASSERT_TRUE(QDir().mkpath(large));
    // Empty files named f00000 to f19999; the five-digit names keep name order equal to number
    // order.
    for (int i = 0; i < 20000; ++i) {
        QFile file(large + QStringLiteral("/f%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(logic->openBar.openFolder(large));
    EXPECT_EQ(logic->fileList.count(), 20000);
    ASSERT_TRUE(logic->commands.run(MenuItem::GoToEnd));
    // The files are empty, so the title adds "Not a valid Image" and still names the last file as
    // 20000 of 20000.
    EXPECT_EQ(logic->title, bareTitle + QStringLiteral(" \u00b7 Not a valid Image  \u00b7 [") + large +
                               QStringLiteral("/f19999.jpg] 20000 of 20000"));
    // One step back from the last of the 20,000 entries must land on f19998.
    logic->navigator.previous();
    EXPECT_EQ(logic->fileList.selectedName(), QStringLiteral("f19998.jpg"));
}

} // namespace
