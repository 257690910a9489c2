// As root the web engine would show pages without its sandbox: the program
// makes no web view then, unless the user set LUMIVEX_ALLOW_WEB_ENGINE_AS_ROOT=1,
// and its windows say why in place of the page.
#include "browser/browser_windows.h"
#include "browser/mini_browser.h"
#include "browser/web_engine_loader.h"

#include <QFile>
#include <QLabel>

#include <optional>

#include <gtest/gtest.h>
#include <unistd.h>

namespace lumivex::browser {
namespace {

// Sets the variable (or takes it out) for one test, and puts it back.
class AllowAsRoot {
public:
    // qgetenv alone cannot tell an unset variable from one set to empty, so the constructor also
    // records whether it was set, and the destructor restores exactly that state.
    explicit AllowAsRoot(const std::optional<QByteArray> &value) : m_saved(qgetenv(allowAsRootVariable))
    {
        m_wasSet = qEnvironmentVariableIsSet(allowAsRootVariable);
        if (value)
            qputenv(allowAsRootVariable, *value);
        else
            qunsetenv(allowAsRootVariable);
    }
    ~AllowAsRoot()
    {
        if (m_wasSet)
            qputenv(allowAsRootVariable, m_saved);
        else
            qunsetenv(allowAsRootVariable);
    }

private:
    QByteArray m_saved;
    bool m_wasSet = false;
};

const QString refusal = QStringLiteral("the program runs as root, where the web engine would show pages without "
                                       "its sandbox. Set LUMIVEX_ALLOW_WEB_ENGINE_AS_ROOT=1 to show them all the same.");

TEST(WebEngineAsRoot, OnlyTheVariableSetToOneAllowsWebViewsToRoot)
{
    const struct {
        bool asRoot;
        std::optional<QByteArray> variable;
        bool refused;
    } rows[] = {
        {true, std::nullopt, true}, {true, QByteArray(""), true}, {true, QByteArray("0"), true},
        {true, QByteArray("yes"), true}, {true, QByteArray("1"), false},
        {false, std::nullopt, false}, {false, QByteArray("0"), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.asRoot ? "root, " : "user, ") + (row.variable ? row.variable->constData() : "unset"));
        const AllowAsRoot allow(row.variable);
        // As root, only the exact value 1 clears the refusal; empty, 0 and yes are all refused.
        // When not root, nothing is refused, whatever the variable holds.
        EXPECT_EQ(rootRefusal(row.asRoot), row.refused ? refusal : QString());
    }
}

class NoWindows final : public MiniBrowserHost {
public:
    void showMiniBrowserWindow() override {}
    void closeMiniBrowserWindow() override {}
};

TEST(WebEngineAsRoot, AsRootTheBrowserWindowSaysWhyAndTheEngineStaysUnloaded)
{
    // The refusal only appears under root, so elsewhere the test is skipped rather than passed.
    if (::geteuid() != 0)
        GTEST_SKIP() << "shows only where the test runs as root";
    const AllowAsRoot allow(std::nullopt);
    NoWindows host;
    MiniBrowser browser(host);
    MiniBrowserWindow window(browser);
    QStringList shown;
    for (const QLabel *label : window.findChildren<QLabel *>())
        shown << label->text();
    // The window's only label is the loader's sentence followed by the refusal, shown in place of
    // a web view.
    EXPECT_EQ(shown, QStringList{QStringLiteral("The web engine could not be loaded: ") + refusal});

    browser.openPage(QStringLiteral("/tmp/page.htm"));
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    // After openPage, the process's memory map names neither library, so the refusal also kept the
    // engine from being loaded.
    EXPECT_FALSE(mapped.contains("WebEngine"));
    EXPECT_FALSE(mapped.contains("lumivex-web-engine"));
}

} // namespace
} // namespace lumivex::browser
