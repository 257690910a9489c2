// The window that chooses the shortcut bar's buttons: what it shows, and
// Select All, Ok, Enter and Esc as a user works them.
#include "platform/file_write.h"
#include "scripted_bar_host.h"
#include "shortcut_bar/qt/button_choice_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace lumivex;
using shortcut_bar::ButtonChoice;
using shortcut_bar::ButtonChoiceWindow;

namespace {

// Each test gets its own temporary program folder, scripted host and bar from ShortcutBarFixture,
// then opens the choice window over that bar.
class ButtonChoiceWindowTest : public lumivex::testing::ShortcutBarFixture {
protected:
    // Each call builds a new ButtonChoice from the bar's shown buttons as they are at that moment,
    // replacing the previous one. A window opened after Ok therefore starts from what Ok gave the
    // bar.
    std::unique_ptr<ButtonChoiceWindow> open()
    {
        choice = std::make_unique<ButtonChoice>(bar);
        // The window has no parent, so it opens as a top-level window whose size, visibility and
        // child geometry the tests can read directly.
        auto window = std::make_unique<ButtonChoiceWindow>(*choice, nullptr);
        window->show();
        return window;
    }

    // Finds Select All by its exact caption, mnemonic ampersand included, and returns null when no
    // checkbox carries that caption.
    static QCheckBox *selectAll(QWidget &window)
    {
        for (QCheckBox *box : window.findChildren<QCheckBox *>())
            if (box->text() == QStringLiteral("&Select All"))
                return box;
        return nullptr;
    }
    // Same lookup for push buttons, by the exact caption such as "&Ok".
    static QPushButton *button(QWidget &window, const QString &caption)
    {
        for (QPushButton *found : window.findChildren<QPushButton *>())
            if (found->text() == caption)
                return found;
        return nullptr;
    }
    // The click lands 8 pixels in from the box's left edge at mid-height, rather than at the
    // centre that QTest uses when no position is given.
    static void click(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

    // The boxes' marks as scbar.ini, then scbar2.ini, would hold them.
    static QByteArray marks(const ButtonChoiceWindow &window)
    {
        // Each box adds a three-byte line: "1\r\n" if checked, "0\r\n" if not. For 37 boxes that
        // is 111 bytes, whose first 35 lines match the form of scbar.ini and last two that of
        // scbar2.ini.
        QByteArray bytes;
        for (int index = 0; index < shortcut_bar::shortcutButtonCount; ++index)
            bytes += window.buttonBox(index)->isChecked() ? "1\r\n" : "0\r\n";
        return bytes;
    }

    // Kept in the fixture and replaced on every open().
    std::unique_ptr<ButtonChoice> choice;
};

// scbar.ini's 35 lines, each `line`.
QByteArray allLines(const char *line)
{
    // Repeats `line` firstFileButtonCount times. With "1\r\n" and 35 buttons this gives 105 bytes.
    QByteArray bytes;
    for (int index = 0; index < shortcut_bar::firstFileButtonCount; ++index)
        bytes += line;
    return bytes;
}

} // namespace

TEST_F(ButtonChoiceWindowTest, ShowsABoxPerButtonBesideItsIconCheckedWhenItIsShown)
{
    QByteArray file = allLines("1\r\n");
    file[0] = '0';                // Open hidden
    // Every line is three bytes, so offset 3 * 34 = 102 is the first byte of the 35th line.
    file[3 * 34] = '0';           // Full Screen hidden
    ASSERT_TRUE(platform::writeFileAtomically(buttonsFile(), file, platform::WriteTarget::ProgramFile));
    // Rotate Left shown, Rotate Right not.
    const QByteArray addedFile = "1\r\n0\r\n";
    ASSERT_TRUE(platform::writeFileAtomically(addedButtonsFile(), addedFile, platform::WriteTarget::ProgramFile));
    // The bar must read both files before open(), because the choice copies the bar's shown
    // buttons when it is built.
    bar.readShortcutBarFile();
    auto window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Customize Shortcut Bar..."));
    // The form's size, wider where the captions need it: none is cut; a
    // row taller for the thirteenth box of the third column.
    EXPECT_GE(window->width(), 430);
    EXPECT_EQ(window->height(), 272 + 17);

    QStringList captions;
    for (int index = 0; index < shortcut_bar::shortcutButtonCount; ++index) {
        const QCheckBox *box = window->buttonBox(index);
        captions << box->text();
        // A box at least as wide as its size hint has room for its whole caption.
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
                                     "Fullscreen", "Rotate Left", "Rotate Right"}));
    // marks writes lines in the same form as the files, so the window's starting state equals the
    // two written files joined together.
    EXPECT_EQ(marks(*window), file + addedFile);
    EXPECT_FALSE(selectAll(*window)->isChecked());

    // Three columns of 12, 12 and 13 boxes, top to bottom in button order.
    EXPECT_EQ(window->buttonBox(0)->x(), window->buttonBox(11)->x());
    // Boxes 0 to 11 form the first column, 12 to 23 the second, and 24 to 36 the third, which is
    // one box longer.
    EXPECT_LT(window->buttonBox(0)->y(), window->buttonBox(11)->y());
    EXPECT_EQ(window->buttonBox(12)->y(), window->buttonBox(0)->y());
    EXPECT_GT(window->buttonBox(12)->x(), window->buttonBox(0)->x());
    EXPECT_EQ(window->buttonBox(24)->y(), window->buttonBox(0)->y());
    EXPECT_GT(window->buttonBox(24)->x(), window->buttonBox(12)->x());
    for (const int index : {35, 36}) {
        EXPECT_EQ(window->buttonBox(index)->x(), window->buttonBox(24)->x()) << index;
        EXPECT_GT(window->buttonBox(index)->y(), window->buttonBox(index - 1)->y()) << index;
    }
    // An icon beside every box but the separators', at the box's row.
    int icons = 0;
    for (const QLabel *label : window->findChildren<QLabel *>())
        icons += !label->pixmap().isNull();
    EXPECT_EQ(icons, 30);
    for (const int index : {35, 36}) {
        const QRect box = window->buttonBox(index)->geometry();
        // Probes 12 pixels left of the box's left edge, at its vertical centre; the widget found
        // there must be an icon label.
        const QWidget *beside = window->childAt(box.left() - 12, box.center().y());
        const auto *icon = qobject_cast<const QLabel *>(beside);
        ASSERT_NE(icon, nullptr) << index;
        EXPECT_FALSE(icon->pixmap().isNull()) << index;
    }
}

