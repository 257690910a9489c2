// The slideshow on its own, against a scripted host: a real file list and
// menu state, the selections and titles it asks for recorded, the timer and
// the random source fired and drawn by hand.
#include "fakes/fake_dialogs.h"
#include "fakes/fake_services.h"
#include "fakes/qt_printers.h"
#include "slideshow/slideshow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumivex;
using menus::MenuItem;

namespace {

// Answers every host call from its own fields, so a test can set what the slideshow reads and
// inspect what it asked for afterwards; nothing happens by itself, and the timer fires only when a
// test calls fire().
class ScriptedHost final : public slideshow::SlideshowHost {
public:
    explicit ScriptedHost(const QString &folder) { files.setFolder(folder); }

    menus::MenuState menuState;
    menus::CommandRegistry registry;
    // Declared after menuState because the view is built from it, and members are constructed in
    // declaration order.
    view::ImageView imageView{menuState};
    browse::FileListModel files;
    QList<int> selected; // every selection asked for, in order
    QString shownTitle = QStringLiteral("Zorvan Lumivex");
    int position = -1, direction = 0;
    int suspensions = 0, resumptions = 0;
    fakes::FakeRandom draws;
    fakes::FakeDialogs questions;
    QLocale locale = QLocale::c();
    fakes::FakeTimer *timer = nullptr;

    menus::MenuState &menus() override { return menuState; }
    menus::CommandRegistry &commands() override { return registry; }
    view::ImageView &view() override { return imageView; }
    const browse::FileListModel &fileList() const override { return files; }
    void selectFile(int index) override
    {
        selected.append(index);
        files.setListIndex(index);
        position = index; // showing a file moves the show there
    }
    int &browseDirection() override { return direction; }
    platform::Dialogs &dialogs() override { return questions; }
    const QLocale &numberLocale() const override { return locale; }
    // Appends the current list index too, so a reopen of the entry already shown counts in
    // `selected` just as a new selection does.
    void openSelectedFile() override { selected.append(files.listIndex()); }
    QString title() const override { return shownTitle; }
    void setTitle(const QString &title) override { shownTitle = title; }
    int &slidePosition() override { return position; }
    platform::RandomSource &random() override { return draws; }
    // Counts the call and then yields false through the comma operator.
    bool suspendFullScreen() override { return ++suspensions, false; }
    void resumeFullScreen() override { ++resumptions; }
    std::unique_ptr<platform::Timer> makeTimer() override
    {
        auto made = std::make_unique<fakes::FakeTimer>();
        // Keeps only a raw pointer for the tests; the returned unique_ptr carries ownership to the
        // caller.
        timer = made.get();
        return made;
    }
};

class SlideshowAlone : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The three files are created empty: the tests look at names, selections and titles, never
        // at pixels.
        for (const char *name : {"a.bmp", "b.bmp", "c.bmp"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        host = std::make_unique<ScriptedHost>(folder.path());
        // Built after the host and declared after it, so it is destroyed before the host it was
        // given by reference.
        show = std::make_unique<slideshow::Slideshow>(*host);
        ASSERT_EQ(host->files.count(), 3);
    }

    QString caption(const char *name, int number) const
    {
        // The title expected for `name` at 1-based position `number`; cleanPath normalises the
        // temporary folder's path, so that caption("b.bmp", 2) ends in "/b.bmp] 2 of 3".
        return QStringLiteral("Zorvan Lumivex \u00b7 SlideShow [") + QDir::cleanPath(folder.path()) + '/' +
               QLatin1String(name) + QStringLiteral("] %1 of 3").arg(number);
    }

    QTemporaryDir folder;
    std::unique_ptr<ScriptedHost> host;
    std::unique_ptr<slideshow::Slideshow> show;
};

TEST_F(SlideshowAlone, RunsFromTheSelectedEntryToTheLastAndEndsThere)
{
    host->selectFile(1);
    // Clearing after the setup selection leaves only the slideshow's own requests in `selected`.
    host->selected.clear();

    show->start();
    EXPECT_TRUE(show->running());
    EXPECT_TRUE(host->menuState.enabled(MenuItem::SlideshowStop));
    EXPECT_EQ(host->shownTitle, caption("b.bmp", 2));
    EXPECT_TRUE(host->timer->isActive());
    EXPECT_EQ(host->timer->interval(), 1000);

    host->timer->fire();
    EXPECT_EQ(host->shownTitle, caption("c.bmp", 3));

    // The end: the last entry again, Pause off, Stop still there.
    host->timer->fire();
    EXPECT_FALSE(show->running());
    EXPECT_FALSE(host->timer->isActive());
    EXPECT_FALSE(host->menuState.enabled(MenuItem::SlideshowPause));
    EXPECT_TRUE(host->menuState.enabled(MenuItem::SlideshowStop));
    // Index 1 at start, 2 on the first tick, and 2 again when the second tick finds no next entry.
    EXPECT_EQ(host->selected, (QList<int>{1, 2, 2}));
}

TEST_F(SlideshowAlone, IntervalHidesTheFullScreenViewWhileItAsks)
{
    // Read with the host's C locale, "2.5" means two and a half seconds, that is 2500 ms.
    host->questions.answerInput(QStringLiteral("2.5"));
    show->askInterval();
    ASSERT_EQ(host->questions.asked.size(), 1);
    EXPECT_EQ(host->questions.asked[0].title, QStringLiteral("Set Interval..."));
    // One suspension and one resumption: the full-screen view is put aside for the question and
    // brought back after it.
    EXPECT_EQ(host->suspensions, 1);
    EXPECT_EQ(host->resumptions, 1);
    EXPECT_EQ(show->intervalMs, 2500);
    EXPECT_EQ(host->timer->interval(), 2500);
}

} // namespace
