#pragma once

#include "association/association_writer.h"

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace lumivex::fixtures {

/// What one of the desktop's tools answered.
struct ToolAnswer {
    int exitCode = -1;
    QString output; // standard output and error together
};

/// A user's desktop folders in a temporary root (data, configuration, and
/// an empty system data folder), and the desktop's own tools run against
/// them alone: desktop-file-validate, xdg-mime and gio.
class DesktopFolders {
public:
    DesktopFolders();

    QString root() const { return m_root.path(); }
    QString data() const { return root() + QStringLiteral("/data"); }
    QString config() const { return root() + QStringLiteral("/config"); }
    QString system() const { return root() + QStringLiteral("/system"); }

    /// An executable shell script at root() + "/" + relativePath that
    /// records the arguments it is started with (see launchedArguments).
    QString makeProgram(const QString &relativePath) const;
    /// The arguments the last program made here was started with, one a line.
    QString launchedArguments() const;

    /// A request for these folders.
    association::AssociationRequest request(std::vector<association::PictureGroup> groups, const QString &executable,
                                            const QString &editingProgram = {}) const;

    /// The environment the desktop's tools see: these folders and no desktop.
    QProcessEnvironment environment() const;
    ToolAnswer runTool(const QString &program, const QStringList &arguments) const;

    /// The default program of the type as xdg-mime and as GLib's gio find
    /// it, "" for none.
    QString xdgDefaultFor(const QString &mimeType) const;
    QString gioDefaultFor(const QString &mimeType) const;
    /// Opens `file` with the desktop entry as the desktop would (gio launch)
    /// and waits for the started program to record its arguments.
    bool launch(const QString &entryPath, const QString &file) const;

private:
    QTemporaryDir m_root;
};

} // namespace lumivex::fixtures
