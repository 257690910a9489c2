/*
 * Tests MiniBrowser's caption, page loading and layout. A host counts window shows and closes, and
 * a page object records each URL loaded and each back or forward. The browser learns of load
 * progress only through loadStarted, loadFinished and titleChanged, which the tests call by hand
 * after setting the page's title and loading flag. openPage may come before setPage; the address
 * then waits until a page is set. layoutFor and addressUrl are static and are checked on their
 * own.
 */
#include "browser/mini_browser.h"
#include "fakes/fake_web_page.h"

#include <QDir>
#include <gtest/gtest.h>

namespace lumivex::browser {
namespace {

class ScriptedHost final : public MiniBrowserHost {
public:
    int windowsShown = 0;
    int windowsClosed = 0;
    /// When set, the host makes the browser's window the first time it is
    /// shown and the window reports itself shown from within, as the real
    /// window does from its constructor.
    MiniBrowser *makesWindowFor = nullptr;
    void showMiniBrowserWindow() override
    {
        ++windowsShown;
        // On the first show, windowShown is called from inside showMiniBrowserWindow, so the
        // browser is told it is shown while it is still asking to show.
        if (makesWindowFor && !windowMade) {
            windowMade = true;
            makesWindowFor->windowShown();
        }
    }
    void closeMiniBrowserWindow() override
    {
        ++windowsClosed;
        // Closing lets the next show make the window again and report it shown once more.
        windowMade = false;
    }

private:
    bool windowMade = false;
};

const QString bare = QStringLiteral("Zorvan Lumivex Mini Web Browser");

class MiniBrowserTest : public ::testing::Test {
protected:
    ScriptedHost host;
    fakes::FakeWebPage page;
    MiniBrowser browser{host};
};

TEST_F(MiniBrowserTest, CaptionFollowsTheLoadingOfAPage)
{
    browser.setPage(&page);
    browser.windowShown();
    // Before any page or generating step the caption is the bare name.
    EXPECT_EQ(browser.caption(), bare);

    browser.showGenerating();
    EXPECT_EQ(host.windowsShown, 1);
    // showGenerating asks the host to show the window and appends the generating note to the
    // caption.
    EXPECT_EQ(browser.caption(), bare + QStringLiteral(" \u00b7 Generating HTML..."));

    browser.openPage(QStringLiteral("/home/u/.config/lumivex/prevhtml.htm"));
    EXPECT_EQ(host.windowsShown, 2);
    EXPECT_EQ(browser.address(), QStringLiteral("/home/u/.config/lumivex/prevhtml.htm"));
    EXPECT_EQ(page.loaded, QList<QUrl>{QUrl(QStringLiteral("file:///home/u/.config/lumivex/prevhtml.htm"))});
    EXPECT_EQ(browser.caption(), bare + QStringLiteral(" \u00b7 Working..."));

    page.pageTitle = QStringLiteral("Zorvan Lumivex \u00b7 Html Preview");
    browser.loadFinished();
    EXPECT_EQ(browser.caption(), bare + QStringLiteral(" \u00b7 Zorvan Lumivex \u00b7 Html Preview"));

    // A page without a title: the bare caption.
    browser.loadStarted();
    EXPECT_EQ(browser.caption(), bare + QStringLiteral(" \u00b7 Working..."));
    page.pageTitle.clear();
    browser.loadFinished();
    // An empty title after a load gives the bare caption, with no separator.
    EXPECT_EQ(browser.caption(), bare);

    // A title that comes after the load is taken; while loading it waits.
    page.pageTitle = QStringLiteral("Later");
    browser.titleChanged();
    EXPECT_EQ(browser.caption(), bare + QStringLiteral(" \u00b7 Later"));
    browser.loadStarted();
    page.loading = true;
    page.pageTitle = QStringLiteral("Half");
    browser.titleChanged();
    // While the page reports loading, a title change is not taken and the caption keeps
    // Working....
    EXPECT_EQ(browser.caption(), bare + QStringLiteral(" \u00b7 Working..."));
}

TEST_F(MiniBrowserTest, APageAskedForBeforeTheWebViewExistsLoadsWhenItComes)
{
    browser.openPage(QStringLiteral("/tmp/gallery.htm"));
    EXPECT_TRUE(page.loaded.isEmpty());
    browser.setPage(&page);
    // Setting the page loads the address that was waiting for it.
    EXPECT_EQ(page.loaded, QList<QUrl>{QUrl(QStringLiteral("file:///tmp/gallery.htm"))});
    // Closing the window leaves the next page waiting again.
    browser.setPage(nullptr);
    browser.openPage(QStringLiteral("/tmp/other.htm"));
    browser.setPage(&page);
    EXPECT_EQ(page.loaded.last(), QUrl(QStringLiteral("file:///tmp/other.htm")));
}

TEST_F(MiniBrowserTest, AddressBoxNavigatesAndKeepsTheAddressesLoaded)
{
    browser.setPage(&page);
    browser.setAddress(QStringLiteral("file://localhost/tmp/a.htm"));
    browser.navigate();
    browser.setAddress(QStringLiteral("/tmp/b.htm"));
    browser.navigate();
    browser.setAddress(QStringLiteral("file://localhost/tmp/a.htm"));
    browser.navigate();
    EXPECT_EQ(page.loaded, (QList<QUrl>{QUrl(QStringLiteral("file://localhost/tmp/a.htm")),
                                        QUrl(QStringLiteral("file:///tmp/b.htm")),
                                        QUrl(QStringLiteral("file://localhost/tmp/a.htm"))}));
    // The address list keeps each address once, as typed and in order of first use, even though
    // a.htm was loaded twice.
    EXPECT_EQ(browser.addressList(), (QStringList{"file://localhost/tmp/a.htm", "/tmp/b.htm"}));

    // An empty box loads nothing.
    browser.setAddress(QStringLiteral("  "));
    browser.navigate();
    // Whitespace-only text counts as empty, so the load count stays at 3.
    EXPECT_EQ(page.loaded.size(), 3);

    browser.back();
    browser.forward();
    // back and forward go to the page's own history.
    EXPECT_EQ(page.history, (QStringList{"back", "forward"}));
}

TEST_F(MiniBrowserTest, APageNotWrittenClosesAWindowOpenedForItOrShowsThePageBeforeAgain)
{
    const QString generating = bare + QStringLiteral(" \u00b7 Generating HTML...");
    // With makesWindowFor set, each first show of the window also calls windowShown, as the real
    // window does.
    host.makesWindowFor = &browser;
    // Opened for the page: closed again.
    browser.showGenerating();
    browser.setPage(&page);
    EXPECT_EQ(browser.caption(), generating);
    // The window was opened only for generating, so the failure closes it; the caption turns bare
    // only once windowClosed arrives.
    browser.generatingFailed();
    EXPECT_EQ(host.windowsClosed, 1);
    browser.windowClosed();
    EXPECT_EQ(browser.caption(), bare);

    // Open with a page: it stays, its caption that page's again.
    browser.showGenerating();
    browser.setPage(&page);
    browser.openPage(QStringLiteral("/tmp/a.htm"));
    page.pageTitle = QStringLiteral("Page A");
    browser.loadFinished();
    const QString pageA = bare + QStringLiteral(" \u00b7 Page A");
    ASSERT_EQ(browser.caption(), pageA);
    browser.showGenerating();
    EXPECT_EQ(browser.caption(), generating);
    // With a loaded page in the window, the failure keeps the window and restores that page's
    // caption without loading anything again.
    browser.generatingFailed();
    EXPECT_EQ(host.windowsClosed, 1);
    EXPECT_EQ(browser.caption(), pageA);
    EXPECT_EQ(page.loaded.size(), 1) << "nothing else loaded";

    // A page still loading: working on it.
    page.loading = true;
    browser.showGenerating();
    // If the page is still loading, the failure neither closes the window nor restores the title,
    // and the caption shows Working....
    browser.generatingFailed();
    EXPECT_EQ(browser.caption(), bare + QStringLiteral(" \u00b7 Working..."));
    EXPECT_EQ(host.windowsClosed, 1);
}

TEST_F(MiniBrowserTest, AddressesAsTheWebViewLoadsThem)
{
    const struct {
        QString text;
        QUrl url;
    } cases[] = {
        {"/tmp/my pages/a#1.htm", QUrl::fromLocalFile("/tmp/my pages/a#1.htm")},
        {"file://localhost/tmp/x.htm", QUrl("file://localhost/tmp/x.htm")},
        {"~/g.htm", QUrl::fromLocalFile(QDir::homePath() + "/g.htm")},
        {"https://lumivex.org/", QUrl("https://lumivex.org/")},
        {"lumivex.org", QUrl("http://lumivex.org")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(MiniBrowser::addressUrl(c.text), c.url);
    }
}

TEST_F(MiniBrowserTest, LaysOutTheAddressBarAndTheWebView)
{
    const MiniBrowser::Layout places = MiniBrowser::layoutFor(QSizeF(19200, 12000));
    EXPECT_EQ(places.back, QRectF(30, 0, 735, 315));
    EXPECT_EQ(places.next, QRectF(750, 0, 735, 315));
    // In a 19200-twip-wide window the address box starts at 1530 and ends 90 twips short of the
    // right edge: 1530 + 17580 = 19110.
    EXPECT_EQ(places.address, QRectF(1530, 0, 19200 - 1620, 315));
    // The view starts under the 315-twip bar and leaves 100 twips at the right and bottom: 19100 ×
    // 11585.
    EXPECT_EQ(places.view, QRectF(0, 315, 19200 - 100, 12000 - 315 - 100));
    // Too small a window: nothing negative.
    const MiniBrowser::Layout tiny = MiniBrowser::layoutFor(QSizeF(900, 300));
    EXPECT_EQ(tiny.address.width(), 0);
    // Sizes are clamped at zero: the address would be 900 − 1620 wide and the view 300 − 415 high,
    // both negative.
    EXPECT_EQ(tiny.view.size(), QSizeF(800, 0));
}

} // namespace
} // namespace lumivex::browser
