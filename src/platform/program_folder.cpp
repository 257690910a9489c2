/*
 * Resolves the program's folder and the user's XDG base folders from environment variables,
 * falling back to fixed paths, recomputing them from the environment on each call.
 */
#include "program_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace lumivex::platform {

QString programFolder()
{
    // LUMIVEX_HOME, when set and non-empty, overrides the config-folder default, even when
    // relative.
    const QString own = qEnvironmentVariable("LUMIVEX_HOME");
    if (!own.isEmpty())
        return QDir::cleanPath(own);
    return QDir::cleanPath(userConfigFolder() + QStringLiteral("/lumivex"));
}

namespace {

// An XDG base folder: the variable's value when it is an absolute path.
QString baseFolder(const char *variable, const QString &fallbackUnderHome)
{
    const QString value = qEnvironmentVariable(variable);
    // A relative or empty value is ignored in favour of the folder under home.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::cleanPath(QDir::homePath() + u'/' + fallbackUnderHome);
}

} // namespace

QString userConfigFolder()
{
    return baseFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString userDataFolder()
{
    return baseFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QStringList systemDataFolders()
{
    QStringList folders;
    const QStringList listed = qEnvironmentVariable("XDG_DATA_DIRS").split(u':', Qt::SkipEmptyParts);
    // Relative entries are dropped; if none remain, the two standard system folders are used.
    for (const QString &folder : listed)
        if (QDir::isAbsolutePath(folder))
            folders.append(QDir::cleanPath(folder));
    if (folders.isEmpty())
        folders = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    return folders;
}

QString programFile(const QString &name)
{
    return programFolder() + QLatin1Char('/') + name;
}

QString homeFolder()
{
    return QDir::cleanPath(QDir::homePath());
}

QString expandHome(const QString &path)
{
    // Only "~" alone and "~/" prefixes expand; "~name/x" is returned unchanged.
    if (path == u"~")
        return homeFolder();
    if (path.startsWith(u"~/")) {
        const QString home = homeFolder();
        // A home folder of "/" must not give "//x".
        return (home.endsWith(u'/') ? home.chopped(1) : home) + path.mid(1);
    }
    return path;
}

} // namespace lumivex::platform
