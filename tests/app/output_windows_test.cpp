// The windows of Save as and JPG Maker over the main window's logic: what
// each shows, and the keys, typing, boxes and buttons a user works them with.
#include "edit/qt/edit_dialog_window.h"
#include "image_list/qt/image_list_chooser_widget.h"
#include "jpgmaker/qt/jpg_maker_window.h"
#include "main_window_fixture.h"
#include "save/qt/save_as_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace lumivex;
using menus::MenuItem;
using platform::MessageAnswer;

namespace {

// Returns the text of each row from top to bottom. It is used for both the folder's file list and
// the list of chosen files.
QStringList textsOf(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Works through real Qt windows built over the dialog objects, so the tests check captions, sizes,
// focus and key handling.
class OutputWindowsTest : public lumivex::testing::MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        logic->startUp(QString());
        // Three equal 64 x 48 bitmaps plus a subfolder. The JPG Maker test expects the file list
        // to show only the three bitmaps, not "sub".
        writePicture(QStringLiteral("a.bmp"), {64, 48});
        writePicture(QStringLiteral("b.bmp"), {64, 48});
        writePicture(QStringLiteral("c.bmp"), {64, 48});
        ASSERT_TRUE(QDir(pictures.path()).mkdir(QStringLiteral("sub")));
        ASSERT_TRUE(logic->openBar.openFolder(folder()));
        logic->openBar.favoriteDirectory = folder() + '/';
        // Every test starts on entry 0 with a loaded picture.
        logic->selectFile(0);
    }

    // Runs Save as with its window on show for `use`.
    void withSaveAsWindow(const std::function<void(save::SaveAsWindow &, save::SaveAsDialog &)> &use)
    {
        bool shown = false;
        // The hook builds the window on the stack, so it is destroyed when the hook returns. `use`
        // must do all its work inside the hook.
        logic->saveAs.showDialog = [&](save::SaveAsDialog &dialog) {
            save::SaveAsWindow window(dialog, nullptr);
            window.show();
            // The window is activated and pending events are processed so focus and the initial
            // selection settle before `use` checks them.
            QApplication::setActiveWindow(&window);
            QCoreApplication::processEvents();
            // Set before `use` runs, so a `use` that fails an assertion still shows the hook was
            // reached.
            shown = true;
            use(window, dialog);
        };
        // ASSERT ends this helper at once if the command is not handled, and `shown` then goes
        // unchecked.
        ASSERT_TRUE(logic->commands.run(MenuItem::SaveAs));
        EXPECT_TRUE(shown);
    }

    // Runs the edit `command` with its dialog's window on show for `use`.
    void withEditWindow(MenuItem command, const std::function<void(edit::EditDialogWindow &)> &use)
    {
        bool shown = false;
        // Same pattern as withSaveAsWindow, over the edit-mode dialog. `use` runs while the edit
        // window is on show.
        logic->editMode.showDialog = [&](edit::EditDialog &dialog) {
            edit::EditDialogWindow window(dialog, nullptr);
            window.show();
            QApplication::setActiveWindow(&window);
            QCoreApplication::processEvents();
            shown = true;
            use(window);
        };
        ASSERT_TRUE(logic->commands.run(command));
        EXPECT_TRUE(shown);
    }

    QStringList texts() const
    {
        QStringList asked;
        for (const fakes::Question &question : dialogs.asked)
            asked << question.text;
        return asked;
    }

    // Returns the first child of type Widget whose text matches exactly, '&' mnemonics included,
    // or nullptr if none matches. Callers must therefore spell captions such as "&Save".
    template <typename Widget> static Widget *withText(QWidget &window, const QString &text)
    {
        for (Widget *widget : window.findChildren<Widget *>())
            if (widget->text() == text)
                return widget;
        return nullptr;
    }
};

