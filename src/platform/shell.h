#pragma once

#include <QString>

namespace lumivex::platform {

/// The desktop around the program: opening documents and addresses with the
/// user's default programs.
class Shell {
public:
    virtual ~Shell() = default;
    /// Opens a web address or a local file with its default program; false
    /// when that could not be started.
    virtual bool openUrl(const QString &address) = 0;
};

} // namespace lumivex::platform
