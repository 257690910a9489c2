#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace lumivex::fakes {

/// What a program the test started answered.
struct ProgramRun {
    int exitCode = -1; // -1 when it crashed, could not start or did not end in time
    QByteArray out;
    QByteArray err;
};

/// Runs a program to its end (a minute at most) and collects its output.
ProgramRun runProgram(const QString &program, const QStringList &arguments,
                      const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                      const QString &workingFolder = QString());

} // namespace lumivex::fakes
