// The real full-screen window, offscreen, over the real main window: keys
// typed in it as a user types them.
#include "app/full_screen_window.h"
#include "app/main_window.h"
#include "main_window_fixture.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumivex;
using menus::MenuItem;

namespace {

class FullScreenKeysTest : public lumivex::testing::MainWindowFixture {
protected:
    void TearDown() override
    {
        window.reset();
        MainWindowFixture::TearDown();
    }

    // Starts the program's way on `commandLine`: start-up, the window
    // placed and shown, then the first tick of the full-screen-on-open timer.
    void startWindow(const QString &commandLine)
    {
        logic = makeLogic();
        logic->startUp(commandLine);
        window = std::make_unique<app::MainWindow>(*logic);
        window->applyPlacement();
        window->show();
        logic->windowShown();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        if (fullScreenOnOpenTimer().isActive())
            fullScreenOnOpenTimer().fire();
    }

    static app::FullScreenWindow *fullScreenWindow()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<app::FullScreenWindow *>(widget); found && found->isVisible())
                return found;
        return nullptr;
    }

    std::unique_ptr<app::MainWindow> window;
};

TEST_F(FullScreenKeysTest, EscInTheFullScreenOpenedForTheCommandLineFileClosesTheMainWindow)
{
    const QString dot = QStringLiteral(" \u00b7 ");
    const struct {
        const char *name;
        QString titleAdded;            // after start-up: an edit leaves the picture unsaved
        std::optional<platform::MessageAnswer> prompt; // the quit prompt's answer, when it comes
        bool mainWindowCloses;
    } rows[] = {
        {"PictureAsOpened", QString(), std::nullopt, true},
        {"EditedAnsweredNo", dot + QStringLiteral("Cropped"), platform::MessageAnswer::No, true},
        // The closing is cancelled: the other windows close and the settings
        // are written all the same, and the main window stays.
        {"EditedAnsweredCancel", dot + QStringLiteral("Cropped"), platform::MessageAnswer::Cancel, false},
    };
    const QString path = writePicture(QStringLiteral("opened.bmp"), {100, 60});
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        window.reset();
        QFile::remove(platform::programFile(app::optionsFileName));
        QFile::remove(platform::programFile(app::positionFileName));
        writeOptions({{12, QStringLiteral("1")}});
        ASSERT_NO_FATAL_FAILURE(startWindow(path));
        app::FullScreenWindow *fullScreen = fullScreenWindow();
        ASSERT_NE(fullScreen, nullptr) << "Full Screen on Opened file opened no full-screen window";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fullScreen));
        if (!row.titleAdded.isEmpty())
            logic->setTitle(logic->title + row.titleAdded);
        QFile::remove(platform::programFile(app::optionsFileName));
        dialogs.asked.clear();
        if (row.prompt)
            dialogs.answerMessage(*row.prompt);
        QSignalSpy endedAtOnce(&logic->quit, &app::Quit::quitRequested);

        QTest::keyClick(fullScreen, Qt::Key_Escape);

        EXPECT_EQ(fullScreenWindow(), nullptr);
        EXPECT_FALSE(logic->view.fullScreenOpen);
        EXPECT_EQ(window->isVisible(), !row.mainWindowCloses);
        // Closed as its close box closes it: the program ends when the last
        // window has closed, not at once as the popup menu's Quit ends it.
        EXPECT_EQ(endedAtOnce.size(), 0);
        const QList<fakes::Question> asked = dialogs.askedOf(fakes::Question::Kind::Message);
        ASSERT_EQ(asked.size(), row.prompt ? 1 : 0);
        if (row.prompt)
            EXPECT_EQ(asked[0].title, QStringLiteral("Save?"));
        EXPECT_TRUE(QFile::exists(platform::programFile(app::optionsFileName)));
    }
}

} // namespace
