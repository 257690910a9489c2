/*
 * Builds a throwaway desktop under a temporary root and runs the desktop's real command-line tools
 * against it. The constructor creates the data, config, system and home folders, and environment()
 * points HOME and the XDG variables at them so xdg-mime and gio see nothing else. makeProgram
 * writes a shell script that records its arguments in launched.txt under the root.
 * launchedArguments reads that record back, and launch waits for it to appear.
 */
#include "desktop_folders.h"

#include "fakes/program_run.h"
#include "fakes/waiting.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace lumivex::fixtures {

DesktopFolders::DesktopFolders()
{
    // The home folder is made as well, since environment() sets HOME to it.
    for (const QString &folder : {data(), config(), system(), root() + QStringLiteral("/home")})
        QDir().mkpath(folder);
}

QString DesktopFolders::makeProgram(const QString &relativePath) const
{
    const QString path = root() + u'/' + relativePath;
    // relativePath may name subfolders, so the script's parent folder is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile script(path);
    // An empty path tells the caller the script could not be written.
    if (!script.open(QIODevice::WriteOnly))
        return {};
    // printf '%s\n' "$@" writes each argument on its own line, so a finished record always ends
    // with a newline. The root is fixed into the script when it is written.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + root().toUtf8() + "/launched.txt\"\n");
    script.close();
    // Without the execute bits gio could not start the script.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                          | QFile::ExeGroup);
    return path;
}

QString DesktopFolders::launchedArguments() const
{
    QFile record(root() + QStringLiteral("/launched.txt"));
    return record.open(QIODevice::ReadOnly) ? QString::fromUtf8(record.readAll()) : QString();
}

association::AssociationRequest DesktopFolders::request(std::vector<association::PictureGroup> groups,
                                                        const QString &executable,
                                                        const QString &editingProgram) const
{
    // The braces follow AssociationRequest's member order, with the single system folder as the
    // only system data folder.
    return {data(), config(), {system()}, executable, std::move(groups), editingProgram};
}

QProcessEnvironment DesktopFolders::environment() const
{
    QProcessEnvironment environment;
    // PATH is kept from the test process so the tools themselves are found. Both XDG_DATA_DIRS and
    // XDG_CONFIG_DIRS point at the one empty system folder, so no system-wide entries are seen.
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), root() + QStringLiteral("/home"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config());
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), system());
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), system());
    return environment;
}

ToolAnswer DesktopFolders::runTool(const QString &program, const QStringList &arguments) const
{
    const fakes::ProgramRun run = fakes::runProgram(program, arguments, environment());
    return {run.exitCode, QString::fromUtf8(run.out + run.err)};
}

QString DesktopFolders::xdgDefaultFor(const QString &mimeType) const
{
    // trimmed drops the newline the tool prints, and empty output means no default.
    return runTool(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType})
        .output.trimmed();
}

QString DesktopFolders::gioDefaultFor(const QString &mimeType) const
{
    // "Default application for “image/gif”: lumivex.desktop" comes first.
    const QString first =
        runTool(QStringLiteral("gio"), {QStringLiteral("mime"), mimeType}).output.section(u'\n', 0, 0);
    // Everything after the first ": " is kept, e.g. "lumivex.desktop". Any other first line gives
    // "".
    return first.startsWith(QStringLiteral("Default application for")) ? first.section(QStringLiteral(": "), 1)
                                                                         : QString();
}

bool DesktopFolders::launch(const QString &entryPath, const QString &file) const
{
    // The old record is removed first so a previous launch cannot satisfy the wait below.
    QFile::remove(root() + QStringLiteral("/launched.txt"));
    if (runTool(QStringLiteral("gio"), {QStringLiteral("launch"), entryPath, file}).exitCode != 0)
        return false;
    // gio starts the program and returns; the program records its arguments.
    return QTest::qWaitFor([&] { return launchedArguments().endsWith(u'\n'); }, patientWaitMs);
}

} // namespace lumivex::fixtures
