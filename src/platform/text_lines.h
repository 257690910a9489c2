#pragma once

#include "file_write.h"

#include <QString>
#include <QStringList>

namespace lumivex::platform {

/// The small text files of the program folder and the lists the user keeps:
/// one value per line, UTF-8, CR LF line ends when written, LF or CR LF
/// accepted when read.

/// The lines of the file, without their line ends; a line end at the very
/// end starts no further line. An empty list when the file is missing or
/// cannot be read.
QStringList readTextLines(const QString &path);

/// Writes every line followed by CR LF, whole or not at all
/// (writeFileAtomically); the file's folder is created when missing. A line
/// holding a line break of its own (a folder named so) is written empty: it
/// cannot be one line, and split it would move every later value to the
/// wrong line.
FileWriteResult writeTextLines(const QString &path, const QStringList &lines,
                               WriteTarget target = WriteTarget::ProgramFile);

} // namespace lumivex::platform
