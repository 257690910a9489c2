// The keys of the editing dialogs, Save as and JPG Maker as a user presses
// them: the real windows offscreen over the main window's logic, one table
// per window of rows (the key, the control that has the focus before it, the
// control that has it after, what the window and the main window show).
#include "browse/folder_listing.h"
#include "edit/qt/edit_dialog_window.h"
#include "galleries/qt/chosen_images_window.h"
#include "image_list/qt/image_list_chooser_widget.h"
#include "jpgmaker/qt/jpg_maker_window.h"
#include "main_window_fixture.h"
#include "save/qt/save_as_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

using namespace lumivex;
using menus::MenuItem;
using platform::MessageAnswer;

namespace {

const QString dot = QStringLiteral(" \u00b7 ");
// A bound for what an accelerator's animated click takes, generous for a
// loaded machine; a row that is right at once does not wait.
constexpr int settleBound = 5000;

// The controls of a window by the names the tables use.
using Controls = std::map<QString, QWidget *>;

// Finds a control's table name by its pointer, with a linear search of the map. A widget outside
// the table is reported as its class name in angle brackets, so a failing row shows what got the
// focus. Null gives an empty string.
QString nameOf(const Controls &controls, const QWidget *widget)
{
    for (const auto &[name, control] : controls)
        if (control == widget)
            return name;
    return widget ? QStringLiteral("<%1>").arg(QString::fromLatin1(widget->metaObject()->className())) : QString();
}

// Gives `name` the focus as a click or the keys would, and lets the window
// handle that (a text box selects its text after the focus came).
void focus(const Controls &controls, const QString &name)
{
    // map::at throws on an unknown name, so a misspelt row fails at once rather than focusing
    // nothing.
    QWidget *widget = controls.at(name);
    widget->setFocus(Qt::OtherFocusReason);
    // Lets the focus-in handling run before the key is sent. For example, a text box selects its
    // text here.
    QCoreApplication::processEvents();
    // An ASSERT in a void helper only returns from the helper. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the row too.
    ASSERT_EQ(QApplication::focusWidget(), widget) << name.toStdString();
}

// Opens a pictures folder holding three 64x48 bitmaps and a subfolder "sub", sets it as the
// favorite folder and selects the first file.
class DialogKeysTest : public lumivex::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        // The base setup must succeed before the logic is used, so this stops here if it failed.
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        logic->startUp(QString());
        writePicture(QStringLiteral("a.bmp"), {64, 48});
        writePicture(QStringLiteral("b.bmp"), {64, 48});
        writePicture(QStringLiteral("c.bmp"), {64, 48});
        // "sub" gives the JPG Maker folder list a folder to open and to highlight.
        ASSERT_TRUE(QDir(pictures.path()).mkdir(QStringLiteral("sub")));
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        // The favorite folder is given with a trailing slash, while JPG Maker is expected to open
        // on folder() itself.
        logic->openBar.favoriteDirectory = folder() + '/';
        logic->selectFile(0);
    }

    // The texts of every message asked so far, in order. Save as uses these to find its success
    // report.
    QStringList texts() const
    {
        QStringList asked;
        for (const fakes::Question &question : dialogs.asked)
            asked << question.text;
        return asked;
    }
};

// ------------------------------------------------------------ the editing dialogs

// The fields and bars of each dialog in the order the window makes them.
QStringList fieldNames(MenuItem command)
{
    // The order must match the window's order of making the fields, because editControls pairs
    // them by index.
    switch (command) {
    case MenuItem::EditResize: return {"Width", "Height"};
    case MenuItem::EditClone: return {"Left", "Top", "Width", "Height", "TargetLeft", "TargetTop"};
    default: return {"Left", "Top", "Width", "Height"};
    }
}

// Pairs the i-th line edit and the i-th scroll bar with the i-th field name, relying on
// findChildren to return them in the order the window made them. It stops at the shortest of the
// three lists. Buttons are keyed by their caption, & mark included, for example "&Crop".
Controls editControls(edit::EditDialogWindow &window, MenuItem command)
{
    Controls controls;
    const QStringList names = fieldNames(command);
    const QList<QLineEdit *> texts = window.findChildren<QLineEdit *>();
    const QList<QScrollBar *> bars = window.findChildren<QScrollBar *>();
    for (int i = 0; i < names.size() && i < texts.size() && i < bars.size(); ++i) {
        controls[names[i]] = texts[i];
        controls[names[i] + "Bar"] = bars[i];
    }
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        controls[button->text()] = button;
    return controls;
}