TEST_F(OutputWindowsTest, SaveAsShowsItsControlsAndWalksItsCaption)
{
    withSaveAsWindow([&](save::SaveAsWindow &window, save::SaveAsDialog &dialog) {
        EXPECT_EQ(window.windowTitle(), "Save as...");
        // The window has this fixed size in pixels.
        EXPECT_EQ(window.size(), QSize(240, 136));
        QLineEdit *path = window.findChildren<QLineEdit *>().value(0);
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->text(), folder() + "/Image01.jpg");
        // Only the base name is selected. Typing replaces "Image01" and keeps the folder and the
        // extension.
        EXPECT_EQ(path->selectedText(), "Image01");
        EXPECT_TRUE(path->hasFocus());
        QPushButton *choose = withText<QPushButton>(window, "&...");
        ASSERT_NE(choose, nullptr);
        EXPECT_EQ(choose->toolTip(), "Choose Path");
        // One tick of the button's timer moves the '&' one character along: "&..." becomes ".&..".
        dialog.chooseButton().timer().onTimeout();
        EXPECT_EQ(choose->text(), ".&..");
        EXPECT_NE(withText<QCheckBox>(window, "S&ave to same file name"), nullptr);
        EXPECT_NE(withText<QPushButton>(window, "&Save"), nullptr);
        EXPECT_NE(withText<QLabel>(window, "Compression: "), nullptr);
        // Matched against the text creditLine() returns, so the label's wording is not repeated
        // here.
        QLabel *credit = withText<QLabel>(window, save::creditLine());
        ASSERT_NE(credit, nullptr);
        EXPECT_TRUE(credit->font().bold());
    });
}

TEST_F(OutputWindowsTest, SaveAsBoxesSliderAndKeys)
{
    // The Ok answers the report of the save triggered by Enter further down.
    dialogs.answerMessage(MessageAnswer::Ok);
    withSaveAsWindow([&](save::SaveAsWindow &window, save::SaveAsDialog &dialog) {
        QLineEdit *path = window.findChildren<QLineEdit *>().value(0);
        // The second line edit is taken to be the compression box. This relies on the order
        // findChildren returns.
        QLineEdit *compression = window.findChildren<QLineEdit *>().value(1);
        QSlider *slider = window.findChild<QSlider *>();
        QCheckBox *bmp = withText<QCheckBox>(window, "Save as &BMP");
        ASSERT_TRUE(path && compression && slider && bmp);

        compression->setFocus();
        EXPECT_EQ(compression->selectedText(), "0") << "the box is selected whole on focus";
        // Typing "-20" leaves "20": the minus sign is refused, and the slider follows the box to
        // 20.
        QTest::keyClicks(compression, "-20");
        EXPECT_EQ(compression->text(), "20");
        EXPECT_EQ(slider->value(), 20);
        // The link works both ways: moving the slider to 45 rewrites the box.
        slider->setValue(45);
        EXPECT_EQ(compression->text(), "45");

        // Ticking BMP switches the path's extension and disables both compression controls. The
        // second click unticks it, so the Enter below saves a JPG.
        bmp->click();
        EXPECT_EQ(path->text(), folder() + "/Image01.bmp");
        EXPECT_FALSE(slider->isEnabled());
        EXPECT_FALSE(compression->isEnabled());
        bmp->click();

        path->setFocus();
        path->selectAll();
        // The select-all first makes the typed path replace the whole box.
        QTest::keyClicks(path, folder() + "/typed.jpg");
        QTest::keyClick(path, Qt::Key_Return);
        EXPECT_FALSE(dialog.isOpen()) << "Enter in the path box saves, and the save closes";
    });
    // The JPG written from the typed path has the picture's full 64 x 48.
    EXPECT_EQ(QImage(folder() + "/typed.jpg").size(), QSize(64, 48));

    withSaveAsWindow([&](save::SaveAsWindow &window, save::SaveAsDialog &dialog) {
        // Esc reaches the dialog even with focus on the slider, and it closes without a save. No
        // answer is queued, so no message is expected.
        QTest::keyClick(window.findChild<QSlider *>(), Qt::Key_Escape);
        EXPECT_FALSE(dialog.isOpen()) << "Esc closes";
    });
}

