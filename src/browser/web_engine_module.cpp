// The web engine module: the one piece of the program that links
// QtWebEngine. The viewer loads it the first time a window needs a web view.

#include "web_page.h"

#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtGlobal>

#include <functional>

#include <unistd.h>

namespace lumivex::browser {
namespace {

/// Pages from the network: they keep their script, as in any browser. Every
/// other page (a file on disk, the program's own pages, a page given as
/// text) runs none.
bool runsScript(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

/// A page whose settings follow what it shows. A page from the disk runs no
/// script, so that nothing in it can read the user's files or send them
/// anywhere; it shows the pictures beside it (the galleries' pictures), and
/// reaches nothing on the network but pictures. A page from the network runs
/// its script and can never reach a local file. The web engine reads its
/// settings when it makes a page's renderer and again, a moment after each
/// change, for the renderer that exists: they are made for each page the view
/// is about to show, before that page can run anything.
class GuardedPage final : public QWebEnginePage {
public:
    explicit GuardedPage(QObject *parent) : QWebEnginePage(parent)
    {
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        prepareFor(QUrl());
        // A navigation that never came to show its page (refused, a
        // download, stopped) leaves the page shown before it: its settings
        // again.
        connect(this, &QWebEnginePage::loadFinished, this, [this] { prepareFor(url()); });
    }

    void prepareFor(const QUrl &address)
    {
        const bool network = runsScript(address);
        settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, network);
        // Without it the engine shows a local page's own pictures no more.
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, !network);
    }

protected:
    bool acceptNavigationRequest(const QUrl &address, NavigationType, bool isMainFrame) override
    {
        // A frame inside a page runs under its page's settings.
        if (isMainFrame)
            prepareFor(address);
        return true;
    }
};

class EngineView final : public QWebEngineView, public WebPage {
public:
    EngineView(QWidget *parent, const WebPageEvents &events, const WebPageOptions &options)
        : QWebEngineView(parent), m_guarded(new GuardedPage(this)), m_events(events)
    {
        setPage(m_guarded);
        settings()->setAttribute(QWebEngineSettings::ShowScrollBars, options.scrollBars);
        // The engine takes new settings at the next turn of the event loop
        // (a timer of no time, started by the change): a navigation the view
        // starts itself waits for the next turn after that, so that a file
        // shown after a page from the network never finds its script on.
        m_start.setSingleShot(true);
        m_start.setInterval(0);
        connect(&m_start, &QTimer::timeout, this, [this] {
            const std::function<void()> navigation = std::move(m_navigation);
            m_navigation = nullptr;
            if (navigation)
                navigation();
        });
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

    void load(const QUrl &address) override
    {
        navigateTo(address, [this, address] { QWebEngineView::load(address); });
    }
    void showHtml(const QByteArray &html, const QUrl &address) override
    {
        navigateTo(address, [this, html, address] {
            setContent(html, QStringLiteral("text/html;charset=UTF-8"), address);
        });
    }
    void back() override
    {
        const QWebEngineHistoryItem item = history()->backItem();
        if (item.isValid())
            navigateTo(item.url(), [this] { QWebEngineView::back(); });
    }
    void forward() override
    {
        const QWebEngineHistoryItem item = history()->forwardItem();
        if (item.isValid())
            navigateTo(item.url(), [this] { QWebEngineView::forward(); });
    }
    bool busy() const override { return m_busy; }
    QString title() const override { return QWebEngineView::title(); }
    QUrl address() const override { return url(); }
    QWidget *widget() override { return this; }

private:
    void navigateTo(const QUrl &address, std::function<void()> navigation)
    {
        m_guarded->prepareFor(address);
        m_navigation = std::move(navigation);
        m_start.start();
    }

    GuardedPage *m_guarded;
    WebPageEvents m_events;
    QTimer m_start;
    std::function<void()> m_navigation;
    bool m_busy = false;
};

class WebEngineModule final : public QObject, public WebEngine {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LUMIVEX_WEB_ENGINE_IID)
    Q_INTERFACES(lumivex::browser::WebEngine)
public:
    WebPage *createPage(QWidget *parent, const WebPageEvents &events, const WebPageOptions &options) override
    {
        // The engine's sandbox refuses to run as root; read when the engine
        // starts. The program makes web views as root only when the user
        // said so (web_engine_loader.cpp).
        if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        return new EngineView(parent, events, options);
    }
};

} // namespace
} // namespace lumivex::browser

#include "web_engine_module.moc"
