/*
 * Holds the Mini Web Browser's caption, address text and address list, and drives the WebPage the
 * window passes in through setPage(). Each change of caption or address emits changed() so the
 * window can redraw. An address asked for before a web view exists is kept as pending and loaded
 * once setPage() supplies one. While a page loads the caption reads "Working...", and afterwards
 * it shows the page's title.
 */
#include "mini_browser.h"

#include "platform/program_folder.h"
#include "web_page.h"

#include <QDir>

#include <utility>

namespace lumivex::browser {

const QString MiniBrowser::bareCaption = QStringLiteral("Zorvan Lumivex Mini Web Browser");

MiniBrowser::MiniBrowser(MiniBrowserHost &host, QObject *parent) : QObject(parent), m_host(host) {}

void MiniBrowser::showGenerating()
{
    // The flag is set only when the window was closed beforehand, so that a failed write closes
    // just the window this call opened.
    m_openedForGenerating = !m_windowOpen;
    m_host.showMiniBrowserWindow();
    setCaption(bareCaption + QStringLiteral(" \u00b7 Generating HTML..."));
}

void MiniBrowser::generatingFailed()
{
    // The flag is cleared in every case, so a second failure cannot close the window again.
    if (std::exchange(m_openedForGenerating, false)) {
        m_host.closeMiniBrowserWindow();
        return;
    }
    // The page on show stays: the caption follows it again.
    if (m_page && m_page->busy())
        setCaption(bareCaption + QStringLiteral(" \u00b7 Working..."));
    else
        captionForPage();
}

void MiniBrowser::openPage(const QString &address)
{
    // The window now shows this page, so a later failure must not close it.
    m_openedForGenerating = false;
    m_host.showMiniBrowserWindow();
    m_address = address;
    emit changed();
    navigate();
}

void MiniBrowser::setPage(WebPage *page)
{
    m_page = page;
    if (m_page && m_pending)
        navigate();
}

void MiniBrowser::windowShown()
{
    m_windowOpen = true;
    setCaption(bareCaption);
}

void MiniBrowser::windowClosed()
{
    m_windowOpen = false;
    setPage(nullptr);
    setCaption(bareCaption);
}

void MiniBrowser::navigate()
{
    if (!m_page) {
        // Nothing loads until a web view comes: the caption says no more.
        m_pending = true;
        captionForPage();
        return;
    }
    m_pending = false;
    const QString text = m_address.trimmed();
    // Blank or whitespace-only text loads nothing and leaves the list unchanged.
    if (text.isEmpty())
        return;
    // The address is moved to the front without a duplicate: with a list of [b, a], loading a
    // gives [a, b].
    m_addressList.removeAll(text);
    m_addressList.prepend(text);
    setCaption(bareCaption + QStringLiteral(" \u00b7 Working..."));
    m_page->load(addressUrl(text));
}

void MiniBrowser::back()
{
    if (m_page)
        m_page->back();
}

void MiniBrowser::forward()
{
    if (m_page)
        m_page->forward();
}

void MiniBrowser::loadStarted()
{
    setCaption(bareCaption + QStringLiteral(" \u00b7 Working..."));
}

void MiniBrowser::loadFinished()
{
    captionForPage();
}

void MiniBrowser::titleChanged()
{
    if (m_page && !m_page->busy())
        captionForPage();
}

void MiniBrowser::captionForPage()
{
    const QString title = m_page ? m_page->title() : QString();
    setCaption(title.isEmpty() ? bareCaption : bareCaption + QStringLiteral(" \u00b7 ") + title);
}

void MiniBrowser::setCaption(const QString &caption)
{
    m_caption = caption;
    emit changed();
}

MiniBrowser::Layout MiniBrowser::layoutFor(QSizeF inner)
{
    const double width = inner.width(), height = inner.height();
    // With an inner width of 10000, the address box is 8380 wide and the view 9900; qMax keeps
    // sizes at zero in a tiny window.
    return {QRectF(30, 0, 735, addressBarHeight), QRectF(750, 0, 735, addressBarHeight),
            QRectF(1530, 0, qMax(0.0, width - 1620), addressBarHeight),
            QRectF(0, addressBarHeight, qMax(0.0, width - 100), qMax(0.0, height - addressBarHeight - 100))};
}

QUrl MiniBrowser::addressUrl(const QString &text)
{
    // "~/x.html" becomes an absolute path, so it is taken as a local file.
    const QString expanded = platform::expandHome(text.trimmed());
    if (expanded.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(QDir::cleanPath(expanded));
    return QUrl::fromUserInput(expanded);
}

} // namespace lumivex::browser
