#pragma once

#include <QString>
#include <QStringList>

namespace lumivex::platform {

/// The desktop around the program: opening documents and addresses with the
/// user's default programs, the Trash, the file manager's properties,
/// starting other programs and the system's beep.
class Shell {
public:
    virtual ~Shell() = default;
    /// Opens a web address or a local file with its default program; false
    /// when that could not be started.
    virtual bool openUrl(const QString &address) = 0;
    /// Opens a local file with its default program, or a folder in the file
    /// manager. The path is only ever a path, never read as an address.
    /// False when that could not be started.
    virtual bool openPath(const QString &path) = 0;
    /// Moves a file to the user's Trash (the freedesktop Trash, where a file
    /// manager can put it back); false with `error` set to why when it could
    /// not.
    virtual bool moveToTrash(const QString &path, QString &error) = 0;
    /// Shows the properties of a file or folder: the file manager's window,
    /// or the program's own where no file manager answers.
    virtual void showProperties(const QString &path) = 0;
    /// Starts `program` with `arguments`, each handed over as one argument
    /// exactly as it is (no shell reads them), and lets it run on its own.
    /// False when it could not be started.
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
    /// The system's beep.
    virtual void beep() = 0;
};

} // namespace lumivex::platform