TEST_F(ButtonChoiceWindowTest, NoTwoOfItsWidgetsOverlapAndAllLieInside)
{
    auto window = open();
    QList<QWidget *> widgets;
    // Only direct, visible children count. That gives 71 widgets, each of which must fit inside
    // the window.
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            widgets.append(child);
    // The prompt, 30 icons, 37 boxes, Select All, Ok and Cancel.
    ASSERT_EQ(widgets.size(), 1 + 30 + 37 + 3);
    const QRect inside = window->rect();
    // Every unordered pair is checked once: for 71 widgets that is 71 * 70 / 2 = 2485 intersection
    // tests.
    for (qsizetype one = 0; one < widgets.size(); ++one) {
        const QRect a = widgets[one]->geometry();
        // Names a widget in failure messages by its caption, its label text, "an icon", or its
        // class name.
        const auto name = [](const QWidget *widget) {
            if (const auto *box = qobject_cast<const QAbstractButton *>(widget))
                return box->text().toStdString();
            if (const auto *label = qobject_cast<const QLabel *>(widget))
                return label->pixmap().isNull() ? label->text().toStdString() : std::string("an icon");
            return std::string(widget->metaObject()->className());
        };
        EXPECT_TRUE(inside.contains(a)) << name(widgets[one]);
        for (qsizetype other = one + 1; other < widgets.size(); ++other)
            EXPECT_FALSE(a.intersects(widgets[other]->geometry()))
                << name(widgets[one]) << " at " << a.x() << "," << a.y() << " overlaps " << name(widgets[other])
                << " at " << widgets[other]->x() << "," << widgets[other]->y();
    }
    // "&Select All" lies below every box of its column and of the others.
    const QRect selectAllBox = selectAll(*window)->geometry();
    // Select All must start below the bottom of all 37 boxes, not only those of its own column.
    for (int index = 0; index < shortcut_bar::shortcutButtonCount; ++index)
        EXPECT_LT(window->buttonBox(index)->geometry().bottom(), selectAllBox.top()) << index;
}