// An icon or a metafile as loaded cannot be encoded, but once edited it is a
// picture of the program's own: Save as takes it, whatever the title has
// said since the edit (a later dialog cancelled, the pointer during a manual
// selection, each of which writes a title the quit prompt counts as saved).
TEST_F(OutputWindowsTest, AnEditedIconOrMetafileIsSavedWhateverTheTitleSaysSince)
{
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(QColor(10, 200, 30));
    ASSERT_TRUE(icon.save(pictures.filePath("i.ico"), "ICO"));
    // A metafile from the test data joins the icon. The file list is then read again so both get
    // entries.
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMIVEX_TEST_DATA "/halves.wmf"), pictures.filePath("m.wmf")));
    logic->openBar.refresh();

    // An ASSERT inside this lambda only leaves the lambda. The failure is still recorded for the
    // test.
    const auto clickButton = [](QWidget &window, const QString &caption) {
        QPushButton *button = withText<QPushButton>(window, caption);
        ASSERT_NE(button, nullptr) << caption.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    };
    // Enter in the edit window's first line edit applies the inversion, which the title check in
    // the loop confirms.
    const auto invert = [&] {
        withEditWindow(MenuItem::EditInvertColours, [](edit::EditDialogWindow &window) {
            QTest::keyClick(window.findChildren<QLineEdit *>().value(0), Qt::Key_Return);
        });
    };
    struct Case {
        const char *name;
        const char *file;
        bool edited;
        // Run after the optional inversion. Each variant leaves a title that imageUnsaved()
        // reports as saved.
        std::function<void()> afterwards; // what rewrites the title
        const char *report;               // the start of the one message
    };
    // The two as-loaded cases must be refused with no file written. The four edited cases must
    // produce a JPG.
    const Case cases[] = {
        {"IconAsLoaded", "i.ico", false, [] {}, "Cannot create JPG from this image."},
        {"MetafileAsLoaded", "m.wmf", false, [] {}, "Cannot create JPG from this image."},
        {"IconEditedThenACropCancelled", "i.ico", true,
         [&] { withEditWindow(MenuItem::EditCrop, [&](edit::EditDialogWindow &w) { clickButton(w, "C&ancel"); }); },
         "JPG Image "},
        {"MetafileEditedThenAFlipCancelled", "m.wmf", true,
         [&] { withEditWindow(MenuItem::EditFlip, [&](edit::EditDialogWindow &w) { clickButton(w, "&Cancel"); }); },
         "JPG Image "},
        {"IconEditedThenThePointerDuringASelection", "i.ico", true,
         [&] {
             withEditWindow(MenuItem::EditCrop, [&](edit::EditDialogWindow &w) { clickButton(w, "&Manual..."); });
             // With no button held, this pointer move over the picture rewrites the title while
             // the manual selection is pending.
             logic->movement.imageMouseMove(Qt::NoButton, Qt::NoModifier, 4 * 15, 3 * 15);
         },
         "JPG Image "},
        {"MetafileEditedThenThePointerDuringASelection", "m.wmf", true,
         [&] {
             withEditWindow(MenuItem::EditInvertColours,
                            [&](edit::EditDialogWindow &w) { clickButton(w, "&Manual..."); });
             // The metafile variant moves with the left button held during the selection.
             logic->movement.imageMouseMove(Qt::LeftButton, Qt::NoModifier, 4 * 15, 3 * 15);
         },
         "JPG Image "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Esc in the main window leaves a selection still pending.
        logic->navigator.fileListKeyDown(Qt::Key_Escape, Qt::NoModifier);
        // Looked up by name on every round, because the list's order is not fixed by the case
        // table.
        const int index = int(logic->fileList.entries().indexOf(QString::fromLatin1(c.file)));
        ASSERT_GE(index, 0) << logic->fileList.entries().join(' ').toStdString();
        logic->selectFile(index);
        ASSERT_FALSE(logic->view.image.picture.isNull()) << logic->title.toStdString();
        // The size is taken before any edit. An edited save is expected to keep it.
        const QSize own = logic->view.image.ownPixelSize();
        if (c.edited) {
            invert();
            ASSERT_EQ(logic->title, normalTitle(index) + QStringLiteral(" \u00b7 Colors Inverted"));
        }
        c.afterwards();
        // The title says saved in every case, so the outcome below depends on the picture's state
        // alone, not on the title.
        EXPECT_FALSE(logic->quit.imageUnsaved()) << "the title counts as saved";

        // Fresh fake dialogs each round, so texts() holds only this round's messages. One Ok is
        // queued for the single report or refusal.
        dialogs = fakes::FakeDialogs();
        dialogs.answerMessage(MessageAnswer::Ok);
        // Each case writes to its own file named after it, so an earlier round's file cannot
        // satisfy the check.
        const QString target = folder() + "/" + c.name + ".jpg";
        withSaveAsWindow([&](save::SaveAsWindow &window, save::SaveAsDialog &) {
            QLineEdit *path = window.findChildren<QLineEdit *>().value(0);
            path->selectAll();
            QTest::keyClicks(path, target);
            QTest::keyClick(path, Qt::Key_Return);
        });
        ASSERT_EQ(texts().size(), 1);
        EXPECT_TRUE(texts()[0].startsWith(QString::fromLatin1(c.report))) << texts()[0].toStdString();
        // Exists exactly when the picture was edited. A refused save writes nothing.
        EXPECT_EQ(QFile::exists(target), c.edited) << "written only when edited";
        if (c.edited) {
            EXPECT_EQ(QImage(target).size(), own);
        }
    }
}