TEST_F(DialogKeysTest, EditDialogs)
{
    // Every row starts after an earlier Clone, so that a title with its
    // suffix tells that nothing rewrote it.
    const QString earlier = dot + "Cloned";
    struct Row {
        const char *name;
        MenuItem command;
        const char *focusBefore;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *focusAfter;          // "" when the dialog has closed
        const char *titleSuffix;         // after the normal title; "earlier" for the one before
        const char *returnItem;          // the return item's caption, "" when hidden
        const char *field = "";          // a field and its text afterwards
        const char *fieldText = "";
        std::optional<bool> box = {};    // the check box afterwards
    };
    const auto none = Qt::NoModifier, alt = Qt::AltModifier, shift = Qt::ShiftModifier;
    // Example: EnterInAFieldCrops. Return in Width closes the dialog, and the title's earlier " ·
    // Cloned" is replaced by " · Cropped". The cancel rows expect no suffix at all, so cancelling
    // clears the earlier suffix. The Manual rows keep the earlier suffix and show the return item.
    // Clone's target caption differs from the source's by a trailing blank.
    const Row rows[] = {
        // Crop: fields, bars, buttons.
        {"TabGoesToTheNextField", MenuItem::EditCrop, "Left", Qt::Key_Tab, none, "Top", "earlier", ""},
        {"ShiftTabGoesBack", MenuItem::EditCrop, "Top", Qt::Key_Backtab, shift, "Left", "earlier", ""},
        {"TabFromTheLastFieldGoesToTheAction", MenuItem::EditCrop, "Height", Qt::Key_Tab, none, "&Crop", "earlier", ""},
        {"EscInAFieldCloses", MenuItem::EditCrop, "Width", Qt::Key_Escape, none, "", "earlier", ""},
        {"EnterInAFieldCrops", MenuItem::EditCrop, "Width", Qt::Key_Return, none, "", " \u00b7 Cropped", ""},
        {"KeypadEnterInAFieldCrops", MenuItem::EditCrop, "Left", Qt::Key_Enter, none, "", " \u00b7 Cropped", ""},
        {"EscOnABarCloses", MenuItem::EditCrop, "TopBar", Qt::Key_Escape, none, "", "earlier", ""},
        {"EnterOnABarCrops", MenuItem::EditCrop, "LeftBar", Qt::Key_Return, none, "", " \u00b7 Cropped", ""},
        {"AnArrowOnABarWritesItsField", MenuItem::EditCrop, "LeftBar", Qt::Key_Right, none, "LeftBar", "earlier", "",
         "Left", "1"},
        {"LeftOnAHorizontalBarWritesItsField", MenuItem::EditCrop, "LeftBar", Qt::Key_Left, none, "LeftBar", "earlier",
         "", "Left", "-1"},
        {"DownOnAVerticalBarWritesItsField", MenuItem::EditCrop, "TopBar", Qt::Key_Down, none, "TopBar", "earlier", "",
         "Top", "1"},
        {"PageDownOnAVerticalBarWritesItsField", MenuItem::EditCrop, "TopBar", Qt::Key_PageDown, none, "TopBar",
         "earlier", "", "Top", "10"},
        {"EscOnAButtonCloses", MenuItem::EditCrop, "&Crop", Qt::Key_Escape, none, "", "earlier", ""},
        {"EnterOnCancelCancels", MenuItem::EditCrop, "C&ancel", Qt::Key_Return, none, "", "", ""},
        {"SpaceOnManualLeavesTheRectangleToTheMouse", MenuItem::EditCrop, "&Manual...", Qt::Key_Space, none, "", "earlier",
         "&Back to Crop..."},
        {"AltACancels", MenuItem::EditCrop, "Left", Qt::Key_A, alt, "", "", ""},
        {"AltMIsManual", MenuItem::EditCrop, "Top", Qt::Key_M, alt, "", "earlier", "&Back to Crop..."},
        {"AltCCrops", MenuItem::EditCrop, "Top", Qt::Key_C, alt, "", " \u00b7 Cropped", ""},
        // Invert Colors.
        {"InvertAltIInverts", MenuItem::EditInvertColours, "Left", Qt::Key_I, alt, "", " \u00b7 Colors Inverted", ""},
        {"InvertAltCCancels", MenuItem::EditInvertColours, "Left", Qt::Key_C, alt, "", "", ""},
        {"InvertEnterInverts", MenuItem::EditInvertColours, "Height", Qt::Key_Return, none, "",
         " \u00b7 Colors Inverted", ""},
        // Flip Image.
        {"FlipAltVTicksVertical", MenuItem::EditFlip, "Left", Qt::Key_V, alt, "&Vertical", "earlier", "", "", "", true},
        {"FlipTabFromHeightGoesToVertical", MenuItem::EditFlip, "Height", Qt::Key_Tab, none, "&Vertical", "earlier", ""},
        {"FlipSpaceTicksVertical", MenuItem::EditFlip, "&Vertical", Qt::Key_Space, none, "&Vertical", "earlier", "", "",
         "", true},
        {"FlipAltFFlips", MenuItem::EditFlip, "Width", Qt::Key_F, alt, "", " \u00b7 Flipped", ""},
        {"FlipAltMIsManual", MenuItem::EditFlip, "Width", Qt::Key_M, alt, "", "earlier", "&Back to Flip..."},
        // Clone: two rectangles, two Manual buttons.
        {"CloneTabGoesToTheTarget", MenuItem::EditClone, "Height", Qt::Key_Tab, none, "TargetLeft", "earlier", ""},
        {"CloneEscInTheTargetCloses", MenuItem::EditClone, "TargetTop", Qt::Key_Escape, none, "", "earlier", ""},
        {"CloneAltMSetsTheSource", MenuItem::EditClone, "Left", Qt::Key_M, alt, "", "earlier", "&Back to Clone..."},
        {"CloneAltNSetsTheTarget", MenuItem::EditClone, "Left", Qt::Key_N, alt, "", "earlier", "&Back to Clone... "},
        {"CloneAltACancels", MenuItem::EditClone, "TargetLeft", Qt::Key_A, alt, "", "", ""},
        // Resize.
        {"ResizeTabGoesToHeight", MenuItem::EditResize, "Width", Qt::Key_Tab, none, "Height", "earlier", ""},
        {"ResizeEnterResizes", MenuItem::EditResize, "Height", Qt::Key_Return, none, "", " \u00b7 Resized", ""},
        {"ResizeAltMTicksTheRatio", MenuItem::EditResize, "Width", Qt::Key_M, alt, "&Maintain Width/Height ratio",
         "earlier", "", "", "", true},
        {"ResizeAltRResizes", MenuItem::EditResize, "Width", Qt::Key_R, alt, "", " \u00b7 Resized", ""},
        {"ResizeAltCCancels", MenuItem::EditResize, "Height", Qt::Key_C, alt, "", "", ""},
        {"ResizeEscOnTheBoxCloses", MenuItem::EditResize, "&Maintain Width/Height ratio", Qt::Key_Escape, none, "",
         "earlier", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A selection left pending by an earlier row ends as Esc ends it.
        if (logic->menus.visible(MenuItem::ReturnToEditDialog))
            logic->navigator.fileListKeyDown(Qt::Key_Escape, Qt::NoModifier);
        // Selects the first picture again, because normalTitle(0) is the title every row is
        // compared against.
        logic->selectFile(0);
        // Puts the earlier suffix on the title, so a row whose title keeps it shows that nothing
        // rewrote the title.
        logic->setTitle(normalTitle(0) + earlier);
        const QString title =
            normalTitle(0) + (QLatin1String(row.titleSuffix) == "earlier" ? earlier : QString::fromUtf8(row.titleSuffix));
        // An empty expected focus means the key must close the dialog.
        const bool closes = *row.focusAfter == '\0';
        bool shown = false;
        // The logic calls this hook in place of a real window. The window is made on the stack,
        // driven and checked inside the hook, so every check runs while the command is still
        // running. The window is destroyed when the hook returns.
        logic->editMode.showDialog = [&](edit::EditDialog &dialog) {
            edit::EditDialogWindow window(dialog, nullptr);
            window.show();
            // Makes the offscreen window active, so focus and key events reach it as they would on
            // a screen.
            QApplication::setActiveWindow(&window);
            QCoreApplication::processEvents();
            shown = true;
            const Controls controls = editControls(window, row.command);
            ASSERT_NO_FATAL_FAILURE(focus(controls, QString::fromLatin1(row.focusBefore)));
            // The key goes to whatever widget has the focus, as a real key press would.
            QTest::keyClick(QApplication::focusWidget(), row.key, row.modifiers);
            const auto fieldRight = [&] {
                // The check passes when the row names no field. Otherwise the named control is
                // read as a line edit.
                return !*row.field || qobject_cast<QLineEdit *>(controls.at(row.field))->text() == row.fieldText;
            };
            const auto boxRight = [&] {
                const QCheckBox *box = window.findChild<QCheckBox *>();
                // The check passes when the row expects nothing of the check box.
                return !row.box || (box && box->isChecked() == *row.box);
            };
            // A closing row is settled once the dialog reports closed. Any other row is settled
            // once the focus, the field and the box all match.
            const auto settled = [&] {
                if (closes)
                    return !dialog.isOpen();
                return nameOf(controls, QApplication::focusWidget()) == row.focusAfter && fieldRight() && boxRight();
            };
            // Waits only if the row is not right at once. The wait's result is ignored because the
            // checks below report a row that never settled.
            if (!settled())
                (void)QTest::qWaitFor(settled, settleBound);
            EXPECT_EQ(dialog.isOpen(), !closes);
            EXPECT_EQ(window.isVisible(), !closes);
            if (!closes) {
                EXPECT_EQ(nameOf(controls, QApplication::focusWidget()), row.focusAfter);
                EXPECT_TRUE(fieldRight()) << row.field << " should read " << row.fieldText << ", reads "
                                          << (*row.field ? qobject_cast<QLineEdit *>(controls.at(row.field))->text().toStdString() : "");
                EXPECT_TRUE(boxRight());
                // What a next key would do after this one: the window is closed by Esc.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                EXPECT_FALSE(dialog.isOpen());
            }
        };
        // The whole row runs inside this call, through the hook above.
        ASSERT_TRUE(logic->commands.run(row.command));
        EXPECT_TRUE(shown);
        EXPECT_EQ(logic->title, title);
        const bool returnItem = *row.returnItem != '\0';
        // The return item is shown only after a Manual row, and its caption names the dialog to go
        // back to.
        EXPECT_EQ(logic->menus.visible(MenuItem::ReturnToEditDialog), returnItem);
        if (returnItem) {
            EXPECT_EQ(logic->menus.caption(MenuItem::ReturnToEditDialog), row.returnItem);
        }
    }
}

// ------------------------------------------------------------ Save as

Controls saveAsControls(save::SaveAsWindow &window)
{
    // The first line edit is the path box and the second is the compression box. QList::value
    // returns null for a missing one rather than failing on the index.
    Controls controls;
    const QList<QLineEdit *> boxes = window.findChildren<QLineEdit *>();
    controls["path"] = boxes.value(0);
    controls["compression"] = boxes.value(1);
    controls["slider"] = window.findChild<QSlider *>();
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        controls[button->text()] = button;
    // The "..." button's caption walks; it is "..." here whatever its mark.
    for (auto it = controls.begin(); it != controls.end(); ++it)
        if (QString(it->first).remove('&') == "...") {
            controls["..."] = it->second;
            controls.erase(it);
            break;
        }
    return controls;
}

TEST_F(DialogKeysTest, SaveAs)
{
    struct Row {
        const char *name;
        const char *focusBefore;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *focusAfter;             // "" when the dialog has closed
        bool saved;                         // the report of a JPEG written
        const char *path = nullptr;         // the path box afterwards, after the pictures' folder
        const char *compression = nullptr;  // the compression box afterwards
        const char *selected = nullptr;     // the selected text of the text box with the focus
    };
    const auto none = Qt::NoModifier, alt = Qt::AltModifier, shift = Qt::ShiftModifier;
    // Example: TabFromTheSliderSelectsTheCompressionBoxWhole. The box reads "0" and all of it is
    // selected. AltBTicksBmp changes the path's extension to .bmp. AltATicksSameName turns the
    // path into the selected file's name, a.jpg. PageUp moves the slider by 5 and End moves it to
    // 100.
    const Row rows[] = {
        // The order of the controls.
        {"TabFromThePathGoesToTheChooseButton", "path", Qt::Key_Tab, none, "...", false},
        {"TabFromTheChooseButtonGoesToSameName", "...", Qt::Key_Tab, none, "S&ave to same file name", false},
        {"TabFromSameNameGoesToTheSlider", "S&ave to same file name", Qt::Key_Tab, none, "slider", false},
        {"TabFromTheSliderSelectsTheCompressionBoxWhole", "slider", Qt::Key_Tab, none, "compression", false, nullptr,
         "0", "0"},
        {"TabFromTheCompressionBoxGoesToBmp", "compression", Qt::Key_Tab, none, "Save as &BMP", false},
        {"TabFromBmpGoesToSave", "Save as &BMP", Qt::Key_Tab, none, "&Save", false},
        {"TabFromSaveGoesBackToThePath", "&Save", Qt::Key_Tab, none, "path", false, "/Image01.jpg"},
        {"ShiftTabFromTheCompressionBoxGoesToTheSlider", "compression", Qt::Key_Backtab, shift, "slider", false},
        // Esc closes from every control.
        {"EscInThePathBox", "path", Qt::Key_Escape, none, "", false},
        {"EscOnTheChooseButton", "...", Qt::Key_Escape, none, "", false},
        {"EscOnSameName", "S&ave to same file name", Qt::Key_Escape, none, "", false},
        {"EscOnTheSlider", "slider", Qt::Key_Escape, none, "", false},
        {"EscInTheCompressionBox", "compression", Qt::Key_Escape, none, "", false},
        {"EscOnBmp", "Save as &BMP", Qt::Key_Escape, none, "", false},
        {"EscOnSave", "&Save", Qt::Key_Escape, none, "", false},
        // Enter saves from the boxes, the check boxes and the slider, not
        // from the two buttons; Space presses a button.
        {"EnterInThePathBoxSaves", "path", Qt::Key_Return, none, "", true},
        {"KeypadEnterInThePathBoxSaves", "path", Qt::Key_Enter, none, "", true},
        {"EnterInTheCompressionBoxSaves", "compression", Qt::Key_Return, none, "", true},
        {"EnterOnSameNameSaves", "S&ave to same file name", Qt::Key_Return, none, "", true},
        {"EnterOnBmpSaves", "Save as &BMP", Qt::Key_Return, none, "", true},
        {"EnterOnTheSliderSaves", "slider", Qt::Key_Return, none, "", true},
        {"EnterOnSaveDoesNothing", "&Save", Qt::Key_Return, none, "&Save", false},
        {"EnterOnTheChooseButtonDoesNothing", "...", Qt::Key_Return, none, "...", false},
        {"SpaceOnSaveSaves", "&Save", Qt::Key_Space, none, "", true},
        // The slider writes the compression box.
        {"AnArrowOnTheSliderWritesTheBox", "slider", Qt::Key_Right, none, "slider", false, nullptr, "1"},
        {"PageUpOnTheSliderWritesTheBox", "slider", Qt::Key_PageUp, none, "slider", false, nullptr, "5"},
        {"EndOnTheSliderWritesTheBox", "slider", Qt::Key_End, none, "slider", false, nullptr, "100"},
        // The accelerators.
        {"AltBTicksBmp", "path", Qt::Key_B, alt, "Save as &BMP", false, "/Image01.bmp"},
        {"AltATicksSameName", "path", Qt::Key_A, alt, "S&ave to same file name", false, "/a.jpg"},
        {"AltSSaves", "compression", Qt::Key_S, alt, "", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh fakes for every row, with one Ok queued for the report a save shows.
        dialogs = fakes::FakeDialogs();
        dialogs.answerMessage(MessageAnswer::Ok);
        logic->saveAs.savedCount = 0;
        const bool closes = *row.focusAfter == '\0';
        bool shown = false;
        logic->saveAs.showDialog = [&](save::SaveAsDialog &dialog) {
            save::SaveAsWindow window(dialog, nullptr);
            window.show();
            QApplication::setActiveWindow(&window);
            QCoreApplication::processEvents();
            shown = true;
            const Controls controls = saveAsControls(window);
            auto *path = qobject_cast<QLineEdit *>(controls.at("path"));
            auto *compression = qobject_cast<QLineEdit *>(controls.at("compression"));
            // It opens on the path box, the proposed name selected.
            EXPECT_EQ(QApplication::focusWidget(), path);
            EXPECT_EQ(path->selectedText(), "Image01");
            ASSERT_NO_FATAL_FAILURE(focus(controls, QString::fromLatin1(row.focusBefore)));
            QTest::keyClick(QApplication::focusWidget(), row.key, row.modifiers);
            const auto settled = [&] {
                if (closes)
                    return !dialog.isOpen();
                return nameOf(controls, QApplication::focusWidget()) == row.focusAfter
                       && (!row.path || path->text() == folder() + row.path);
            };
            if (!settled())
                (void)QTest::qWaitFor(settled, settleBound);
            EXPECT_EQ(dialog.isOpen(), !closes);
            if (closes)
                return;
            EXPECT_EQ(nameOf(controls, QApplication::focusWidget()), row.focusAfter);
            if (row.path) {
                EXPECT_EQ(path->text(), folder() + row.path);
            }
            if (row.compression) {
                EXPECT_EQ(compression->text(), row.compression);
            }
            if (row.selected) {
                auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->selectedText(), row.selected);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(dialog.isOpen());
        };
        ASSERT_TRUE(logic->commands.run(MenuItem::SaveAs));
        EXPECT_TRUE(shown);
        // A saved row must ask exactly one message, the success report for Image01.jpg. The
        // written JPEG is read back at the picture's 64x48 size and then removed, so the next row
        // starts without it.
        if (row.saved) {
            ASSERT_EQ(texts().size(), 1);
            EXPECT_TRUE(texts()[0].startsWith("JPG Image " + folder() + "/Image01.jpg successfully saved."))
                << texts()[0].toStdString();
            EXPECT_EQ(QImage(folder() + "/Image01.jpg").size(), QSize(64, 48));
            QFile::remove(folder() + "/Image01.jpg");
        } else {
            // A row that does not save must ask no message at all.
            EXPECT_EQ(texts(), QStringList()) << "nothing asked, nothing saved";
        }
    }
}

// ------------------------------------------------------------ JPG Maker

Controls jpgMakerControls(jpgmaker::JpgMakerWindow &window)
{
    // The controls come from the windows' accessors. The chooser's captioned buttons are added by
    // caption; buttons without a caption are skipped, because they would all share the key "".
    image_list::ImageListChooserWidget *chooser = window.chooserWidget();
    Controls controls = {
        {"drive", chooser->driveList()},     {"folders", chooser->folderList()}, {"files", chooser->fileList()},
        {"chosen", chooser->chosenList()},   {"output", window.outputBox()},    {"...", window.chooseButton()},
        {"suffix", window.suffixBox()},      {"slider", window.slider()},       {"&Make", window.makeButton()},
        {"&Close", window.closeButton()},
    };
    for (QAbstractButton *button : chooser->findChildren<QAbstractButton *>())
        if (!button->text().isEmpty())
            controls[button->text()] = button;
    return controls;
}

TEST_F(DialogKeysTest, JpgMaker)
{
    // The folder the Backspace rows expect to end up in.
    const QString parent = browse::parentFolder(folder());
    struct Row {
        const char *name;
        const char *focusBefore;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *focusAfter;                // "" when the window has closed
        const char *folder = "";               // the open folder afterwards: "" the same, "parent", "sub"
        int chosen = 0;                        // entries in the chosen list afterwards
        const char *output = nullptr;          // the output box afterwards ("" empty)
        const char *caption = nullptr;         // the compression caption afterwards
        bool subHighlighted = false;           // "sub" highlighted in the folder list before
    };
    const auto none = Qt::NoModifier, alt = Qt::AltModifier;
    // Example: EnterOnTheSliderAddsTheSelection. Return on the slider moves the focus to Add to
    // List and adds the one selected file, so one entry is chosen. AltTAddsAll adds all three
    // pictures. A Backspace in the output box edits its text, leaving it empty.
    const Row rows[] = {
        // Backspace opens the parent folder from the lists, the chooser's
        // buttons, the check boxes and Close; the boxes keep it for editing.
        {"BackspaceInTheFolderList", "folders", Qt::Key_Backspace, none, "folders", "parent"},
        {"BackspaceInTheFileList", "files", Qt::Key_Backspace, none, "files", "parent"},
        {"BackspaceInTheChosenList", "chosen", Qt::Key_Backspace, none, "chosen", "parent"},
        {"BackspaceInTheDriveList", "drive", Qt::Key_Backspace, none, "drive", "parent"},
        {"BackspaceOnAddToList", "&Add to List", Qt::Key_Backspace, none, "&Add to List", "parent"},
        {"BackspaceOnRemoveAll", "Remo&ve All", Qt::Key_Backspace, none, "Remo&ve All", "parent"},
        {"BackspaceOnUseToSetOutput", "&Use to set Output directory", Qt::Key_Backspace, none,
         "&Use to set Output directory", "parent"},
        {"BackspaceOnNoPreview", "No &Preview", Qt::Key_Backspace, none, "No &Preview", "parent"},
        {"BackspaceOnClose", "&Close", Qt::Key_Backspace, none, "&Close", "parent"},
        {"BackspaceOnMakeDoesNothing", "&Make", Qt::Key_Backspace, none, "&Make"},
        {"BackspaceOnTheChooseButtonDoesNothing", "...", Qt::Key_Backspace, none, "..."},
        {"BackspaceInTheOutputBoxEdits", "output", Qt::Key_Backspace, none, "output", "", 0, ""},
        {"BackspaceInTheSuffixBoxEdits", "suffix", Qt::Key_Backspace, none, "suffix"},
        // Esc closes from the same controls, the output box and the slider.
        {"EscInTheFolderList", "folders", Qt::Key_Escape, none, ""},
        {"EscInTheFileList", "files", Qt::Key_Escape, none, ""},
        {"EscInTheChosenList", "chosen", Qt::Key_Escape, none, ""},
        {"EscInTheDriveList", "drive", Qt::Key_Escape, none, ""},
        {"EscOnAddToList", "&Add to List", Qt::Key_Escape, none, ""},
        {"EscOnRenameDir", "Rename &Dir", Qt::Key_Escape, none, ""},
        {"EscOnNoPreview", "No &Preview", Qt::Key_Escape, none, ""},
        {"EscOnClose", "&Close", Qt::Key_Escape, none, ""},
        {"EscInTheOutputBox", "output", Qt::Key_Escape, none, ""},
        {"EscOnTheSlider", "slider", Qt::Key_Escape, none, ""},
        {"EscInTheSuffixBoxDoesNothing", "suffix", Qt::Key_Escape, none, "suffix"},
        {"EscOnMakeDoesNothing", "&Make", Qt::Key_Escape, none, "&Make"},
        {"EscOnTheChooseButtonDoesNothing", "...", Qt::Key_Escape, none, "..."},
        // The folder list, the slider, the accelerators.
        {"SpaceInTheFolderListOpensTheHighlightedFolder", "folders", Qt::Key_Space, none, "folders", "sub", 0, nullptr,
         nullptr, true},
        {"EnterOnTheSliderAddsTheSelection", "slider", Qt::Key_Return, none, "&Add to List", "", 1},
        {"AnArrowOnTheSliderSetsTheCaption", "slider", Qt::Key_Right, none, "slider", "", 0, nullptr,
         "Compression: 1%"},
        {"AltAAddsTheSelection", "files", Qt::Key_A, alt, "&Add to List", "", 1},
        {"AltTAddsAll", "output", Qt::Key_T, alt, "Add All &to List", "", 3},
        // The order of the controls on the right.
        {"TabFromTheOutputBoxGoesToTheChooseButton", "output", Qt::Key_Tab, none, "..."},
        {"TabFromTheChooseButtonGoesToTheSuffix", "...", Qt::Key_Tab, none, "suffix"},
        {"TabFromTheSuffixGoesToTheSlider", "suffix", Qt::Key_Tab, none, "slider"},
        {"TabFromTheSliderGoesToMake", "slider", Qt::Key_Tab, none, "&Make"},
        {"TabFromMakeGoesToClose", "&Make", Qt::Key_Tab, none, "&Close"},
    };
    jpgmaker::JpgMaker &maker = logic->jpgMaker;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The command opens the maker's logic. The window is made here on the heap with
        // WA_DeleteOnClose, and the QPointer tells whether closing actually deleted it.
        ASSERT_TRUE(logic->commands.run(MenuItem::JpgMaker));
        auto *window = new jpgmaker::JpgMakerWindow(maker, nullptr);
        window->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<jpgmaker::JpgMakerWindow> alive(window);
        window->show();
        QApplication::setActiveWindow(window);
        QCoreApplication::processEvents();
        const Controls controls = jpgMakerControls(*window);
        // It opens on the file list, in the favorite folder.
        EXPECT_EQ(nameOf(controls, QApplication::focusWidget()), "files");
        ASSERT_EQ(maker.chooser.folderList.path(), folder());
        // The first file is selected in every row, so Add to List has exactly one file to add.
        maker.chooser.setSelectedFiles({0});
        if (row.subHighlighted)
            maker.chooser.highlightFolder(0);
        ASSERT_NO_FATAL_FAILURE(focus(controls, QString::fromLatin1(row.focusBefore)));
        QTest::keyClick(QApplication::focusWidget(), row.key, row.modifiers);

        const bool closes = *row.focusAfter == '\0';
        // The expected folder after the key: the parent, "sub", or the same folder.
        const QString folderAfter = QLatin1String(row.folder) == "parent" ? parent
                                    : QLatin1String(row.folder) == "sub" ? folder() + "/sub"
                                                                          : folder();
        const auto settled = [&] {
            if (closes)
                return !maker.isOpen();
            return nameOf(controls, QApplication::focusWidget()) == row.focusAfter
                   && maker.chooser.chosen().size() == row.chosen;
        };
        if (!settled())
            (void)QTest::qWaitFor(settled, settleBound);
        EXPECT_EQ(maker.isOpen(), !closes);
        if (!closes) {
            EXPECT_EQ(nameOf(controls, QApplication::focusWidget()), row.focusAfter);
            EXPECT_EQ(maker.chooser.folderList.path(), folderAfter);
            EXPECT_EQ(maker.chooser.chosen().size(), row.chosen);
            // The count label must agree with the chosen list.
            EXPECT_EQ(window->chooserWidget()->countLabel()->text(), "Images in List: " + QString::number(row.chosen));
            if (row.output) {
                EXPECT_EQ(window->outputBox()->text(), row.output);
            }
            if (row.caption) {
                EXPECT_EQ(window->compressionLabel()->text(), row.caption);
            }
            window->close();
        }
        // Runs the deferred deletion that WA_DeleteOnClose posts, so the QPointer can turn null.
        // The maker must be closed too, whichever way the window closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull()) << "the window is gone";
        EXPECT_FALSE(maker.isOpen());
    }
}

// A relative output folder is never taken from the folder the program was
// started in: Make refuses it as it refuses a short one.
TEST_F(DialogKeysTest, JpgMakerRefusesARelativeOutputFolder)
{
    jpgmaker::JpgMaker &maker = logic->jpgMaker;
    ASSERT_TRUE(logic->commands.run(MenuItem::JpgMaker));
    auto *window = new jpgmaker::JpgMakerWindow(maker, nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<jpgmaker::JpgMakerWindow> alive(window);
    window->show();
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
    // Adds all three pictures, so Make has work to do and a refusal can only come from the output
    // folder.
    window->chooserWidget()->button("Add All &to List")->click();
    ASSERT_EQ(maker.chooser.chosen().size(), 3);

    // The program runs in the pictures' own folder, the way a relative
    // folder would be found.
    const QString started = QDir::currentPath();
    // The current folder is the pictures' folder, where "sub" and "./sub" name an existing folder
    // and "out" does not exist.
    ASSERT_TRUE(QDir::setCurrent(folder()));
    for (const QString &relative : {QStringLiteral("out"), QStringLiteral("sub"), QStringLiteral("./sub")}) {
        SCOPED_TRACE(relative.toStdString());
        dialogs = fakes::FakeDialogs();
        dialogs.answerMessage(MessageAnswer::Ok);
        window->outputBox()->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        // Selecting everything first makes the typed keys replace the box's text.
        window->outputBox()->selectAll();
        QTest::keyClicks(window->outputBox(), relative);
        // The maker sees the typed text exactly as typed.
        ASSERT_EQ(maker.outputFolder(), relative);
        QTest::mouseClick(window->makeButton(), Qt::LeftButton);
        ASSERT_EQ(dialogs.asked.size(), 1) << "no question before the run, no run";
        EXPECT_EQ(dialogs.asked[0].text, "Invalid Output directory.");
        EXPECT_EQ(dialogs.asked[0].title, "JPG Maker...");
        EXPECT_EQ(dialogs.asked[0].icon, platform::MessageIcon::Critical);
        EXPECT_TRUE(window->isVisible());
    }
    // Restores the current folder so later tests are unaffected, then checks that nothing was
    // written to "sub" and that "out" was not made.
    QDir::setCurrent(started);
    EXPECT_TRUE(QDir(folder() + "/sub").entryList(QDir::Files).isEmpty()) << "nothing written";
    EXPECT_FALSE(QFileInfo::exists(folder() + "/out"));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// The chosen-images gallery's chooser, where it differs from JPG Maker's:
// its Make Dir answers Alt+M, the title box keeps Esc; and the tool tip of
// "Use to set Output directory" in both.
TEST_F(DialogKeysTest, TheChoosersCaptionsToolTipAndTheGallerysTitleBox)
{
    ASSERT_TRUE(logic->commands.run(MenuItem::JpgMaker));
    {
        // This window lives only inside the braces and is destroyed before the maker is closed.
        jpgmaker::JpgMakerWindow window(logic->jpgMaker, nullptr);
        image_list::ImageListChooserWidget *chooser = window.chooserWidget();
        EXPECT_NE(chooser->button("Ma&ke Dir"), nullptr) << "beside its own \"&Make\"";
        EXPECT_EQ(chooser->useForOutputBox()->toolTip(), "\"a.k.a.\" Mouse Right Click on Directory");
    }
    logic->jpgMaker.close();

    galleries::ChosenImagesGallery &gallery = logic->galleries.chosenImages;
    ASSERT_TRUE(logic->commands.run(MenuItem::HtmlChosenImagesGallery));
    auto *window = new galleries::ChosenImagesWindow(gallery, nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<galleries::ChosenImagesWindow> alive(window);
    window->show();
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
    image_list::ImageListChooserWidget *chooser = window->chooserWidget();
    // The gallery's chooser names its button "&Make Dir", so there Alt+M reaches it.
    EXPECT_EQ(chooser->button("Ma&ke Dir"), nullptr);
    QPushButton *makeDir = chooser->button("&Make Dir");
    ASSERT_NE(makeDir, nullptr);
    EXPECT_EQ(chooser->useForOutputBox()->toolTip(), "\"a.k.a.\" Mouse Right Click on Directory");

    // Alt+M asks for the folder to make.
    dialogs = fakes::FakeDialogs();
    // Alt+M is pressed from the title box, the same box whose Esc is checked below.
    window->titleBox()->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClick(window->titleBox(), Qt::Key_M, Qt::AltModifier);
    (void)QTest::qWaitFor([&] { return !dialogs.asked.isEmpty(); }, settleBound);
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].title, "Make Directory...");
    EXPECT_EQ(dialogs.asked[0].text, "Enter full Directory path.");

    // Esc in the title box leaves the window open; in the size box it closes.
    window->titleBox()->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    // Esc in the title box leaves the window open and the focus where it was.
    QTest::keyClick(window->titleBox(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(gallery.isOpen());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), window->titleBox());
    window->sizeBox()->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    // Esc in the size box closes the gallery. The deferred delete is flushed so the QPointer shows
    // the window is gone.
    QTest::keyClick(window->sizeBox(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gallery.isOpen());
    EXPECT_TRUE(alive.isNull());
}

} // namespace
