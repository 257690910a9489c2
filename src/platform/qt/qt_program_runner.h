#pragma once

#include "platform/program_runner.h"

namespace lumivex::platform {

/// QProcess, with the program's output discarded; a program that has not
/// ended after a minute counts as failed and is stopped.
class QtProgramRunner final : public ProgramRunner {
public:
    bool run(const QString &program, const QStringList &arguments) override;
};

} // namespace lumivex::platform
