/*
 * Keeps the path of the external editing program and starts it with the selected file. When no
 * program is set, the user is asked for one through the host's file dialog; a program that fails
 * to start is forgotten and the user is asked again. Full screen is closed before the dialog
 * opens.
 */
#include "editing_program.h"

#include "platform/program_folder.h"

#include <QFileInfo>

namespace lumivex::files {

EditingProgram::EditingProgram(FileCommandsHost &host) : m_host(host) {}

bool EditingProgram::isSet() const
{
    return !program.isEmpty() && program != noProgram;
}

// On Cancel the result is request.fileName: the current program when one is set, so choose() then
// keeps it.
QString EditingProgram::askForProgram()
{
    m_host.closeFullScreen();
    platform::FileDialogRequest request;
    request.filter = QStringLiteral("Program files|*");
    request.programsOnly = true;
    if (isSet()) {
        request.initDir = QFileInfo(program).absolutePath();
        request.fileName = program;
        request.title = QStringLiteral("Editing program is now ") + program;
    } else {
        const QString favorite = platform::expandHome(m_host.favoriteDirectory());
        request.initDir = favorite.isEmpty() ? platform::homeFolder() : favorite;
        request.title = QStringLiteral("Select Editing Program...");
    }
    // When no program is set, a Cancel gives back the unset fileName, which choose() ignores and
    // chooseAndStart() treats as no program.
    return m_host.dialogs().openFile(request).value_or(request.fileName);
}

bool EditingProgram::start()
{
    return m_host.shell().startProgram(program, {selectedPath(m_host.fileList())});
}

void EditingProgram::choose()
{
    const QString chosen = askForProgram();
    if (!chosen.isEmpty())
        program = chosen;
}

void EditingProgram::chooseAndStart()
{
    const QString chosen = askForProgram();
    if (chosen.isEmpty()) {
        // Cancel here clears any program, unlike choose().
        program = noProgram;
        return;
    }
    program = chosen;
    start();
}

void EditingProgram::call()
{
    m_host.closeFullScreen();
    if (!isSet()) {
        chooseAndStart();
        return;
    }
    // A program that fails to start is replaced by noProgram before asking, so a second Cancel
    // leaves nothing set.
    if (!start()) {
        program = noProgram;
        chooseAndStart();
    }
}

} // namespace lumivex::files
