#include "web_engine_loader.h"

#include "web_page.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>

namespace lumivex::browser {
namespace {

constexpr const char *moduleName = "lumivex-web-engine.so";

} // namespace

QString webEngineModulePath()
{
    const QString folder = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    const QString beside = folder + QLatin1Char('/') + QLatin1String(moduleName);
    if (QFileInfo::exists(beside))
        return beside;
#ifdef LUMIVEX_WEB_ENGINE_INSTALLED_FOLDER
    const QString installed = QDir::cleanPath(folder + QLatin1Char('/') + QLatin1String(LUMIVEX_WEB_ENGINE_INSTALLED_FOLDER) +
                                              QLatin1Char('/') + QLatin1String(moduleName));
    if (QFileInfo::exists(installed))
        return installed;
#endif
#ifdef LUMIVEX_WEB_ENGINE_BUILD_PATH
    // Test programs live in folders of their own within the build.
    return QStringLiteral(LUMIVEX_WEB_ENGINE_BUILD_PATH);
#else
    return beside;
#endif
}

WebEngine *webEngine(QString *error)
{
    static QPluginLoader *loader = nullptr;
    static WebEngine *engine = nullptr;
    if (!loader) {
        loader = new QPluginLoader(webEngineModulePath());
        engine = qobject_cast<WebEngine *>(loader->instance());
    }
    if (!engine && error)
        *error = loader->errorString();
    return engine;
}

} // namespace lumivex::browser
