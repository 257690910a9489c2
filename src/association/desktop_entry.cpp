/*
 * Builds the bytes of the program's two desktop entries. execArgument turns one program argument
 * into Exec syntax in two layers. First come the Exec quoting and the doubling of '%', and then
 * the general string escapes, because a reader undoes them in the opposite order.
 * viewerDesktopEntry and editDesktopEntry put fixed key lines around a caller's Exec value and
 * MIME list. entryText joins those lines into UTF-8 text.
 */
#include "desktop_entry.h"

#include "key_file.h"

#include <algorithm>

namespace lumivex::association {

namespace {

// The characters the Desktop Entry rules reserve: an argument holding one
// of them must be quoted.
const QString reservedCharacters = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");

// The escapes of a string value, undone before the Exec rules are read.
QString escapedStringValue(const QString &text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else
            escaped += c;
    }
    return escaped;
}

QByteArray entryText(const QStringList &lines)
{
    // Every line ends with a line feed, the last one included. An empty string in the list becomes
    // the blank line between two groups.
    return (lines.join(u'\n') + u'\n').toUtf8();
}

} // namespace

QString execArgument(const QString &argument)
{
    // An empty argument is quoted as well, so it is written as "" and still counts as one
    // argument.
    const bool quoted = argument.isEmpty()
                        || std::any_of(argument.begin(), argument.end(),
                                       [](QChar c) { return reservedCharacters.contains(c); });
    QString word;
    for (const QChar c : argument) {
        // Example: a\b holds a reserved backslash, so it becomes "a\\b" here and "a\\\\b" after
        // the string escapes below. 50% holds no reserved character, so it stays unquoted and
        // becomes 50%%.
        if (quoted && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            word += u'\\';
        word += c == u'%' ? QStringLiteral("%%") : QString(c);
    }
    if (quoted)
        word = u'"' + word + u'"';
    return escapedStringValue(word);
}

QString execLineForFile(const QString &program)
{
    // %f is the field code for one file path. The program itself still goes through execArgument,
    // so a path with spaces comes out quoted.
    return execArgument(program) + QStringLiteral(" %f");
}

QByteArray viewerDesktopEntry(const QString &execLine, const QStringList &mimeTypes, const QString &editExecLine)
{
    QStringList lines{
        u'[' + desktopEntryGroup + u']',
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=Lumivex"),
        QStringLiteral("GenericName=Image Viewer"),
        QStringLiteral("Comment=Browse the pictures of a folder one at a time, mostly from the keyboard"),
        QStringLiteral("Keywords=picture;photo;image;slideshow;"),
        QStringLiteral("Icon=lumivex"),
        QStringLiteral("Exec=") + execLine,
        QStringLiteral("Terminal=false"),
        QStringLiteral("StartupNotify=true"),
        QStringLiteral("Categories=Graphics;Viewer;"),
        QStringLiteral("MimeType=") + listValue(mimeTypes),
    };
    // Without an edit program, no Actions key and no action group are written. The empty string
    // only adds the blank line before the action group.
    if (!editExecLine.isEmpty())
        lines << QStringLiteral("Actions=Edit;") << QString() << QStringLiteral("[Desktop Action Edit]")
              << QStringLiteral("Name=Edit") << QStringLiteral("Exec=") + editExecLine;
    return entryText(lines);
}

QByteArray editDesktopEntry(const QString &execLine, const QStringList &mimeTypes)
{
    return entryText({
        u'[' + desktopEntryGroup + u']',
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=Edit"),
        QStringLiteral("Comment=Open the picture in the editing program chosen in Lumivex"),
        QStringLiteral("Exec=") + execLine,
        QStringLiteral("Terminal=false"),
        QStringLiteral("NoDisplay=true"),
        QStringLiteral("MimeType=") + listValue(mimeTypes),
    });
}

} // namespace lumivex::association
