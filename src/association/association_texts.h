/*
 * Gathers as constants the visible texts of the file association dialog: its title, explanation,
 * option and button labels and the messages Ok shows.
 */
#pragma once

#include <QString>

namespace lumivex::association {

/// The texts of the file association dialog and of its messages.
namespace texts {

inline const QString dialogTitle = QStringLiteral("File Association...");
inline const QString explanation = QStringLiteral(
    "The files will be associated to Lumivex only with ''Open'' function. Note that the icons may remain the "
    "icons of your anterior associated program, a Restart may be needed to set them as Lumivex icons.");
inline const QString editOption = QStringLiteral(
    "&Lumivex can also include on your Mouse Right Click Explorer menu an option ''Edit'' associated to your "
    "selected ''Editing Program''");
// The ampersand marks the letter of the keyboard shortcut in Qt labels.
inline const QString selectAll = QStringLiteral("&Select All");
inline const QString ok = QStringLiteral("&Ok");
inline const QString cancel = QStringLiteral("&Cancel");

inline const QString noTypesSelected = QStringLiteral("No file types selected");
// Messages break lines with CR LF pairs; the blank line between parts comes from two of them.
inline const QString confirmation =
    QStringLiteral("The changes made cannot be undone within Lumivex!\r\n\r\nDo you wish to continue?");
inline const QString completed =
    QStringLiteral("File Association completed sucessfully!\r\n\r\nYou may need to Restart your computer.");

/// The message for a file the association could not write.
inline QString writeFailed(const QString &file)
{
    // The failed file's full path leads the message, with the two-line note after it.
    return file + QStringLiteral(" could not be written.\r\n\r\nThe file association is not complete.");
}

} // namespace texts

} // namespace lumivex::association
