/*
 * Checks that execArgument writes one program path as it must stand after "Exec=" in a desktop
 * entry. A path that needs nothing stays plain; otherwise it goes in double quotes with some
 * characters escaped. Percent signs are doubled in either case, and execLineForFile adds the file
 * field code.
 */
#include "association/desktop_entry.h"
#include "fakes/qt_printers.h"

#include <gtest/gtest.h>

using namespace lumivex::association;

TEST(DesktopEntry, ExecArgumentFollowsTheQuotingAndEscapingRules)
{
    struct Case {
        const char *name;
        QString argument;
        QString written; // as it stands in the file after "Exec="
    };
    // A space, single quote or tilde only forces quotes, while the double quote, dollar, backslash
    // and backtick also get two backslashes in the written text. An empty argument becomes "" so
    // it is not lost.
    const Case cases[] = {
        {"Plain", "/usr/bin/lumivex", "/usr/bin/lumivex"},
        {"NonAscii", "/opt/café/lumivex", "/opt/café/lumivex"},
        {"Blank", "/opt/my pics/lumivex", R"("/opt/my pics/lumivex")"},
        {"DoubleQuote", R"(/opt/a"b/lumivex)", R"("/opt/a\\"b/lumivex")"},
        {"Dollar", "/opt/$x/lumivex", R"("/opt/\\$x/lumivex")"},
        {"Backslash", R"(/opt/a\b/lumivex)", R"("/opt/a\\\\b/lumivex")"},
        {"Backtick", "/opt/a`b/lumivex", R"("/opt/a\\`b/lumivex")"},
        {"SingleQuoteIsQuotedNotEscaped", "/opt/it's/lumivex", R"("/opt/it's/lumivex")"},
        {"PercentDoubledWithoutQuotes", "/opt/100%/lumivex", "/opt/100%%/lumivex"},
        {"PercentDoubledWithinQuotes", "/opt/100% sure/lumivex", R"("/opt/100%% sure/lumivex")"},
        {"Tilde", "/opt/~x/lumivex", R"("/opt/~x/lumivex")"},
        {"NewLineAndTabAsStringEscapes", "/opt/a\nb\tc", R"("/opt/a\nb\tc")"},
        {"Empty", "", R"("")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(execArgument(c.argument), c.written);
    }
    // The quoted path is followed by a space and the %f field code.
    EXPECT_EQ(execLineForFile("/opt/my pics/lumivex"), R"("/opt/my pics/lumivex" %f)");
}
