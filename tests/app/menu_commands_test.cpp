// The menu table against the commands: every item of the menus is bound to
// a handler and runs, and the popup menu's copies run what the items they
// copy run.
#include "main_window_fixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>

using namespace lumivex;
using menus::MenuEntry;
using menus::MenuItem;

namespace {

class MenuCommandsTest : public lumivex::testing::MainWindowFixture {
protected:
    // A main window started on a folder of five pictures, the third shown.
    std::unique_ptr<app::MainWindowLogic> started()
    {
        for (int i = 1; i <= 5; ++i)
            writePicture(QStringLiteral("%1.bmp").arg(i), {40 + i, 30});
        std::unique_ptr<app::MainWindowLogic> made = makeLogic();
        made->startUp(QString());
        EXPECT_TRUE(made->openBar.openFolder(folder()));
        made->selectFile(2);
        return made;
    }

    // What the user sees of a main window after a command.
    struct Seen {
        QString title;
        int selected;
        QList<MenuItem> zoom;
        bool zoomLocked;
        double left, top, width, height;
        bool fullScreen;
        QList<app::SecondaryWindow> windows;

        bool operator==(const Seen &) const = default;
    };
    Seen seen(const app::MainWindowLogic &shown, const QList<app::SecondaryWindow> &windows) const
    {
        QList<MenuItem> zoom;
        for (const MenuItem item : zoomItems)
            if (shown.menus.checked(item))
                zoom.append(item);
        const view::ImageControl &image = shown.view.image;
        return {shown.title,     shown.fileList.listIndex(), zoom,         shown.menus.checked(MenuItem::ZoomLock),
                image.left,      image.top,               image.width,  image.height,
                shown.view.fullScreenOpen, windows};
    }
};

TEST_F(MenuCommandsTest, EveryItemIsHandledAndRuns)
{
    // Items that are bound but wait for a state of their own.
    const QList<MenuItem> disabledUntilASlideshowRuns = {MenuItem::SlideshowPause, MenuItem::SlideshowStop};
    for (const MenuEntry &entry : menus::menuTable()) {
        SCOPED_TRACE(::testing::PrintToString(entry.id));
        logic = started();
        const bool handled = logic->commands.has(entry.id);
        if (entry.kind != MenuEntry::Kind::Item) {
            EXPECT_FALSE(handled);
            continue;
        }
        ASSERT_TRUE(handled) << "an item without a handler";
        EXPECT_EQ(logic->menus.enabled(entry.id), !disabledUntilASlideshowRuns.contains(entry.id));
        // Fired once: every question it asks is answered Cancel.
        EXPECT_TRUE(logic->commands.run(entry.id));
    }
}

TEST_F(MenuCommandsTest, PopupCopiesRunWhatTheItemsTheyCopyRun)
{
    std::vector<std::pair<MenuItem, MenuItem>> pairs = {
        {MenuItem::ZoomIn, MenuItem::PopupZoomIn},
        {MenuItem::ZoomOut, MenuItem::PopupZoomOut},
        {MenuItem::ZoomLock, MenuItem::PopupZoomLock},
        {MenuItem::GoToBeginning, MenuItem::PopupGoToBeginning},
        {MenuItem::GoToMiddle, MenuItem::PopupGoToMiddle},
        {MenuItem::GoToEnd, MenuItem::PopupGoToEnd},
        {MenuItem::JumpToNumber, MenuItem::PopupJumpToNumber},
        {MenuItem::FullScreen, MenuItem::PopupFullScreen},
        {MenuItem::Help, MenuItem::PopupHelp},
        {MenuItem::Thumbs, MenuItem::PopupThumbs},
    };
    for (const view::ZoomPreset &preset : view::zoomPresets)
        pairs.emplace_back(preset.item, preset.popupCopy);
    for (const auto &[item, copy] : pairs) {
        SCOPED_TRACE(::testing::PrintToString(item));
        Seen after[2];
        int side = 0;
        for (const MenuItem fired : {item, copy}) {
            std::unique_ptr<app::MainWindowLogic> shown = started();
            shown->commands.run(MenuItem::Zoom200);
            QList<app::SecondaryWindow> windows;
            QObject::connect(shown.get(), &app::MainWindowLogic::windowRequested, shown.get(),
                             [&](app::SecondaryWindow window) { windows.append(window); });
            dialogs.answerInput(QStringLiteral("4"));
            ASSERT_TRUE(shown->commands.run(fired));
            after[side++] = seen(*shown, windows);
        }
        EXPECT_TRUE(after[0] == after[1]) << after[0].title.toStdString() << " / " << after[1].title.toStdString();
    }
}

} // namespace
