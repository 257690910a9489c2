#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>
#include <memory>

class QWidget;

namespace lumivex::browser {

/// One web view as the browser windows drive it: load an address, go back
/// and forward in its history, and tell whether it is loading and the loaded
/// page's title. The real one is a QWebEngineView made by the web engine
/// module (web_engine_module.cpp); tests use a scripted one.
class WebPage {
public:
    virtual ~WebPage() = default;

    virtual void load(const QUrl &address) = 0;
    /// Shows `html` as the page found at `address` (a local file whose name
    /// does not say it is HTML): its links and pictures resolve from there.
    virtual void showHtml(const QByteArray &html, const QUrl &address) = 0;
    /// History back and forward; nothing when there is no such page.
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual bool busy() const = 0;
    /// The loaded page's title, "" when it has none.
    virtual QString title() const = 0;
    virtual QUrl address() const = 0;
    /// The widget that shows the page; owned by the widget it was made in.
    virtual QWidget *widget() = 0;
};

/// What a web view reports while it loads.
struct WebPageEvents {
    std::function<void()> loadStarted;
    std::function<void()> loadFinished;
    std::function<void()> titleChanged;
};

/// How a web view is made.
struct WebPageOptions {
    /// The scroll bars show when the page is larger than the view.
    bool scrollBars = true;
};

/// The web engine module's entry: the program loads the module, and with it
/// the web engine, only when a window first needs a web view.
class WebEngine {
public:
    virtual ~WebEngine() = default;
    /// A web view inside `parent`; the WebPage lives as long as its widget.
    virtual WebPage *createPage(QWidget *parent, const WebPageEvents &events, const WebPageOptions &options) = 0;
};

} // namespace lumivex::browser

#define LUMIVEX_WEB_ENGINE_IID "org.lumivex.Lumivex.WebEngine/1"
Q_DECLARE_INTERFACE(lumivex::browser::WebEngine, LUMIVEX_WEB_ENGINE_IID)