TEST_F(ButtonChoiceWindowTest, SelectAllThenOkHidesEveryButtonAndKeepsTheChoice)
{
    auto window = open();
    QCheckBox *all = selectAll(*window);
    click(all);
    // After one click, every box is checked: 35 lines of scbar.ini followed by the two added
    // lines.
    EXPECT_EQ(marks(*window), allLines("1\r\n") + "1\r\n1\r\n");
    // Cleared right after checking: every box cleared.
    click(all);
    EXPECT_EQ(marks(*window), allLines("0\r\n") + "0\r\n0\r\n");
    // Ok closes the window, writes both files, and changes the bar.
    QTest::mouseClick(button(*window, QStringLiteral("&Ok")), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(platform::readFileContents(buttonsFile()), allLines("0\r\n"));
    EXPECT_EQ(platform::readFileContents(addedButtonsFile()), "0\r\n0\r\n");
    for (int index = 0; index < shortcut_bar::shortcutButtonCount; ++index)
        EXPECT_FALSE(bar.buttonShown(index)) << index;
}

TEST_F(ButtonChoiceWindowTest, EnterOnABoxIsOkEscOrADoubleClickChangeNothing)
{
    auto window = open();
    // Index 28 is Next Image. One click clears its box.
    click(window->buttonBox(28)); // Next Image cleared
    QTest::keyClick(window->buttonBox(28), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    // The fresh program folder held neither file, so their absence shows that Esc wrote nothing.
    EXPECT_FALSE(QFile::exists(buttonsFile()));
    EXPECT_FALSE(QFile::exists(addedButtonsFile()));
    EXPECT_TRUE(bar.buttonShown(28));

    // A new window copies the bar again, so box 28 starts checked and one click clears it once
    // more.
    window = open();
    click(window->buttonBox(28));
    // Double-clicks 4 pixels from the form's top-right corner. This also closes the window without
    // writing scbar.ini.
    QTest::mouseDClick(window.get(), Qt::LeftButton, {}, QPoint(window->width() - 4, 4));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(QFile::exists(buttonsFile()));

    window = open();
    click(window->buttonBox(28));
    // Return pressed on a checkbox accepts the window just as Ok does.
    QTest::keyClick(window->buttonBox(28), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(bar.buttonShown(28));
    QByteArray expected = allLines("1\r\n");
    expected[3 * 28] = '0';
    EXPECT_EQ(platform::readFileContents(buttonsFile()), expected);
    // Ok also writes scbar2.ini, with both rotate buttons still hidden as they started.
    EXPECT_EQ(platform::readFileContents(addedButtonsFile()), "0\r\n0\r\n");
}

TEST_F(ButtonChoiceWindowTest, TheRotateBoxesShowTheirButtonsAndKeepThemInTheirOwnFile)
{
    auto window = open();
    // Boxes 35 and 36 are Rotate Left and Rotate Right, whose marks go to scbar2.ini and not
    // scbar.ini.
    QCheckBox *left = window->buttonBox(35), *right = window->buttonBox(36);
    // Hidden at first, without scbar2.ini.
    EXPECT_FALSE(left->isChecked());
    EXPECT_FALSE(right->isChecked());
    click(right);
    EXPECT_TRUE(right->isChecked());
    QTest::keyClick(right, Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    // The first line is Rotate Left and the second Rotate Right.
    EXPECT_EQ(platform::readFileContents(addedButtonsFile()), "0\r\n1\r\n");
    // scbar.ini keeps its 35 lines.
    EXPECT_EQ(platform::readFileContents(buttonsFile()), allLines("1\r\n"));
    EXPECT_FALSE(bar.buttonShown(35));
    EXPECT_TRUE(bar.buttonShown(36));

    // Opened again, the boxes show the bar's buttons; both cleared by
    // their boxes.
    window = open();
    // The new choice is copied from the bar that the previous Ok changed.
    EXPECT_FALSE(window->buttonBox(35)->isChecked());
    EXPECT_TRUE(window->buttonBox(36)->isChecked());
    click(window->buttonBox(35));
    click(window->buttonBox(36));
    QTest::mouseClick(button(*window, QStringLiteral("&Ok")), Qt::LeftButton);
    // Each click flipped its box, so the two lines swap.
    EXPECT_EQ(platform::readFileContents(addedButtonsFile()), "1\r\n0\r\n");
    EXPECT_TRUE(bar.buttonShown(35));
    EXPECT_FALSE(bar.buttonShown(36));
}
