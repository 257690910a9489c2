// The other windows as the real main window opens them: every window that
// takes the open bar's list colours ("Set this colors to all windows")
// shows its lists, text boxes and combo boxes in them when it opens.
#include "app/main_window.h"
#include "app/secondary_windows.h"
#include "main_window_fixture.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace lumivex;
using app::SecondaryWindow;
using menus::MenuItem;

namespace {

const QColor listText(255, 0, 0); // colour number 255
const QColor listBack(0, 0, 128); // colour number 8388608

// The line edit of a combo box or a spin box is drawn by it.
bool partOfAField(const QWidget *widget)
{
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const QComboBox *>(up) || qobject_cast<const QAbstractSpinBox *>(up))
            return true;
    return false;
}

// The lists, text boxes and combo boxes of `window` whose colours are not
// the list colours, by class name; how many there are in all.
struct Fields {
    int count = 0;
    QStringList wrong;
};
Fields fieldsOf(QWidget *window)
{
    Fields fields;
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (partOfAField(child))
            continue;
        if (!qobject_cast<QAbstractItemView *>(child) && !qobject_cast<QLineEdit *>(child)
            && !qobject_cast<QComboBox *>(child))
            continue;
        ++fields.count;
        const QPalette palette = child->palette();
        if (palette.color(QPalette::Base) != listBack || palette.color(QPalette::Text) != listText)
            fields.wrong << QString::fromLatin1(child->metaObject()->className());
    }
    return fields;
}

class SecondaryWindowsTest : public lumivex::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        // The list colours, and "Set this colors to all windows" (2).
        writeOptions({{1, QStringLiteral("2")}, {20, QStringLiteral("255")}, {21, QStringLiteral("8388608")}});
        writePicture(QStringLiteral("a.bmp"), {40, 30});
        writePicture(QStringLiteral("b.bmp"), {40, 30});
        logic = makeLogic();
        logic->startUp(QString());
        ASSERT_TRUE(checked(MenuItem::ColoursToAllWindows));
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        logic->openBar.favoriteDirectory = folder() + '/';
        logic->selectFile(0);
        window = std::make_unique<app::MainWindow>(*logic);
        window->show();
        logic->windowShown();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindowFixture::TearDown();
    }

    // The top-level windows on show besides the main window.
    QList<QWidget *> otherWindows() const
    {
        QList<QWidget *> shown;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget != window.get() && widget->isVisible() && widget->windowType() != Qt::Popup
                && widget->windowType() != Qt::ToolTip)
                shown << widget;
        return shown;
    }

    std::unique_ptr<app::MainWindow> window;
};

TEST_F(SecondaryWindowsTest, EveryWindowThatTakesTheListColoursShowsThemWhenItOpens)
{
    // How each window is opened, as the user opens it.
    const auto run = [this](MenuItem item) { return [this, item] { ASSERT_TRUE(logic->commands.run(item)); }; };
    const std::map<SecondaryWindow, std::function<void()>> openers = {
        {SecondaryWindow::JumpToName, run(MenuItem::JumpToName)},
        {SecondaryWindow::JumpToFolder, run(MenuItem::JumpToFolder)},
        {SecondaryWindow::OpenDialog, run(MenuItem::Open)},
        {SecondaryWindow::SaveAs, run(MenuItem::SaveAs)},
        {SecondaryWindow::JpgMaker, run(MenuItem::JpgMaker)},
        {SecondaryWindow::ChosenImagesGallery, run(MenuItem::HtmlChosenImagesGallery)},
        {SecondaryWindow::Actions, run(MenuItem::EditActions)},
        {SecondaryWindow::Bookmarks, run(MenuItem::CallBookmark)},
    };
    // The windows the option names, each of them in the list the main
    // window follows.
    for (const SecondaryWindow named :
         {SecondaryWindow::JumpToName, SecondaryWindow::JumpToFolder, SecondaryWindow::OpenDialog,
          SecondaryWindow::SaveAs, SecondaryWindow::JpgMaker, SecondaryWindow::ChosenImagesGallery,
          SecondaryWindow::MiniBrowser, SecondaryWindow::Actions})
        EXPECT_NE(std::ranges::find(app::windowsTakingListColours, named), std::end(app::windowsTakingListColours))
            << ::testing::PrintToString(named);

    ASSERT_FALSE(checked(MenuItem::NormalOpenDialog)) << "the program's own Open dialog";
    for (const SecondaryWindow id : app::windowsTakingListColours) {
        // The Mini Web Browser's web engine does not start on the offscreen
        // platform; its window takes the colours on the same path as the
        // others (MainWindow::showWindow), and the end-to-end tests show it.
        if (id == SecondaryWindow::MiniBrowser)
            continue;
        SCOPED_TRACE(::testing::PrintToString(id));
        const auto opener = openers.find(id);
        ASSERT_NE(opener, openers.end()) << "a window of the list that the test does not open";
        Fields seen;
        int modalSeen = 0;
        // A modal window is looked at while it runs, then closed.
        QTimer::singleShot(0, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ++modalSeen;
                seen = fieldsOf(modal);
                modal->close();
            }
        });
        opener->second();
        QCoreApplication::processEvents();
        const QList<QWidget *> opened = otherWindows();
        if (modalSeen == 0) {
            ASSERT_EQ(opened.size(), 1);
            seen = fieldsOf(opened.first());
        }
        EXPECT_GT(seen.count, 0) << "a window without fields";
        EXPECT_EQ(seen.wrong, QStringList()) << "fields in other colours";
        for (QWidget *other : opened)
            other->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        ASSERT_TRUE(otherWindows().isEmpty());
    }
}

} // namespace
