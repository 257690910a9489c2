#pragma once

#include "file_commands_host.h"

#include <QString>

namespace lumivex::files {

/// The external program the user edits pictures with: chosen once (Options >
/// "Set Editing &Program..."), then started with the selected file by Tools >
/// "Ca&ll Editing Program". A program that cannot be started is forgotten
/// and the user asked for another.
class EditingProgram {
public:
    explicit EditingProgram(FileCommandsHost &host);

    /// The program's full path, or "none" (options.ini keeps it).
    QString program = noProgram;
    static inline const QString noProgram = QStringLiteral("none");
    /// A program is set: neither "none" nor empty.
    bool isSet() const;

    /// "Set Editing &Program...": the choice replaces the program; Cancel keeps it.
    void choose();
    /// "Ca&ll Editing Program": starts the program with the selected file
    /// (the open folder when none is), asking for a program first when none
    /// is set or the one set cannot be started.
    void call();
    /// Asks for a program and starts it with the selected file at once;
    /// Cancel leaves no program set.
    void chooseAndStart();

private:
    /// The choosing dialog: the program chosen, or on Cancel the name the
    /// dialog was opened on ("" when no program was set).
    QString askForProgram();
    /// Starts the program with the selected file as its one argument.
    bool start();

    FileCommandsHost &m_host;
};

} // namespace lumivex::files
