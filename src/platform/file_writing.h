#pragma once

#include <QByteArray>
#include <QString>

namespace lumivex::platform {

/// Makes the file at `path` hold exactly `bytes`, creating its folder when
/// needed. The old file is replaced only by a complete new one (a temporary
/// file renamed over it), and a file that already holds these bytes is left
/// untouched. False when the folder or the file cannot be written.
bool replaceFileContents(const QString &path, const QByteArray &bytes);

/// The whole file, or nothing when it cannot be read.
QByteArray readFileContents(const QString &path);

} // namespace lumivex::platform
