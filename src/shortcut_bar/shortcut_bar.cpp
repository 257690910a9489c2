/*
 * Keeps which shortcut-bar buttons show and turns the bar's mouse actions into calls on the host.
 * The shown set starts from each ButtonsFile's default. readShortcutBarFile overwrites it from the
 * program-folder files, and chooseButtons writes those files and then replaces it; both emit
 * buttonsChanged. Whether the whole bar is hidden lives only in the HideShortcutBar check mark, so
 * toggle and applyHiddenSetting both go through showBar. A command button runs through the host's
 * commands, while a drop-down button is only signalled for the widget to open.
 */
#include "shortcut_bar.h"

#include "platform/file_write.h"
#include "platform/numbers.h"
#include "platform/program_folder.h"

#include <QLocale>

#include <algorithm>

namespace lumivex::shortcut_bar {

using menus::MenuItem;

ShownButtons defaultShownButtons()
{
    ShownButtons shown{};
    // Each file fills its own run of indices: with the two files declared, indices 0 to 34 become
    // true and 35 to 36 become false.
    for (const ButtonsFile &file : buttonsFiles)
        std::fill_n(shown.begin() + file.firstButton, file.buttonCount, file.shownByDefault);
    return shown;
}

void readShownButtons(const QString &path, const ButtonsFile &file, ShownButtons &shown)
{
    const auto first = shown.begin() + file.firstButton;
    // Resetting the run first means a missing or short file leaves the defaults, and the break
    // below keeps the defaults from a bad line onward.
    std::fill_n(first, file.buttonCount, file.shownByDefault);
    QStringList lines = QString::fromUtf8(platform::readFileContents(path)).split(u'\n');
    // The line end of the last line starts no further one.
    if (lines.last().isEmpty())
        lines.removeLast();
    // A file with too few lines changes nothing; for example, 34 lines in scbar.ini keep all 35
    // buttons at their default.
    if (lines.size() < file.buttonCount)
        return;
    for (int line = 0; line < file.buttonCount; ++line) {
        // The C locale reads every file the same way whatever the user's number format is. Any
        // nonzero number, such as 2 or 0.5, counts as shown.
        const std::optional<double> value = platform::parseNumber(lines.at(line).trimmed(), QLocale::c());
        if (!value)
            break;
        first[line] = *value != 0;
    }
}

QByteArray shownButtonsFileBytes(const ButtonsFile &file, const ShownButtons &shown)
{
    QByteArray bytes;
    for (int line = 0; line < file.buttonCount; ++line)
        bytes += shown[std::size_t(file.firstButton + line)] ? "1\r\n" : "0\r\n";
    return bytes;
}

ShortcutBar::ShortcutBar(ShortcutBarHost &host, QObject *parent)
    : QObject(parent), m_host(host), m_shown(defaultShownButtons())
{
}

bool ShortcutBar::hidden() const
{
    return m_host.menus().checked(MenuItem::HideShortcutBar);
}

bool ShortcutBar::buttonEnabled(int index) const
{
    const ShortcutButton &button = shortcutButtons()[std::size_t(index)];
    // The short-circuit means a separator is never enabled and its target is never looked up in
    // the menus.
    return button.kind != ButtonKind::Separator && m_host.menus().enabled(button.target);
}

void ShortcutBar::applyHiddenSetting(bool hide)
{
    showBar(!hide);
}

void ShortcutBar::readShortcutBarFile()
{
    for (const ButtonsFile &file : buttonsFiles)
        readShownButtons(platform::programFile(file.name), file, m_shown);
    emit buttonsChanged();
}

void ShortcutBar::toggle()
{
    // A hidden bar asks for show=true, so each call flips the bar.
    showBar(hidden());
}

void ShortcutBar::showBar(bool show)
{
    // The mark first: the window draws the bar by it when the layout changes.
    menus::MenuState &menus = m_host.menus();
    menus.setChecked(MenuItem::HideShortcutBar, !show);
    menus.setCaption(MenuItem::ShortcutBarToggle, show ? QStringLiteral("\u00ab") : QStringLiteral("\u00bb"));
    // The view top becomes 330 twips while shown and 0 while hidden.
    m_host.view().T = show ? height : 0;
    m_host.stackOpenBar();
    m_host.rerunLayout();
}

void ShortcutBar::click(int index)
{
    // Out-of-range indices are rejected here, before shortcutButtons() is indexed or buttonEnabled
    // is asked.
    if (index < 0 || index >= shortcutButtonCount || !buttonEnabled(index))
        return;
    const ShortcutButton &button = shortcutButtons()[std::size_t(index)];
    if (button.kind == ButtonKind::Command)
        m_host.commands().run(button.target);
    else
        emit dropDownRequested(index, button.target);
}

void ShortcutBar::rightButtonDown()
{
    m_host.showMenuAsPopup(MenuItem::ShortcutBarPopup);
}

void ShortcutBar::doubleClick()
{
    customize();
}

void ShortcutBar::mouseMove()
{
    m_host.stopPointerTimer();
}

void ShortcutBar::customize()
{
    m_host.closeFullScreen();
    m_host.openButtonChoice();
}

void ShortcutBar::chooseButtons(const ShownButtons &shown)
{
    // The choice is kept before it is shown; a bar that cannot keep it still
    // shows it.
    for (const ButtonsFile &file : buttonsFiles)
        platform::replaceFileContents(platform::programFile(file.name), shownButtonsFileBytes(file, shown));
    m_shown = shown;
    emit buttonsChanged();
}

} // namespace lumivex::shortcut_bar
