// The slideshow, driven through MainWindowLogic with the real picture codec, a folder
// of pictures written by Qt, a fake slideshow timer fired by hand, scripted
// random draws and scripted Interval answers.
#include "main_window_fixture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace lumivex;
using menus::MenuItem;
using app::MainWindowLogic;

namespace {

// Tests the slideshow through the main window's logic against a folder of five BMP pictures, a
// slideshow timer fired by hand, scripted random draws and scripted Interval answers.
// SlideshowTest::build starts a fresh window for every case: it drops the old logic, installs new
// WatchingDialogs whose scripted answers the test reaches through `dialogs`, clears the random
// script, starts with no picture and opens the picture folder. WatchingDialogs forwards every
// question to its scripted dialogs and records, for each input box, whether the full-screen window
// was showing. state() reads the show's state back from the Pause and Stop menu items, and
// expectState checks the timer and the slideshow against that state.
const QString dot = QStringLiteral(" \u00b7 ");
const QStringList names = {"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp"};
// Appended, after a blank line, to every Interval prompt.
const QString note =
    QStringLiteral("(Note: The simbol used in decimal values was defined by you on your Windows' Regional Settings.)");

// Prompt used while the interval is exactly one second; separator is the decimal mark the locale
// gives.
QString onePrompt(const char *separator)
{
    return QStringLiteral("Enter the new Interval in seconds (0 to 60), use \"") + QLatin1String(separator) +
           QStringLiteral("\" for decimal values.\r\n\r\nInterval is now of 1 second\r\n\r\n") + note;
}

// Prompt for any other interval; seconds arrives already written with the locale's decimal mark,
// such as 2,5.
QString otherPrompt(const char *separator, const char *seconds)
{
    return QStringLiteral("Enter the new Interval in seconds (0 to to 60), use \"") + QLatin1String(separator) +
           QStringLiteral("\" for decimal values.\r\n\r\nInterval is now of ") + QLatin1String(seconds) +
           QStringLiteral(" seconds\r\n\r\n") + note;
}

// Passes every question on to the scripted dialogs and notes, for each
// input box, whether the full-screen window showed while it was asked.
class WatchingDialogs final : public platform::Dialogs {
public:
    fakes::FakeDialogs scripted;
    std::function<bool()> fullScreenShows;
    QList<bool> shownWhileAsking;

    platform::MessageAnswer messageBox(const QString &text, const QString &title, platform::MessageIcon icon,
                                       platform::MessageButtons buttons) override
    {
        return scripted.messageBox(text, title, icon, buttons);
    }
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultAnswer) override
    {
        // Recorded before forwarding, so each entry tells whether the full-screen window showed
        // while that question was being asked.
        shownWhileAsking.append(fullScreenShows());
        return scripted.inputBox(prompt, title, defaultAnswer);
    }
    std::optional<QString> openFile(const platform::FileDialogRequest &r) override { return scripted.openFile(r); }
    std::optional<QString> saveFile(const platform::FileDialogRequest &r) override { return scripted.saveFile(r); }
    QString pickFolder(const QString &prompt, const QString &start) override
    {
        return scripted.pickFolder(prompt, start);
    }
    std::optional<quint32> pickColour(quint32 initial) override { return scripted.pickColour(initial); }
};

