#pragma once

// Readable failure messages for Qt's text types: GoogleTest finds these
// through the argument's namespace, so they stand in the global one. Line
// ends show as \r and \n, which the program's files and prompts are full of.
#include <QByteArray>
#include <QString>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << QString(text).replace("\r", "\\r").replace("\n", "\\n").toStdString() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << '"' << QString::fromUtf8(bytes).replace("\r", "\\r").replace("\n", "\\n").toStdString() << '"';
}
