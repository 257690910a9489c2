#pragma once

#include "shortcut_buttons.h"
#include "view/picture_host.h"

#include <QObject>
#include <QString>
#include <array>

namespace lumivex::shortcut_bar {

/// Which buttons the bar shows, in its order.
using ShownButtons = std::array<bool, shortcutButtonCount>;

/// The name of the file in the program folder that keeps the shown buttons.
inline const QString buttonsFileName = QStringLiteral("scbar.ini");

/// The buttons a scbar.ini shows: one line per button, "1" shown, "0"
/// hidden, blanks around the number ignored. A file that is missing or has
/// fewer lines than buttons shows them all; a line that is not a number
/// leaves it and every later button shown.
ShownButtons readShownButtons(const QString &path);

/// The lines of scbar.ini for these buttons, CR LF after each.
QByteArray shownButtonsFileBytes(const ShownButtons &shown);

/// What the shortcut bar needs from the main window.
class ShortcutBarHost : public view::PictureHost {
public:
    /// Stacks the open bar's controls from the view top down.
    virtual void stackOpenBar() = 0;
    /// Runs the main window's resize handling again at its present size.
    virtual void rerunLayout() = 0;
    virtual void stopPointerTimer() = 0;
    /// Closes the full-screen view when it is open.
    virtual void closeFullScreen() = 0;
    /// Shows a menu at the pointer and returns when it has closed.
    virtual void showMenuAsPopup(menus::MenuItem menu) = 0;
    /// Opens the window that chooses the shown buttons, modal.
    virtual void openButtonChoice() = 0;
};

/// The shortcut bar: a row of buttons across the top of the image area that
/// run menu commands or drop down menus of the menu bar, the whole bar hidden
/// or shown by Options > "&Hide Shortcut Bar", its twin in the bar's own menu
/// and the menu bar's "»"/"«" entry, and the buttons it shows, kept in
/// scbar.ini. While it shows, the image area's view top is its height.
class ShortcutBar : public QObject {
    Q_OBJECT
public:
    explicit ShortcutBar(ShortcutBarHost &host, QObject *parent = nullptr);

    /// The bar's height, and the view top while it shows (twips).
    static constexpr double height = 330;

    /// The whole bar is hidden (the check mark of "&Hide Shortcut Bar").
    bool hidden() const;
    const ShownButtons &shownButtons() const { return m_shown; }
    bool buttonShown(int index) const { return m_shown.at(std::size_t(index)); }
    /// A button answers clicks while its menu item or menu is enabled.
    bool buttonEnabled(int index) const;

    /// Start-up: the hidden-bar setting, applied as a toggle would.
    void applyHiddenSetting(bool hidden);
    /// Start-up: the buttons scbar.ini in the program folder shows.
    void readShortcutBarFile();

    /// Hides a shown bar or shows a hidden one: the menu-bar entry's
    /// caption, the check mark, the view top, the open bar's stack and the
    /// layout follow.
    void toggle();

    /// A click on the button at `index`: runs its item's command, or asks
    /// for its menu to drop down under it (dropDownRequested). A disabled
    /// button or a separator does nothing.
    void click(int index);
    /// The right button pressed on the bar: its own menu at the pointer.
    void rightButtonDown();
    /// A double-click on the bar: the window that chooses the buttons.
    void doubleClick();
    /// The mouse moving over the bar keeps the pointer from hiding.
    void mouseMove();
    /// "&Customize Shorcut Bar...": leaves full screen, then opens the
    /// window that chooses the buttons.
    void customize();
    /// That window's Ok: scbar.ini is written first (a failed write is
    /// ignored), then the bar shows the chosen buttons.
    void chooseButtons(const ShownButtons &shown);

signals:
    /// The shown buttons changed.
    void buttonsChanged();
    /// The drop-down button at `index` opens `menu` under itself.
    void dropDownRequested(int index, lumivex::menus::MenuItem menu);

private:
    void showBar(bool show);

    ShortcutBarHost &m_host;
    ShownButtons m_shown;
};

} // namespace lumivex::shortcut_bar
