/*
 * Keeps an edited copy of the action list's entries, plus the window caption, for the Actions
 * window. append, chainLast, remove and removeAll change only the copy, and only saveAs hands it
 * to ActionList::saveList, which makes it the list in use. The caption is read from the list at
 * construction and again after each successful save.
 */
#include "action_editor.h"

#include "platform/program_folder.h"

#include <QFileInfo>

namespace lumivex::actions {

namespace {

const QString windowTitle = QStringLiteral("Actions...");

} // namespace

ActionEditor::ActionEditor(ActionList &list, platform::Dialogs &dialogs)
    : m_list(list), m_dialogs(dialogs), m_entries(list.entries), m_caption(list.windowCaption())
{
}

void ActionEditor::append(const Action &action)
{
    m_entries.append(QString::fromUtf8(action.text));
}

void ActionEditor::chainLast()
{
    // An empty list, an empty last entry or an already chained one is left alone, so the chain
    // mark is never doubled.
    if (m_entries.isEmpty() || m_entries.last().isEmpty() || isChained(m_entries.last()))
        return;
    m_entries.last() += chainMark;
}

int ActionEditor::remove(int row)
{
    if (row < 0 || row >= m_entries.size())
        return row;
    m_entries.removeAt(row);
    // Removing row 0 returns -1, meaning no selection; a row out of range comes back unchanged.
    return row - 1;
}

void ActionEditor::removeAll()
{
    m_entries.clear();
}

void ActionEditor::saveAs()
{
    using platform::MessageAnswer;
    using platform::MessageButtons;
    using platform::MessageIcon;
    // Refuses a list in which every entry is chained; an empty list passes.
    if (everyEntryChained(m_entries)) {
        m_dialogs.messageBox(QStringLiteral("Infinite Loop detected, please remove ''&'' from one action in list."),
                             windowTitle, MessageIcon::Critical, MessageButtons::Ok);
        return;
    }
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Save Action List...");
    request.filter = QStringLiteral("Action List file (*.fal)|*.fal");
    request.defaultExt = QStringLiteral("fal");
    request.initDir = platform::programFolder();
    QString path;
    // No asks for another name, Yes keeps this one, and Cancel or closing the box gives up without
    // saving; a cancelled or empty file choice also ends here.
    for (;;) {
        const std::optional<QString> chosen = m_dialogs.saveFile(request);
        if (!chosen || chosen->isEmpty())
            return;
        path = *chosen;
        if (!QFileInfo::exists(path))
            break;
        const MessageAnswer answer =
            m_dialogs.messageBox(path + QStringLiteral(" already exists.\r\n\r\nReplace it?"), windowTitle,
                                 MessageIcon::Exclamation, MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::Yes)
            break;
        if (answer != MessageAnswer::No)
            return;
    }
    const platform::FileWriteResult written = m_list.saveList(path, m_entries);
    if (!written) {
        // The list in use and actions.ini stay as they were.
        m_dialogs.messageBox(QStringLiteral("The action list could not be saved as ") + path +
                                 QStringLiteral(".\r\n\r\n") + written.error,
                             windowTitle, MessageIcon::Critical, MessageButtons::Ok);
        return;
    }
    // Only a successful save moves the caption to the new list file.
    m_caption = m_list.windowCaption();
}

} // namespace lumivex::actions
