#include "main_window.h"

#include "association/qt/association_window.h"
#include "galleries/qt/chosen_images_window.h"
#include "jpgmaker/qt/jpg_maker_window.h"
#include "progress/qt/progress_window.h"
#include "actions/actions_window.h"
#include "appearance/list_colours_widgets.h"
#include "bookmarks/bookmarks_window.h"
#include "details/picture_details_window.h"
#include "browser/browser_windows.h"
#include "floating_image_window.h"
#include "full_screen_window.h"
#include "help_windows.h"
#include "jumps/jump_windows.h"
#include "open_file/open_dialog_window.h"
#include "thumbs/thumbnails_window.h"
#include "platform/qt/qt_program_runner.h"
#include "shortcut_bar/qt/button_choice_window.h"
#include "platform/qt/small_windows.h"
#include "preview/hover_preview_window.h"

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>

namespace lumivex::app {

// The windows the main window opens for the logic: the secondary windows,
// the chooser's hover preview and the full-screen window.

void MainWindow::showChooserPreview(const QString &path)
{
    if (path.isEmpty()) {
        if (m_chooserPreview)
            m_chooserPreview->hide();
        return;
    }
    QWidget *owner = QApplication::activeWindow();
    if (!owner)
        return;
    if (!m_chooserPreview || m_chooserPreview->parentWidget() != owner) {
        delete m_chooserPreview;
        m_chooserPreview = new preview::HoverPreviewWindow(owner, m_logic.services.codec);
    }
    m_chooserPreview->setBackgroundColour(m_logic.appearance.backgroundColour());
    m_chooserPreview->showFile(path);
}

void MainWindow::prepareWindow(SecondaryWindow id, QWidget &window)
{
    window.setWindowIcon(windowIcon());
    if (std::ranges::find(windowsTakingListColours, id) != std::end(windowsTakingListColours))
        appearance::shareListColours(&window, m_logic.appearance);
}

void MainWindow::showWindow(SecondaryWindow id)
{
    QPointer<QWidget> &window = m_windows[id];
    if (!window) {
        switch (id) {
        case SecondaryWindow::Help: window = new HelpWindow(this); break;
        case SecondaryWindow::About: window = new AboutWindow(this); break;
        case SecondaryWindow::FloatingImage:
            window = new FloatingImageWindow(m_logic, m_fileList, screen());
            break;
        case SecondaryWindow::JumpToName: window = new jumps::JumpToNameWindow(m_logic.jumps, this); break;
        case SecondaryWindow::JumpToFolder: window = new jumps::JumpToFolderWindow(m_logic.jumps, this); break;
        case SecondaryWindow::OpenDialog:
            window = new open_file::OpenDialogWindow(m_logic.fileOpening, m_logic.services.codec,
                                                     m_logic.appearance.backgroundColour(), this);
            break;
        case SecondaryWindow::FileAssociation: window = makeAssociationWindow(); break;
        case SecondaryWindow::CustomizeShortcutBar: window = makeButtonChoiceWindow(); break;
        case SecondaryWindow::Actions:
            window = new actions::ActionsWindow(m_logic.actionList, m_logic.services.dialogs, this);
            break;
        case SecondaryWindow::Bookmarks: window = new bookmarks::BookmarksWindow(m_logic.bookmarks, this); break;
        case SecondaryWindow::PictureDetails:
            window = new details::PictureDetailsWindow(m_logic.pictureDetails, this);
            break;
        case SecondaryWindow::Thumbnails: window = new thumbs::ThumbnailsWindow(m_logic.thumbnails, this); break;
        case SecondaryWindow::JpgMaker: window = new jpgmaker::JpgMakerWindow(m_logic.jpgMaker, this); break;
        case SecondaryWindow::ChosenImagesGallery:
            window = new galleries::ChosenImagesWindow(m_logic.galleries.chosenImages, this);
            break;
        // A window of its own: it stays while the other windows are minimised.
        case SecondaryWindow::Progress: window = new progress::ProgressWindow(m_logic.progress); break;
        case SecondaryWindow::GifViewer: window = new browser::GifViewerWindow(m_logic.gifViewer, this); break;
        case SecondaryWindow::MiniBrowser:
            // A window of its own, not the main window's: it stays open
            // when the main window closes.
            window = new browser::MiniBrowserWindow(m_logic.miniBrowser);
            // A gallery leaves the main window minimised behind its page;
            // the page's window closed, the main window comes back.
            connect(window, &QObject::destroyed, this, [this] {
                if (isMinimized())
                    setWindowState(windowState() & ~Qt::WindowMinimized);
            });
            break;
        default: return; // the window of a feature that is not built yet
        }
        window->setAttribute(Qt::WA_DeleteOnClose);
        // The floating picture and the progress window: kept on top of the
        // main window, whose children they are not.
        if (!window->parentWidget() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            platform::keepAbove(window, this);
        prepareWindow(id, *window);
    }
    window->show();
    platform::bringOntoScreen(window);
    window->raise();
    // The animated-GIF viewer leaves the keys with the file list.
    if (!window->testAttribute(Qt::WA_ShowWithoutActivating))
        window->activateWindow();
}

namespace {

// The logic behind a dialog's window, made before the window that works it
// and gone after it.
struct AssociationParts {
    AssociationParts(platform::Dialogs &dialogs, const QString &editingProgram)
        : choice(dialogs, writer, association::userDesktopRequest(QCoreApplication::applicationFilePath()),
                 editingProgram)
    {
    }
    platform::QtProgramRunner runner;
    association::AssociationWriter writer{runner};
    association::AssociationChoice choice;
};

struct AssociationDialog final : AssociationParts, association::AssociationWindow {
    AssociationDialog(platform::Dialogs &dialogs, const QString &editingProgram, QWidget *owner)
        : AssociationParts(dialogs, editingProgram), association::AssociationWindow(choice, owner)
    {
    }
};

struct ButtonChoiceParts {
    explicit ButtonChoiceParts(shortcut_bar::ShortcutBar &bar) : choice(bar) {}
    shortcut_bar::ButtonChoice choice;
};

struct ButtonChoiceDialog final : ButtonChoiceParts, shortcut_bar::ButtonChoiceWindow {
    ButtonChoiceDialog(shortcut_bar::ShortcutBar &bar, QWidget *owner)
        : ButtonChoiceParts(bar), shortcut_bar::ButtonChoiceWindow(choice, owner)
    {
    }
};

} // namespace

// Each opening starts anew: a dialog that has finished is gone.
QWidget *MainWindow::makeAssociationWindow()
{
    auto *dialog = new AssociationDialog(m_logic.services.dialogs, m_logic.editingProgram.program, this);
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    return dialog;
}

QWidget *MainWindow::makeButtonChoiceWindow()
{
    auto *dialog = new ButtonChoiceDialog(m_logic.shortcutBar, this);
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    return dialog;
}

void MainWindow::closeWindow(SecondaryWindow id)
{
    if (QPointer<QWidget> window = m_windows.take(id))
        window->close();
}

void MainWindow::syncFullScreen()
{
    if (m_logic.view.fullScreenOpen && !m_fullScreenWindow) {
        // Known before it is shown: its first resize and paint read it.
        m_fullScreenWindow = new FullScreenWindow(m_logic, m_fileList, screen());
        platform::keepAbove(m_fullScreenWindow, this);
        m_fullScreenWindow->sync();
    } else if (!m_logic.view.fullScreenOpen && m_fullScreenWindow) {
        // It may be the window whose event closes it: removed afterwards.
        m_fullScreenWindow->hide();
        m_fullScreenWindow->deleteLater();
        m_fullScreenWindow = nullptr;
    } else if (m_fullScreenWindow) {
        m_fullScreenWindow->sync();
    }
}

} // namespace lumivex::app