class SlideshowTest : public lumivex::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        // A failed folder set-up stops SetUp; the HasFailure check below likewise skips build when
        // a picture failed to write.
        ASSERT_NO_FATAL_FAILURE(useTemporaryFolders());
        for (int i = 0; i < names.size(); ++i)
            writePicture(names[i], QSize(20 + i, 10 + i), QColor(40 * i, 90, 200));
        if (HasFailure())
            return;
        build();
    }

    // A freshly started main window (options.ini holds the given lines, the
    // others empty) with the picture folder in its file list.
    void build(const std::map<int, QString> &options = {})
    {
        // options.ini has to be written before makeLogic, since start-up reads the interval and
        // slide mode from it.
        ASSERT_NO_FATAL_FAILURE(writeOptions(options));

        // The old window is dropped before its WatchingDialogs are replaced, because logicDialogs
        // hands out *watching.
        logic.reset();
        watching = std::make_unique<WatchingDialogs>();
        // From here `dialogs` points at the new window's scripted answers, so answerInput and
        // asked act on this window's questions.
        dialogs = &watching->scripted;
        // Draws and bounds left over from an earlier case would otherwise feed this window's
        // random slides.
        random.draws.clear();
        random.bounds.clear();
        logic = makeLogic();
        // Set after makeLogic because the lambda reads logic; it is true only when the view
        // reports full screen and its window is shown.
        watching->fullScreenShows = [this] { return logic->view.fullScreenOpen && logic->fullScreen.window.shown; };
        logic->startUp(QString());
        openFolder(folder());
        // Start-up focus requests are not counted; only those that follow in the test are.
        focusRequests = 0;
        QObject::connect(logic.get(), &MainWindowLogic::focusFileList, [this] { ++focusRequests; });
    }

    platform::Dialogs &logicDialogs() override { return *watching; }

    void openFolder(const QString &path)
    {
        // Both the logic's folder and the file list are pointed at the path, so the caption and
        // the list agree.
        logic->folder = path;
        logic->fileList.setFolder(path);
    }

    // The captions the user reads, for the entry at `number` (1-based) of 5.
    QString slideCaption(int number) const
    {
        // For example, slideCaption(3) reads SlideShow [<folder>/c.bmp] 3 of 5; normalCaption is
        // the same without the SlideShow word.
        return QStringLiteral("Zorvan Lumivex \u00b7 SlideShow [") + folder() + '/' + names[number - 1] +
               QStringLiteral("] ") + QString::number(number) + QStringLiteral(" of 5");
    }
    QString normalCaption(int number) const
    {
        return QStringLiteral("Zorvan Lumivex \u00b7 [") + folder() + '/' + names[number - 1] + QStringLiteral("] ") +
               QString::number(number) + QStringLiteral(" of 5");
    }

    bool enabled(MenuItem item) const { return logic->menus.enabled(item); }
    void run(MenuItem command) { ASSERT_TRUE(logic->commands.run(command)) << ::testing::PrintToString(command); }

    enum class Show { Stopped, Running, Paused, Ended };
    Show state() const
    {
        // Pause disabled means no show is ticking or paused; Stop still enabled then means a show
        // ran to its end and was not stopped.
        if (!enabled(MenuItem::SlideshowPause))
            return enabled(MenuItem::SlideshowStop) ? Show::Ended : Show::Stopped;
        return checked(MenuItem::SlideshowPause) ? Show::Paused : Show::Running;
    }
    // What the user sees of the show's state matches: the menu and the timer.
    void expectState(Show expected)
    {
        EXPECT_EQ(int(state()), int(expected));
        // The timer runs and slideshow.running() holds only in Running, and the Pause check mark
        // is never left on outside Paused.
        EXPECT_EQ(slideTimer().isActive(), expected == Show::Running);
        EXPECT_EQ(logic->slideshow.running(), expected == Show::Running);
        EXPECT_FALSE(checked(MenuItem::SlideshowPause) && expected != Show::Paused);
    }

    // Each window built here asks through new watching dialogs; `dialogs`
    // stands for their scripted answers in place of the fixture's own.
    std::unique_ptr<WatchingDialogs> watching;
    // Owned by watching; replaced on every build.
    fakes::FakeDialogs *dialogs = nullptr;
    int focusRequests = 0;
};

// ------------------------------------------------------------ start and tick

