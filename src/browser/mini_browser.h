#pragma once

#include "page_browser.h"

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace lumivex::browser {

class WebPage;

/// What the Mini Web Browser needs from the main window.
class MiniBrowserHost {
public:
    virtual ~MiniBrowserHost() = default;
    /// The browser's window is made (on first use) and shown.
    virtual void showMiniBrowserWindow() = 0;
    /// The browser's window is closed.
    virtual void closeMiniBrowserWindow() = 0;
};

/// The program's own web browser, which shows the pages the gallery
/// commands make: Back and Next, an address box and the web view, in a
/// maximised window whose caption follows the loading. It stays open until
/// the user closes it; the next page reuses it.
class MiniBrowser : public QObject, public PageBrowser {
    Q_OBJECT
public:
    explicit MiniBrowser(MiniBrowserHost &host, QObject *parent = nullptr);

    static const QString bareCaption;

    void showGenerating() override;
    void generatingFailed() override;
    void openPage(const QString &address) override;

    /// The window's caption, the address box's text and its list (the
    /// addresses loaded, most recent first).
    QString caption() const { return m_caption; }
    QString address() const { return m_address; }
    QStringList addressList() const { return m_addressList; }

    // ---- the window
    /// The window was made with its web view, or closed (nullptr).
    void setPage(WebPage *page);
    /// The window is shown: the bare caption while nothing else is known.
    void windowShown();
    /// The window is closed: its web view goes with it.
    void windowClosed();
    /// The user typed in the address box.
    void setAddress(const QString &text) { m_address = text; }
    /// Enter in the address box, or an entry of its list chosen: loads the
    /// address box's text.
    void navigate();
    void back();
    void forward();

    // ---- the web view's reports
    void loadStarted();
    void loadFinished();
    void titleChanged();

    /// The places of the window's controls for its inner size (twips): the
    /// address bar with Back, Next and the address box, the web view below.
    struct Layout {
        QRectF back, next, address, view;
    };
    static Layout layoutFor(QSizeF inner);
    static constexpr double addressBarHeight = 315;

    /// An address box's text as the web view's address: absolute paths
    /// (also "~/...") are local files, anything else is read as a user would
    /// type it into a browser; a relative path is never taken from the
    /// program's working folder.
    static QUrl addressUrl(const QString &text);

signals:
    /// The caption, the address box or its list changed.
    void changed();

private:
    void setCaption(const QString &caption);
    void captionForPage();

    MiniBrowserHost &m_host;
    WebPage *m_page = nullptr;
    QString m_caption = bareCaption;
    QString m_address;
    QStringList m_addressList;
    bool m_pending = false; // an address waits for the web view
    bool m_windowOpen = false;
    bool m_openedForGenerating = false; // the window was opened for the page being generated
};

} // namespace lumivex::browser
