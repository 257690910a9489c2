#pragma once

// A shortcut bar on its own, against a scripted host: a real menu state and
// view, a command registry whose handlers record the items run, and the
// host's other answers counted.
#include "fakes/temporary_program_folder.h"
#include "menus/menu_table.h"
#include "shortcut_bar/shortcut_bar.h"

#include <QList>
#include <gtest/gtest.h>

#include <memory>

namespace lumivex::testing {

class ScriptedBarHost final : public shortcut_bar::ShortcutBarHost {
public:
    ScriptedBarHost()
    {
        // Every item runs by recording itself.
        for (const menus::MenuEntry &entry : menus::menuTable()) {
            const menus::MenuItem item = entry.id;
            if (entry.kind == menus::MenuEntry::Kind::Item)
                registry.add(item, [this, item] { run.append(item); });
        }
    }

    menus::MenuState menuState;
    menus::CommandRegistry registry;
    view::ImageView imageView{menuState};
    QList<menus::MenuItem> run;   // the items run, in order
    QList<menus::MenuItem> popups; // the menus shown at the pointer
    int stacks = 0, layouts = 0, pointerTimerStops = 0, fullScreenCloses = 0, choiceWindows = 0;
    double topWhenStacked = -1; // the view top the last stacking saw

    menus::MenuState &menus() override { return menuState; }
    menus::CommandRegistry &commands() override { return registry; }
    view::ImageView &view() override { return imageView; }
    void stackOpenBar() override
    {
        ++stacks;
        topWhenStacked = imageView.T;
    }
    void rerunLayout() override { ++layouts; }
    void stopPointerTimer() override { ++pointerTimerStops; }
    void closeFullScreen() override { ++fullScreenCloses; }
    void showMenuAsPopup(menus::MenuItem menu) override { popups.append(menu); }
    void openButtonChoice() override { ++choiceWindows; }
};

/// A bar on a scripted host, with the program folder in a temporary folder
/// of its own for the test's length.
class ShortcutBarFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(programFolder.isValid()); }

    QString buttonsFile() const { return programFolder.filePath(QStringLiteral("scbar.ini")); }
    QString addedButtonsFile() const { return programFolder.filePath(QStringLiteral("scbar2.ini")); }

    fakes::TemporaryProgramFolder programFolder;
    ScriptedBarHost host;
    shortcut_bar::ShortcutBar bar{host};
};

} // namespace lumivex::testing