TEST_F(SlideshowTest, ThirdFileToTheLastThenTheShowEndsOnTheLastFile)
{
    build({{2, QStringLiteral(" 2500 ")}});
    expectState(Show::Stopped);
    // Index 2 is c.bmp, so the show starts at slide 3.
    logic->selectFile(2);

    run(MenuItem::SlideshowStart);
    expectState(Show::Running);
    EXPECT_EQ(slideTimer().interval(), 2500);
    EXPECT_EQ(logic->title, slideCaption(3));
    EXPECT_TRUE(logic->view.image.visible);

    slideTimer().fire();
    EXPECT_EQ(logic->title, slideCaption(4));
    EXPECT_EQ(logic->fileList.listIndex(), 3);
    slideTimer().fire();
    EXPECT_EQ(logic->title, slideCaption(5));
    // e.bmp is 24 pixels wide; at 15 twips per pixel the picture is 360 twips.
    EXPECT_EQ(logic->view.image.width, 24 * 15.0);

    // A tick on the last slide without Loop ends the show: the caption goes back to normal while
    // file 5 stays selected and shown.
    slideTimer().fire();
    expectState(Show::Ended);
    EXPECT_EQ(logic->title, normalCaption(5));
    EXPECT_EQ(logic->fileList.listIndex(), 4);
    EXPECT_TRUE(logic->view.image.visible);

    slideTimer().fire(); // the timer is off: nothing moves
    EXPECT_EQ(logic->title, normalCaption(5));
}

