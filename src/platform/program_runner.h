#pragma once

#include <QString>
#include <QStringList>

namespace lumivex::platform {

/// The desktop's helper programs (cache refreshers and the like), run to
/// their end.
class ProgramRunner {
public:
    virtual ~ProgramRunner() = default;
    /// Runs `program`, looked up on the PATH, with `arguments` and waits for
    /// it to end. False when it is not installed, could not start, or failed.
    virtual bool run(const QString &program, const QStringList &arguments) = 0;
};

} // namespace lumivex::platform
