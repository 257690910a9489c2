/*
 * Declares the bar's buttons once as constant data and hands them out in bar order through
 * shortcutButtons(). The command and dropDown helpers tie a menu item or menu to a tooltip, a
 * caption for the choice window and an icon number, and separator fills the gaps. An entry's
 * position is the index that clicks, buttonEnabled and the shown-button files use. The first 35
 * entries, separators included, are scbar.ini's lines, and the last two are scbar2.ini's lines.
 */
#include "shortcut_buttons.h"

#include "icons/icons.h"

#include <array>

namespace lumivex::shortcut_bar {

namespace {

using M = menus::MenuItem;
using icons::Icon;

constexpr ShortcutButton command(M item, const char *toolTip, const char *choiceCaption, Icon icon)
{
    // The Icon value is stored as its int, matching ShortcutButton::icon.
    return {ButtonKind::Command, item, toolTip, choiceCaption, int(icon)};
}

constexpr ShortcutButton dropDown(M menu, const char *toolTip, const char *choiceCaption, Icon icon)
{
    return {ButtonKind::DropDown, menu, toolTip, choiceCaption, int(icon)};
}

constexpr ShortcutButton separator()
{
    // Because the kind is Separator, buttonEnabled returns false without asking the menus about
    // the EntryCount target. Icon 0 means no picture.
    return {ButtonKind::Separator, M::EntryCount, "--- Separator ---", "--- Separator ---", 0};
}

// Order carries meaning: moving or inserting an entry shifts which saved line applies to it and to
// every button after it. That is why the two added buttons sit at the end, after the 35 that
// scbar.ini keeps.
constexpr std::array<ShortcutButton, shortcutButtonCount> buttons{{
    command(M::Open, "Open... (Ctrl+O)", "Open", Icon::Open),
    command(M::SaveAs, "Save as... (Ctrl+Ins)", "Save as...", Icon::SaveAs),
    separator(),
    command(M::JpgMaker, "JPG Maker...", "Jpg Maker", Icon::JpgMaker),
    command(M::Thumbs, "Thumbs...", "Thumbs", Icon::Thumbs),
    separator(),
    command(M::CopyToClipboard, "Copy (Ctrl+C)", "Copy", Icon::Copy),
    command(M::PasteFromClipboard, "Paste (Ctrl+V)", "Paste", Icon::Paste),
    command(M::ClearClipboard, "Clear Clipboard (Ctrl+E)", "Clear Clipboard", Icon::ClearClipboard),
    separator(),
    dropDown(M::JumpMenu, "(Jump to)", "(Jump to)", Icon::JumpMenu),
    command(M::Properties, "Properties (Ctrl+P)", "Properties", Icon::Properties),
    command(M::FileInfo, "File Info (Ctrl+F)", "File Info", Icon::FileInfo),
    command(M::SendPathToClipboard, "Send Path to Clipboard (Ctrl+I)", "Send Path to Clipboard",
            Icon::SendPathToClipboard),
    command(M::Rename, "Rename... (Ctrl+A)", "Rename", Icon::Rename),
    command(M::CopyTo, "Copy to... (Ctrl+Q)", "Copy to", Icon::CopyTo),
    dropDown(M::DeleteMenu, "(Delete)", "(Delete)", Icon::DeleteMenu),
    command(M::RunOpenFile, "Run/Open File (Ctrl+U)", "Run/Open File", Icon::RunOpenFile),
    command(M::CallEditingProgram, "Call Editing Program (Ctrl+L)", "Call Editing Program", Icon::EditingProgram),
    command(M::OpenFolderInFileManager, "Open Directory (Ctrl+D)", "Open Directory", Icon::OpenDirectory),
    command(M::Refresh, "Refresh (Ctrl+R)", "Refresh", Icon::Refresh),
    command(M::SeeAnimatedGif, "See Animated Gif (Ctrl+G)", "See Animated Gif", Icon::AnimatedGif),
    separator(),
    dropDown(M::EditingMenu, "(Editing)", "(Editing)", Icon::EditingMenu),
    dropDown(M::ActionsMenu, "(Actions)", "(Actions)", Icon::ActionsMenu),
    dropDown(M::BookmarksMenu, "(Bookmarks)", "(Bookmarks)", Icon::BookmarksMenu),
    separator(),
    command(M::PreviousImage, "Previous Image", "Previous Image", Icon::PreviousImage),
    command(M::NextImage, "Next Image", "Next Image", Icon::NextImage),
    separator(),
    command(M::ZoomIn, "Zoom In (F11)", "Zoom In", Icon::ZoomIn),
    command(M::ZoomOut, "Zoom Out (F12)", "Zoom Out", Icon::ZoomOut),
    dropDown(M::ZoomMenu, "(Zoom)", "(Zoom)", Icon::ZoomMenu),
    separator(),
    command(M::FullScreen, "Full Screen (Ctrl+X)", "Fullscreen", Icon::FullScreen),
    // Added to the bar later, hidden until chosen.
    command(M::EditRotateLeft, "Rotate Left (Ctrl+Shift+L)", "Rotate Left", Icon::RotateLeft),
    command(M::EditRotateRight, "Rotate Right (Ctrl+Shift+R)", "Rotate Right", Icon::RotateRight),
}};

} // namespace

std::span<const ShortcutButton> shortcutButtons()
{
    // The span views the namespace-scope constexpr array, so it stays valid for the program's
    // whole run.
    return buttons;
}

} // namespace lumivex::shortcut_bar