TEST_F(SlideshowTest, StartChoosesTheSelectedFileOnlyWhenNoShowIsOn)
{
    struct Case {
        const char *name;
        int selected; // -1: nothing
        Show before;
        int firstSlide; // 1-based
    };
    // A start from Stopped or Ended begins at the selected file, or at the first when nothing is
    // selected; a start while a show runs or is paused begins again at the first file.
    const Case cases[] = {
        {"ThirdSelected", 2, Show::Stopped, 3},
        {"NothingSelected", -1, Show::Stopped, 1},
        {"WhileRunningRestartsAtTheFirst", 2, Show::Running, 1},
        {"WhilePausedRestartsAtTheFirst", 2, Show::Paused, 1},
        {"AfterTheEndStartsAtTheSelectedLast", 4, Show::Ended, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        build();
        if (c.selected >= 0)
            logic->selectFile(c.selected);
        // Running and Paused get one tick before the second start; Ended starts on e.bmp, whose
        // single tick ends the show.
        if (c.before != Show::Stopped) {
            run(MenuItem::SlideshowStart);
            if (c.before == Show::Running || c.before == Show::Paused)
                slideTimer().fire();
            if (c.before == Show::Paused)
                run(MenuItem::SlideshowPause);
            if (c.before == Show::Ended)
                slideTimer().fire();
            ASSERT_EQ(int(state()), int(c.before));
        }

        run(MenuItem::SlideshowStart);
        expectState(Show::Running);
        EXPECT_EQ(logic->title, slideCaption(c.firstSlide));
        EXPECT_EQ(logic->fileList.listIndex(), c.firstSlide - 1);
        EXPECT_TRUE(logic->view.image.visible);
    }
}

TEST_F(SlideshowTest, LoopWrapsToTheFirstFileAndKeepsRunning)
{
    build({{19, QStringLiteral("1")}});
    ASSERT_TRUE(checked(MenuItem::SlideshowLoop));
    // Index 3 is d.bmp: one tick reaches e.bmp, the next wraps to a.bmp.
    logic->selectFile(3);
    run(MenuItem::SlideshowStart);
    slideTimer().fire();
    EXPECT_EQ(logic->title, slideCaption(5));
    const int startsBefore = slideTimer().starts;

    slideTimer().fire();
    EXPECT_EQ(logic->title, slideCaption(1));
    EXPECT_EQ(logic->fileList.listIndex(), 0);
    expectState(Show::Running);
    // The wrap starts the show again, so the first file gets a full interval.
    EXPECT_EQ(slideTimer().starts, startsBefore + 1);
    // No interval line was written, so the restarted timer runs at the 1000 ms default.
    EXPECT_EQ(slideTimer().interval(), 1000);

    slideTimer().fire();
    EXPECT_EQ(logic->title, slideCaption(2));
}

TEST_F(SlideshowTest, RandomDrawsEverySlideFromTheWholeList)
{
    logic->selectFile(1);
    run(MenuItem::SlideshowRandom);
    // Each draw is an index into the list: 3, 0, 0, 4, 2 give slides 4, 1, 1, 5, 3. The start
    // draws too, so the selected b.bmp is not shown first.
    random.draws = {3, 0, 0, 4, 2};

    run(MenuItem::SlideshowStart);
    EXPECT_EQ(logic->title, slideCaption(4));
    for (const int expected : {1, 1, 5, 3}) { // the same file may come twice
        slideTimer().fire();
        EXPECT_EQ(logic->title, slideCaption(expected));
        EXPECT_EQ(logic->fileList.listIndex(), expected - 1);
    }
    expectState(Show::Running);
    // Every draw is bounded by the list size, 5.
    EXPECT_EQ(random.bounds, QList<int>({5, 5, 5, 5, 5}));
}

TEST_F(SlideshowTest, RandomRunsWithLoopAndGivesBackTheRememberedLoopChoice)
{
    struct Case {
        const char *name;
        const char *slideMode; // options.ini, line 19
        QList<MenuItem> commands;
        bool loop, randomOn;
    };
    // Random on forces Loop on; Random off restores the Loop choice made before or during Random;
    // Loop off turns Random off too.
    const Case cases[] = {
        {"RandomOnTurnsLoopOn", "0", {MenuItem::SlideshowRandom}, true, true},
        {"RandomOffPutsLoopBackOff", "0", {MenuItem::SlideshowRandom, MenuItem::SlideshowRandom}, false, false},
        {"RandomOffKeepsLoopThatWasOn", "1", {MenuItem::SlideshowRandom, MenuItem::SlideshowRandom}, true, false},
        {"LoopOffTurnsRandomOff", "0", {MenuItem::SlideshowRandom, MenuItem::SlideshowLoop}, false, false},
        {"LoopChosenDuringRandomIsRemembered", "0", {MenuItem::SlideshowRandom, MenuItem::SlideshowLoop, MenuItem::SlideshowLoop, MenuItem::SlideshowRandom, MenuItem::SlideshowRandom},
         true, false},
        {"StartUpWithBothRemembersLoopOn", "3", {MenuItem::SlideshowRandom}, true, false},
        {"StartUpWithRandomOnlyRemembersLoopOff", "2", {MenuItem::SlideshowRandom}, false, false},
        {"StartUpWithRandomOnlyThenLoopOff", "2", {MenuItem::SlideshowLoop}, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        build({{19, QLatin1String(c.slideMode)}});
        for (const MenuItem command : c.commands)
            ASSERT_TRUE(logic->commands.run(command));
        EXPECT_EQ(checked(MenuItem::SlideshowLoop), c.loop);
        EXPECT_EQ(checked(MenuItem::SlideshowRandom), c.randomOn);
        // Example: Loop on with Random off is written back as 1 + 2 * 0, the string 1.
        EXPECT_EQ(logic->settingsRecord().slideMode, QString::number(int(c.loop) + 2 * int(c.randomOn)));
    }
}

TEST_F(SlideshowTest, ChangingTheFolderKeepsTheShowCountingInTheNewList)
{
    QTemporaryDir other;
    for (const char *name : {"x.bmp", "y.bmp", "z.bmp"}) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::white);
        ASSERT_TRUE(image.save(other.filePath(QLatin1String(name)), "BMP"));
    }
    const QString otherFolder = QDir::cleanPath(other.path());
    logic->selectFile(0);
    run(MenuItem::SlideshowStart);
    // The show is at b.bmp, slide 2 of the five.
    slideTimer().fire(); // slide 2

    openFolder(otherFolder);
    // The position carries over into the new three-file list, so the next tick shows its third
    // file, z.bmp, as 3 of 3, and the tick after that ends the show.
    slideTimer().fire();
    EXPECT_EQ(logic->title, "Zorvan Lumivex \u00b7 SlideShow [" + otherFolder + "/z.bmp] 3 of 3");
    slideTimer().fire();
    expectState(Show::Ended);
    EXPECT_EQ(logic->title, "Zorvan Lumivex \u00b7 [" + otherFolder + "/z.bmp] 3 of 3");
}

TEST_F(SlideshowTest, AnEmptyListShowsNothingAndStillWritesTheCaption)
{
    QTemporaryDir empty;
    const QString emptyFolder = QDir::cleanPath(empty.path());
    logic->selectFile(1);
    // b.bmp was shown before the folder changed to one without pictures.
    openFolder(emptyFolder);

    run(MenuItem::SlideshowStart);
    expectState(Show::Running);
    // With no files the caption has an empty file name and counts 1 of 0.
    EXPECT_EQ(logic->title, "Zorvan Lumivex \u00b7 SlideShow [" + emptyFolder + "/] 1 of 0");
    // The picture shown before, b.bmp at 21 pixels, stays on screen.
    EXPECT_EQ(logic->view.image.width, 21 * 15.0); // the previous picture stays

    slideTimer().fire();
    expectState(Show::Ended);
    EXPECT_EQ(logic->fileList.listIndex(), -1);
}

