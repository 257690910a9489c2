// The window that chooses the shortcut bar's buttons: what it shows, and
// Select All, Ok, Enter and Esc as a user works them.
#include "platform/file_write.h"
#include "scripted_bar_host.h"
#include "shortcut_bar/qt/button_choice_window.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace lumivex;
using shortcut_bar::ButtonChoice;
using shortcut_bar::ButtonChoiceWindow;

namespace {

class ButtonChoiceWindowTest : public lumivex::testing::ShortcutBarFixture {
protected:
    std::unique_ptr<ButtonChoiceWindow> open()
    {
        choice = std::make_unique<ButtonChoice>(bar);
        auto window = std::make_unique<ButtonChoiceWindow>(*choice, nullptr);
        window->show();
        return window;
    }

    static QCheckBox *selectAll(QWidget &window)
    {
        for (QCheckBox *box : window.findChildren<QCheckBox *>())
            if (box->text() == QStringLiteral("&Select All"))
                return box;
        return nullptr;
    }
    static QPushButton *button(QWidget &window, const QString &caption)
    {
        for (QPushButton *found : window.findChildren<QPushButton *>())
            if (found->text() == caption)
                return found;
        return nullptr;
    }
    static void click(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

    // The boxes' marks as scbar.ini would hold them.
    static QByteArray marks(const ButtonChoiceWindow &window)
    {
        QByteArray bytes;
        for (int index = 0; index < shortcut_bar::shortcutButtonCount; ++index)
            bytes += window.buttonBox(index)->isChecked() ? "1\r\n" : "0\r\n";
        return bytes;
    }

    std::unique_ptr<ButtonChoice> choice;
};

QByteArray allLines(const char *line)
{
    QByteArray bytes;
    for (int index = 0; index < shortcut_bar::shortcutButtonCount; ++index)
        bytes += line;
    return bytes;
}

} // namespace

TEST_F(ButtonChoiceWindowTest, ShowsABoxPerButtonBesideItsIconCheckedWhenItIsShown)
{
    QByteArray file = allLines("1\r\n");
    file[0] = '0';                // Open hidden
    file[3 * 34] = '0';           // Full Screen hidden
    ASSERT_TRUE(platform::writeFileAtomically(buttonsFile(), file, platform::WriteTarget::ProgramFile));
    bar.readShortcutBarFile();
    auto window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Customize Shortcut Bar..."));
    // The form's size, wider where the captions need it: none is cut.
    EXPECT_GE(window->width(), 430);
    EXPECT_EQ(window->height(), 272);

    QStringList captions;
    for (int index = 0; index < shortcut_bar::shortcutButtonCount; ++index) {
        const QCheckBox *box = window->buttonBox(index);
        captions << box->text();
        EXPECT_GE(box->width(), box->sizeHint().width()) << index;
        EXPECT_LE(box->geometry().right(), window->width()) << index;
    }
    const QString separator = QStringLiteral("--- Separator ---");
    EXPECT_EQ(captions, (QStringList{"Open", "Save as...", separator, "Jpg Maker", "Thumbs", separator, "Copy",
                                     "Paste", "Clear Clipboard", separator, "(Jump to)", "Properties", "File Info",
                                     "Send Path to Clipboard", "Rename", "Copy to", "(Delete)", "Run/Open File",
                                     "Call Editing Program", "Open Directory", "Refresh", "See Animated Gif",
                                     separator, "(Editing)", "(Actions)", "(Bookmarks)", separator, "Previous Image",
                                     "Next Image", separator, "Zoom In", "Zoom Out", "(Zoom)", separator,
                                     "Fullscreen"}));
    EXPECT_EQ(marks(*window), file);
    EXPECT_FALSE(selectAll(*window)->isChecked());

    // Three columns of 12, 12 and 11 boxes, top to bottom in button order.
    EXPECT_EQ(window->buttonBox(0)->x(), window->buttonBox(11)->x());
    EXPECT_LT(window->buttonBox(0)->y(), window->buttonBox(11)->y());
    EXPECT_EQ(window->buttonBox(12)->y(), window->buttonBox(0)->y());
    EXPECT_GT(window->buttonBox(12)->x(), window->buttonBox(0)->x());
    EXPECT_EQ(window->buttonBox(24)->y(), window->buttonBox(0)->y());
    EXPECT_GT(window->buttonBox(24)->x(), window->buttonBox(12)->x());
    // An icon beside every box but the separators'.
    int icons = 0;
    for (const QLabel *label : window->findChildren<QLabel *>())
        icons += !label->pixmap().isNull();
    EXPECT_EQ(icons, 28);
}

TEST_F(ButtonChoiceWindowTest, SelectAllThenOkHidesEveryButtonAndKeepsTheChoice)
{
    auto window = open();
    QCheckBox *all = selectAll(*window);
    click(all);
    EXPECT_EQ(marks(*window), allLines("1\r\n"));
    // Cleared right after checking: every box cleared.
    click(all);
    EXPECT_EQ(marks(*window), allLines("0\r\n"));
    QTest::mouseClick(button(*window, QStringLiteral("&Ok")), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(platform::readFileContents(buttonsFile()), allLines("0\r\n"));
    for (int index = 0; index < shortcut_bar::shortcutButtonCount; ++index)
        EXPECT_FALSE(bar.buttonShown(index)) << index;
}

TEST_F(ButtonChoiceWindowTest, EnterOnABoxIsOkEscOrADoubleClickChangeNothing)
{
    auto window = open();
    click(window->buttonBox(28)); // Next Image cleared
    QTest::keyClick(window->buttonBox(28), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(QFile::exists(buttonsFile()));
    EXPECT_TRUE(bar.buttonShown(28));

    window = open();
    click(window->buttonBox(28));
    QTest::mouseDClick(window.get(), Qt::LeftButton, {}, QPoint(window->width() - 4, 4));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(QFile::exists(buttonsFile()));

    window = open();
    click(window->buttonBox(28));
    QTest::keyClick(window->buttonBox(28), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(bar.buttonShown(28));
    QByteArray expected = allLines("1\r\n");
    expected[3 * 28] = '0';
    EXPECT_EQ(platform::readFileContents(buttonsFile()), expected);
}