TEST_F(OutputWindowsTest, JpgMakerShowsTheChooserAndWorksIt)
{
    jpgmaker::JpgMaker &maker = logic->jpgMaker;
    // The maker's logic is opened by the command. The window is then built over it by hand.
    ASSERT_TRUE(logic->commands.run(MenuItem::JpgMaker));
    auto *window = new jpgmaker::JpgMakerWindow(maker, nullptr);
    // Heap-allocated with delete-on-close. The QPointer lets the test see when Qt deletes it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<jpgmaker::JpgMakerWindow> alive(window);
    window->show();
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();

    EXPECT_EQ(window->windowTitle(), "JPG Maker...");
    EXPECT_EQ(window->size(), QSize(514, 384));
    image_list::ImageListChooserWidget *chooser = window->chooserWidget();
    EXPECT_EQ(chooser->countLabel()->text(), "Images in List: 0");
    // The output box starts at the open folder with a trailing slash, and its tooltip repeats the
    // same text.
    EXPECT_EQ(window->outputBox()->text(), folder() + '/');
    EXPECT_EQ(window->outputBox()->toolTip(), folder() + '/');
    EXPECT_EQ(window->compressionLabel()->text(), "Compression: 0%");
    EXPECT_EQ(textsOf(chooser->fileList()), (QStringList{"a.bmp", "b.bmp", "c.bmp"}));

    // Two files selected and added, in list order.
    chooser->fileList()->item(2)->setSelected(true);
    chooser->fileList()->item(0)->setSelected(true);
    chooser->button("&Add to List")->click();
    EXPECT_EQ(textsOf(chooser->chosenList()), (QStringList{folder() + "/a.bmp", folder() + "/c.bmp"}));
    EXPECT_EQ(chooser->countLabel()->text(), "Images in List: 2");
    EXPECT_TRUE(chooser->button("&Add to List")->hasFocus());

    // Enter on the slider adds the selection again; the slider sets the caption.
    window->slider()->setFocus();
    // Enter on the slider adds the same two files again. Duplicates are kept, so the count goes
    // from 2 to 4.
    QTest::keyClick(window->slider(), Qt::Key_Return);
    EXPECT_EQ(chooser->countLabel()->text(), "Images in List: 4");
    window->slider()->setValue(40);
    EXPECT_EQ(window->compressionLabel()->text(), "Compression: 40%");

    // Backspace in the chosen list goes to the parent folder.
    chooser->chosenList()->setFocus();
    // Backspace with the chosen list focused moves the chooser's folder list to the parent folder.
    QTest::keyClick(chooser->chosenList(), Qt::Key_Backspace);
    EXPECT_EQ(maker.chooser.folderList.path(), browse::parentFolder(folder()));
    // Ticking "Use to set Output directory" hands the open folder over.
    chooser->useForOutputBox()->click();
    EXPECT_EQ(window->outputBox()->text(), browse::parentFolder(folder()) + '/');

    // Esc in the output box closes the window and forgets the list.
    window->outputBox()->setFocus();
    QTest::keyClick(window->outputBox(), Qt::Key_Escape);
    // Delete-on-close posts a deferred delete. Flushing it here is what lets `alive` become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_FALSE(maker.isOpen());
    // Closing also empties the maker's chosen list.
    EXPECT_TRUE(maker.chooser.chosen().isEmpty());
}

} // namespace
