#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace lumivex::platform {

/// The program's title: the main window's bare title and the title of its
/// message boxes.
inline const QString bareTitle = QStringLiteral("Zorvan Lumivex");
/// The line break inside a message's text.
inline const QString crlf = QStringLiteral("\r\n");

enum class MessageIcon { None, Information, Question, Exclamation, Critical };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry };

/// What a file-open or file-save dialog is asked to show. `filter` uses the
/// "description|*.a;*.b" form, several pairs joined by further "|".
struct FileDialogRequest {
    QString title;
    QString fileName;   // preset name
    QString initDir;    // starting folder
    QString filter;
    QString defaultExt; // save dialogs only, without the dot
    bool programsOnly = false; // lists folders and executable files only
};

/// Every question the program asks the user. The Qt implementation shows real
/// modal dialogs; tests answer through a scripted fake.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    /// A modal message box; `title` is never empty (callers pass the program's title).
    virtual MessageAnswer messageBox(const QString &text, const QString &title, MessageIcon icon,
                                     MessageButtons buttons) = 0;

    /// A text-input box; Cancel answers "".
    virtual QString inputBox(const QString &prompt, const QString &title,
                             const QString &defaultAnswer) = 0;

    /// File-open and file-save dialogs: the chosen full path, or nothing on
    /// Cancel. The save dialog asks nothing about a file that exists: its
    /// callers do.
    virtual std::optional<QString> openFile(const FileDialogRequest &request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest &request) = 0;

    /// Folder picker with a prompt and a preselected folder; "" on Cancel.
    virtual QString pickFolder(const QString &prompt, const QString &startFolder) = 0;

    /// Colour chooser; colours are numbers red + 256 * green + 65536 * blue.
    virtual std::optional<quint32> pickColour(quint32 initial) = 0;
};

/// "Images|*.jpg;*.gif|All|*.*" -> {"Images (*.jpg *.gif)", "All (*.*)"}.
QStringList qtNameFilters(const QString &filter);

} // namespace lumivex::platform