// ------------------------------------------------------------ pause and stop

TEST_F(SlideshowTest, PauseShowsTheSlideAgainAndResumingWritesTheSlideshowCaption)
{
    // With no show on, pause or resume leaves the check mark and the bare caption unchanged.
    logic->slideshow.pauseOrResume(); // no show on: nothing happens
    EXPECT_FALSE(checked(MenuItem::SlideshowPause));
    EXPECT_EQ(logic->title, QStringLiteral("Zorvan Lumivex"));

    logic->selectFile(1);
    run(MenuItem::SlideshowStart);
    slideTimer().fire();
    ASSERT_EQ(logic->title, slideCaption(3));

    // Pausing keeps slide 3 on screen with the normal caption and the Pause suffix, and ticks move
    // nothing.
    logic->slideshow.pauseOrResume();
    expectState(Show::Paused);
    EXPECT_EQ(logic->title, normalCaption(3) + dot + "Pause");
    EXPECT_EQ(logic->fileList.listIndex(), 2);
    slideTimer().fire();
    EXPECT_EQ(logic->title, normalCaption(3) + dot + "Pause");

    // Resuming restores the slide caption, and the next tick goes on to slide 4.
    logic->slideshow.pauseOrResume();
    expectState(Show::Running);
    EXPECT_EQ(logic->title, slideCaption(3));
    slideTimer().fire();
    EXPECT_EQ(logic->title, slideCaption(4));

    // Moving to another file while paused: the show goes on after it.
    logic->slideshow.pauseOrResume();
    // Selecting b.bmp while paused moves the show there: on resume it is slide 2, and the next
    // tick goes to slide 3.
    logic->selectFile(1);
    logic->slideshow.pauseOrResume();
    EXPECT_EQ(logic->title, slideCaption(2));
    slideTimer().fire();
    EXPECT_EQ(logic->title, slideCaption(3));
}

