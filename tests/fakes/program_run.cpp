/*
 * Starts a program and waits, for at most a minute, for it to end, then returns its exit code and
 * both output streams.
 */
#include "program_run.h"

#include <QProcess>

namespace lumivex::fakes {

ProgramRun runProgram(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
                      const QString &workingFolder)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    ProgramRun run;
    // waitForFinished returns false when the program could not start or ran past the minute. The
    // kill and the second wait end it, exitCode stays -1, and err names the program with Qt's
    // reason.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = (program + QStringLiteral(": ") + process.errorString()).toUtf8();
        return run;
    }
    // A crash reports -1, as a failed start or timeout does, instead of the exit code.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace lumivex::fakes
