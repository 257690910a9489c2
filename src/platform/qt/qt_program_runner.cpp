/*
 * Finds a program on the search path, runs it with its output thrown away, and waits for it.
 * Success means it ended normally with exit code zero; a missing program, a crash, a non-zero code
 * or a timeout all give false.
 */
#include "qt_program_runner.h"

#include <QProcess>
#include <QStandardPaths>

namespace lumivex::platform {

bool QtProgramRunner::run(const QString &program, const QStringList &arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return false;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(path, arguments);
    // After a timeout the process is killed and waited for again, so that it has ended before the
    // QProcess object goes out of scope.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace lumivex::platform