TEST_F(SlideshowTest, StopShowsTheSlideWithTheNormalCaption)
{
    struct Case {
        const char *name;
        Show before;
        int shown; // 1-based
    };
    // Start on b.bmp and one tick put Running and Paused on slide 3; Ended takes three more ticks
    // past e.bmp.
    const Case cases[] = {
        {"Running", Show::Running, 3},
        {"Paused", Show::Paused, 3},
        // The end leaves the show's position at the first file.
        {"AfterTheEnd", Show::Ended, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        build();
        logic->selectFile(1);
        run(MenuItem::SlideshowStart);
        slideTimer().fire();
        if (c.before == Show::Paused)
            run(MenuItem::SlideshowPause);
        if (c.before == Show::Ended) {
            for (int i = 0; i < 3; ++i)
                slideTimer().fire();
        }
        ASSERT_EQ(int(state()), int(c.before));

        run(MenuItem::SlideshowStop);
        expectState(Show::Stopped);
        EXPECT_EQ(logic->title, normalCaption(c.shown));
        EXPECT_EQ(logic->fileList.listIndex(), c.shown - 1);

        // After a stop the shown file is also the selected one, so the next start begins there.
        run(MenuItem::SlideshowStart); // from the stopped state the selected file comes first
        EXPECT_EQ(logic->title, slideCaption(c.shown));
    }
}

TEST_F(SlideshowTest, FileTypeItemsDoNothingWhilePaused)
{
    // The command must exist, or the unchanged pattern below would prove nothing.
    ASSERT_TRUE(logic->commands.has(MenuItem::BmpFiles));
    const QString pattern = logic->fileList.pattern();
    logic->selectFile(0);
    run(MenuItem::SlideshowStart);
    run(MenuItem::SlideshowPause);

    // While paused, the item changes neither the file pattern nor its own check mark; after
    // resuming it changes the pattern.
    run(MenuItem::BmpFiles);
    EXPECT_EQ(logic->fileList.pattern(), pattern);
    EXPECT_FALSE(checked(MenuItem::BmpFiles));

    run(MenuItem::SlideshowPause);
    run(MenuItem::BmpFiles);
    EXPECT_NE(logic->fileList.pattern(), pattern);
}

// ------------------------------------------------------------ interval

TEST_F(SlideshowTest, IntervalPromptShowsTheIntervalInTheUsersNumberFormat)
{
    struct Case {
        const char *name;
        const char *locale;
        int intervalMs;
        QString prompt;
        QString defaultAnswer;
    };
    // Milliseconds are shown as seconds with the locale's decimal mark and no group separator:
    // 2500 in de_DE is 2,5, and 1234567 is 1234.567 although it exceeds 60.
    const Case cases[] = {
        {"OneSecondPoint", "en_US", 1000, onePrompt("."), "1"},
        {"OneSecondComma", "de_DE", 1000, onePrompt(","), "1"},
        {"HalfSecondsComma", "de_DE", 2500, otherPrompt(",", "2,5"), "2,5"},
        {"HalfSecondsPoint", "en_US", 60500, otherPrompt(".", "60.5"), "60.5"},
        {"WholeSeconds", "en_US", 3000, otherPrompt(".", "3"), "3"},
        {"NoGroupSeparator", "en_US", 1234567, otherPrompt(".", "1234.567"), "1234.567"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        build();
        // numberLocale decides the decimal mark in both the prompt and the answer.
        logic->numberLocale = QLocale(QLatin1String(c.locale));
        logic->slideshow.intervalMs = c.intervalMs;
        run(MenuItem::SlideshowInterval);
        // No answer is scripted here: the test checks only the single question and that the
        // interval is left as it was.
        ASSERT_EQ(dialogs->asked.size(), 1);
        const fakes::Question &q = dialogs->asked[0];
        EXPECT_EQ(int(q.kind), int(fakes::Question::Kind::Input));
        EXPECT_EQ(q.text, c.prompt);
        EXPECT_EQ(q.title, QStringLiteral("Set Interval..."));
        EXPECT_EQ(q.defaultAnswer, c.defaultAnswer);
        EXPECT_EQ(logic->slideshow.intervalMs, c.intervalMs);
    }
}

TEST_F(SlideshowTest, IntervalAnswers)
{
    struct Case {
        const char *name;
        const char *locale;
        Show before;
        QStringList answers;
        int intervalMs;
        Show after;
    };
    // Halves round to the even millisecond: 1.0625 s is 1062.5 ms, giving 1062, and 1.1875 s is
    // 1187.5, giving 1188. Answers of one second or less change nothing and leave the show paused;
    // answers above 60, negative numbers, text or the wrong decimal mark are asked again; an empty
    // answer keeps the interval and resumes the show.
    const Case cases[] = {
        {"TwoAndAHalf", "en_US", Show::Running, {"2.5"}, 2500, Show::Running},
        {"SixtyAndAHalf", "en_US", Show::Running, {"60.5"}, 60500, Show::Running},
        {"One", "en_US", Show::Running, {"1"}, 1000, Show::Running},
        {"HalvesGoDown", "en_US", Show::Running, {"1.0625"}, 1062, Show::Running},
        {"HalvesGoUp", "en_US", Show::Running, {"1.1875"}, 1188, Show::Running},
        {"HalfASecondChangesNothing", "en_US", Show::Running, {"0.5"}, 1000, Show::Paused},
        {"ZeroChangesNothing", "en_US", Show::Running, {"0"}, 1000, Show::Paused},
        {"SixtyOneAsksAgain", "en_US", Show::Running, {"61", "3"}, 3000, Show::Running},
        {"NegativeAsksAgain", "en_US", Show::Running, {"-1", "4"}, 4000, Show::Running},
        {"TextAsksAgain", "en_US", Show::Running, {"abc", "2"}, 2000, Show::Running},
        {"EmptyResumes", "en_US", Show::Running, {""}, 1000, Show::Running},
        {"EmptyResumesAShowPausedBefore", "en_US", Show::Paused, {""}, 1000, Show::Running},
        {"StoppedStaysStopped", "en_US", Show::Stopped, {"2"}, 2000, Show::Stopped},
        {"CommaLocale", "de_DE", Show::Running, {"2,5"}, 2500, Show::Running},
        {"PointUnderACommaLocaleAsksAgain", "de_DE", Show::Running, {"2.5", "7"}, 7000, Show::Running},
        {"CommaUnderAPointLocaleAsksAgain", "en_US", Show::Running, {"2,5", ""}, 1000, Show::Running},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        build();
        logic->numberLocale = QLocale(QLatin1String(c.locale));
        logic->selectFile(1);
        if (c.before != Show::Stopped) {
            run(MenuItem::SlideshowStart);
            // Start on b.bmp and one tick leave the show on slide 3.
            slideTimer().fire(); // slide 3
        }
        if (c.before == Show::Paused)
            run(MenuItem::SlideshowPause);
        for (const QString &answer : c.answers)
            dialogs->answerInput(answer);

        run(MenuItem::SlideshowInterval);

        // Every scripted answer must be used, so each extra question seen means one rejected
        // answer.
        EXPECT_EQ(dialogs->unanswered, 0);
        ASSERT_EQ(dialogs->asked.size(), c.answers.size());
        for (const fakes::Question &q : dialogs->asked) {
            // Each build starts at 1000 ms, so every prompt, including the repeats after a
            // rejected answer, is the one-second prompt.
            EXPECT_EQ(q.text, onePrompt(c.locale == QLatin1String("en_US") ? "." : ","));
            EXPECT_EQ(q.title, QStringLiteral("Set Interval..."));
        }
        EXPECT_EQ(logic->slideshow.intervalMs, c.intervalMs);
        expectState(c.after);
        // A running show stays on slide 3, a paused one carries the Pause suffix, and a stopped
        // window still shows b.bmp as file 2.
        const QString expectedTitle = c.after == Show::Running  ? slideCaption(3)
                                      : c.after == Show::Paused ? normalCaption(3) + dot + "Pause"
                                                                : normalCaption(2);
        EXPECT_EQ(logic->title, expectedTitle);

        // The timer ticks at the interval from now on.
        run(MenuItem::SlideshowStart);
        EXPECT_EQ(slideTimer().interval(), c.intervalMs);
        EXPECT_EQ(logic->settingsRecord().slideInterval, ' ' + QString::number(c.intervalMs) + ' ');
    }
}

TEST_F(SlideshowTest, IntervalSuspendsTheFullScreenViewAndBringsItBack)
{
    struct Case {
        const char *name;
        bool fullScreen;
        QStringList answers;
        bool suspended;
        int focusRequests;
    };
    // From full screen, each question is asked while the full-screen window is hidden, and
    // afterwards it is shown again with one focus request to the file list, however many times the
    // question was asked and whatever the answer.
    const Case cases[] = {
        {"NoFullScreen", false, {"2"}, false, 0},
        {"Answered", true, {"2"}, true, 1},
        {"Cancelled", true, {""}, true, 1},
        // Asking again keeps the view suspended, so it still comes back.
        {"AskedAgain", true, {"abc", "99", "2"}, true, 1},
        {"BelowOneSecond", true, {"0.5"}, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        build();
        // Both flags are set directly so that fullScreenShows reports true before the command
        // runs.
        logic->view.fullScreenOpen = c.fullScreen;
        logic->fullScreen.window.shown = c.fullScreen;
        for (const QString &answer : c.answers)
            dialogs->answerInput(answer);
        run(MenuItem::SlideshowInterval);
        EXPECT_EQ(dialogs->asked.size(), c.answers.size());
        // One false for each question asked: none was asked with the full-screen window in sight.
        EXPECT_EQ(watching->shownWhileAsking, QList<bool>(c.answers.size(), false));
        EXPECT_EQ(logic->fullScreen.suspended(), c.suspended);
        EXPECT_EQ(logic->fullScreen.window.shown, c.fullScreen);
        EXPECT_EQ(focusRequests, c.focusRequests);
    }
}

} // namespace
