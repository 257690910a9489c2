#include "web_engine_loader.h"

#include "web_page.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QPluginLoader>

#include <unistd.h>

// QtGui's own setter of the context every other one shares: QGuiApplication
// makes it at start when asked to, which costs every start the loading of the
// OpenGL driver; the web engine needs it only once a page is shown.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace lumivex::browser {
namespace {

constexpr const char *moduleName = "lumivex-web-engine.so";

// What the web engine asks of the application before it starts: OpenGL
// contexts shared with one that exists for the whole session (it lives until
// the process ends, as QtGui's would: the engine's last work at exit may use
// it). Without it the engine still draws, without the graphics card.
void shareOpenGLContexts()
{
    if (QOpenGLContext::globalShareContext() || !qGuiApp)
        return;
    auto *context = new QOpenGLContext;
    if (context->create())
        qt_gl_set_global_share_context(context);
    else
        delete context;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace

QString rootRefusal(bool asRoot)
{
    if (!asRoot || qgetenv(allowAsRootVariable) == "1")
        return {};
    return QStringLiteral("the program runs as root, where the web engine would show pages without its "
                          "sandbox. Set %1=1 to show them all the same.")
        .arg(QLatin1String(allowAsRootVariable));
}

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
    // As root the engine's sandbox cannot work, and a page from the network
    // would run with the user's every right: no web views unless asked for.
    if (!loader) {
        if (const QString refusal = rootRefusal(::geteuid() == 0); !refusal.isEmpty()) {
            if (error)
                *error = refusal;
            return nullptr;
        }
        shareOpenGLContexts();
        loader = new QPluginLoader(webEngineModulePath());
        engine = qobject_cast<WebEngine *>(loader->instance());
    }
    if (!engine && error)
        *error = loader->errorString();
    return engine;
}

} // namespace lumivex::browser
