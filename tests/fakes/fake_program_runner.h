#pragma once

#include "platform/program_runner.h"

#include <QList>
#include <QStringList>

namespace lumivex::fakes {

/// Records every program run, each as the program followed by its
/// arguments. Hands the run on to `forwardTo` when a test needs the
/// programs' real effects; otherwise answers `succeed`.
class FakeProgramRunner final : public platform::ProgramRunner {
public:
    QList<QStringList> runs;
    platform::ProgramRunner *forwardTo = nullptr;
    bool succeed = true;

    bool run(const QString &program, const QStringList &arguments) override
    {
        runs.append(QStringList{program} + arguments);
        return forwardTo ? forwardTo->run(program, arguments) : succeed;
    }
};

} // namespace lumivex::fakes
