#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lumivex::association {

/// The file names of the two desktop entries the program writes.
inline const QString viewerEntryName = QStringLiteral("lumivex.desktop");
inline const QString editEntryName = QStringLiteral("lumivex-edit.desktop");

/// The group of every desktop entry's main keys.
inline const QString desktopEntryGroup = QStringLiteral("Desktop Entry");

/// `argument` as one argument of an Exec key, by the Desktop Entry rules:
/// quoted when it holds a reserved character (then '"', '`', '$' and '\'
/// are escaped with a backslash), "%" doubled, and then the escapes every
/// string value has (a backslash doubled, line breaks and tabs as \n, \r, \t).
QString execArgument(const QString &argument);

/// The Exec value that starts `program` on the one file it is given.
QString execLineForFile(const QString &program);

/// The viewer's desktop entry: started by `execLine`, offered for
/// `mimeTypes`, and, when `editExecLine` is not empty, with an action "Edit"
/// that runs it.
QByteArray viewerDesktopEntry(const QString &execLine, const QStringList &mimeTypes, const QString &editExecLine);

/// The hidden entry that lists the Edit verb among a file's programs.
QByteArray editDesktopEntry(const QString &execLine, const QStringList &mimeTypes);

} // namespace lumivex::association
