// The web engine module: the one piece of the program that links
// QtWebEngine. The viewer loads it the first time a window needs a web view.

#include "web_page.h"

#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtGlobal>

#include <unistd.h>

namespace lumivex::browser {
namespace {

class EngineView final : public QWebEngineView, public WebPage {
public:
    EngineView(QWidget *parent, const WebPageEvents &events, const WebPageOptions &options)
        : QWebEngineView(parent), m_events(events)
    {
        settings()->setAttribute(QWebEngineSettings::ShowScrollBars, options.scrollBars);
        connect(this, &QWebEngineView::loadStarted, this, [this] {
            m_busy = true;
            if (m_events.loadStarted)
                m_events.loadStarted();
        });
        connect(this, &QWebEngineView::loadFinished, this, [this] {
            m_busy = false;
            if (m_events.loadFinished)
                m_events.loadFinished();
        });
        connect(this, &QWebEngineView::titleChanged, this, [this] {
            if (m_events.titleChanged)
                m_events.titleChanged();
        });
    }

    void load(const QUrl &address) override { QWebEngineView::load(address); }
    void showHtml(const QByteArray &html, const QUrl &address) override
    {
        setContent(html, QStringLiteral("text/html;charset=UTF-8"), address);
    }
    void back() override { QWebEngineView::back(); }
    void forward() override { QWebEngineView::forward(); }
    bool busy() const override { return m_busy; }
    QString title() const override { return QWebEngineView::title(); }
    QUrl address() const override { return url(); }
    QWidget *widget() override { return this; }

private:
    WebPageEvents m_events;
    bool m_busy = false;
};

class WebEngineModule final : public QObject, public WebEngine {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LUMIVEX_WEB_ENGINE_IID)
    Q_INTERFACES(lumivex::browser::WebEngine)
public:
    WebPage *createPage(QWidget *parent, const WebPageEvents &events, const WebPageOptions &options) override
    {
        // The engine's sandbox refuses to run as root; read when the engine starts.
        if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        return new EngineView(parent, events, options);
    }
};

} // namespace
} // namespace lumivex::browser

#include "web_engine_module.moc"
