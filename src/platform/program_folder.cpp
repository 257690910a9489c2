#include "program_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace lumivex::platform {

QString programFolder()
{
    const QString own = qEnvironmentVariable("LUMIVEX_HOME");
    if (!own.isEmpty())
        return QDir::cleanPath(own);
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(config + QStringLiteral("/lumivex"));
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
