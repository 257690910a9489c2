#pragma once

#include <QString>
#include <QStringList>

namespace lumivex::browse {

/// The path plus "/" unless it is the root "/" itself.
QString FolderPrefix(const QString &path);

/// True when `name` matches one of the ";"-separated wildcard patterns
/// ("*.jpg;*.gif", "dsc*", "*.*"), case-insensitively, against the whole name.
/// "*.*" matches every name, also one without a dot. An empty pattern matches
/// nothing.
bool matchesPattern(const QString &name, const QString &pattern);

/// Orders names case-insensitively, then by exact name.
void sortNames(QStringList &names);

/// The files (not folders) of `folder` that match `pattern`, hidden ones
/// included, sorted. `ok` is false when the folder cannot be read.
QStringList listFiles(const QString &folder, const QString &pattern, bool *ok = nullptr);

/// The sub-folders of `folder`, hidden ones included, sorted.
QStringList listSubfolders(const QString &folder, bool *ok = nullptr);

/// "/" followed by the mount roots of the real file systems, sorted.
QStringList driveRoots();

/// The mount root holding `path` ("/" when unknown).
QString driveOf(const QString &path);

/// The parent of a folder ("/" for "/"), without a trailing "/".
QString parentFolder(const QString &folder);

/// A folder path in the form the folder list holds: absolute, cleaned, no
/// trailing "/" except for the root.
QString normalFolder(const QString &folder);

} // namespace lumivex::browse
