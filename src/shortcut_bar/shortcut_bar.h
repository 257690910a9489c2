#pragma once

#include "shortcut_buttons.h"
#include "view/picture_host.h"

#include <QObject>
#include <QString>
#include <array>

namespace lumivex::shortcut_bar {

/// Which buttons the bar shows, in its order.
using ShownButtons = std::array<bool, shortcutButtonCount>;

/// A file of the program folder that keeps which of a run of the bar's
/// buttons are shown.
struct ButtonsFile {
    QString name;
    int firstButton;
    int buttonCount;
    /// What a button is when the file does not say.
    bool shownByDefault;
};

/// scbar.ini keeps the first 35 buttons, shown unless it hides them; the
/// buttons added after them keep their own file, in the same line format,
/// hidden unless it shows them.
inline const ButtonsFile buttonsFile{QStringLiteral("scbar.ini"), 0, firstFileButtonCount, true};
inline const ButtonsFile addedButtonsFile{QStringLiteral("scbar2.ini"), firstFileButtonCount, addedButtonCount,
                                          false};
inline const std::array<ButtonsFile, 2> buttonsFiles{buttonsFile, addedButtonsFile};

/// Reads the buttons `file` keeps from the file at `path` into `shown`: one
/// line per button, a number, 0 hidden and any other shown, blanks around
/// it ignored. A file that is missing or has fewer lines than its buttons
/// leaves them all as the file's default; a line that is not a number
/// leaves it and every later button of the file so. Lines after the last
/// button are ignored.
void readShownButtons(const QString &path, const ButtonsFile &file, ShownButtons &shown);

/// The lines of `file` for these buttons, CR LF after each.
QByteArray shownButtonsFileBytes(const ButtonsFile &file, const ShownButtons &shown);

/// Every button as it is when no file says otherwise.
ShownButtons defaultShownButtons();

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
/// scbar.ini and, for the buttons added after its 35, in scbar2.ini. While it shows, the image area's view top is its height.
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
    /// Start-up: the buttons scbar.ini and scbar2.ini in the program
    /// folder show.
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
    /// That window's Ok: scbar.ini and scbar2.ini are written first (a
    /// failed write is ignored), then the bar shows the chosen buttons.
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
