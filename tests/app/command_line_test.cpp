/*
 * Covers reading the picture's path from a command line in both directions. commandLinePath scans
 * one string from its end, and joinArguments quotes only what needs it. A joined single argument
 * scanned back must equal itself. imagePathFromArguments picks the path from a list, and
 * expandHome expands only a leading tilde. readProgramArguments splits a full argument list into
 * the request, the count of arguments left for the toolkit, and the names after "--".
 */
#include "app/command_line.h"
#include "platform/program_folder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace lumivex::app;

TEST(CommandLine, PathScannedFromTheEnd)
{
    struct Case {
        const char *name;
        QString line;
        QString path;
    };
    // Scanning from the end, the last quoted span wins and earlier text is dropped. Text after the
    // closing quote is appended, as in "D:\a.jpgx". A lone quote is removed and the text on both
    // sides is kept. A line with no quotes is taken whole, blanks included.
    const Case cases[] = {
        {"Empty", "", ""},
        {"QuotedPath", R"("C:\pics\a.jpg")", R"(C:\pics\a.jpg)"},
        {"QuotedWithBlank", R"("D:\a b\c.jpg")", R"(D:\a b\c.jpg)"},
        {"UnquotedWithBlankTakenWhole", R"(D:\a b\c.jpg)", R"(D:\a b\c.jpg)"},
        {"LastQuotedArgumentWins", R"(x "D:\a.jpg" "D:\b.jpg")", R"(D:\b.jpg)"},
        {"CharactersAfterLastQuoteJoinThePath", R"("D:\a.jpg"x)", R"(D:\a.jpgx)"},
        {"TextBeforeASingleQuoteKept", R"(/tmp/a"b.jpg)", "/tmp/ab.jpg"},
        {"EmptyQuotes", R"("")", ""},
        {"LinuxQuotedPath", R"(-x "/tmp/my pics/a.jpg")", "/tmp/my pics/a.jpg"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(commandLinePath(c.line), c.path);
    }
}

TEST(CommandLine, ArgumentsJoinedWithBlanksQuotedWhereNeeded)
{
    struct Case {
        const char *name;
        QStringList arguments;
        QString line;
    };
    // Only an argument holding a blank or tab, or an empty one, is quoted. The empty argument
    // becomes two quote marks so it is not lost, and the arguments are joined with single blanks.
    const Case cases[] = {
        {"None", {}, ""},
        {"Plain", {"/tmp/a.jpg"}, "/tmp/a.jpg"},
        {"Blank", {"/tmp/my pics/a.jpg"}, R"("/tmp/my pics/a.jpg")"},
        {"Tab", {"/tmp/a\tb.jpg"}, "\"/tmp/a\tb.jpg\""},
        {"Empty", {""}, R"("")"},
        {"Several", {"-v", "/tmp/my pics/a.jpg", "b.jpg"}, R"(-v "/tmp/my pics/a.jpg" b.jpg)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(joinArguments(c.arguments), c.line);
    }
}

TEST(CommandLine, ImagePathFromArguments)
{
    struct Case {
        const char *name;
        QStringList arguments;
        QString path;
    };
    // The cases with blanks give what joining and then scanning back would give: the last quoted
    // argument. Two plain arguments join into one unquoted line that is taken whole. A quote
    // inside a single argument is kept.
    const Case cases[] = {
        {"None", {}, ""},
        {"Plain", {"/tmp/a.jpg"}, "/tmp/a.jpg"},
        {"BlankInName", {"/tmp/my pics/a.jpg"}, "/tmp/my pics/a.jpg"},
        {"QuoteInName", {R"(/tmp/say "hi".jpg)"}, R"(/tmp/say "hi".jpg)"},
        {"LastOfSeveralWithBlanks", {"/tmp/a b.jpg", "/tmp/c d.jpg"}, "/tmp/c d.jpg"},
        {"SeveralPlainTakenWhole", {"/tmp/a.jpg", "/tmp/b.jpg"}, "/tmp/a.jpg /tmp/b.jpg"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(imagePathFromArguments(c.arguments), c.path);
    }
}

TEST(CommandLine, JoinedSingleArgumentScansBackToItself)
{
    // Ties the two directions together: for one argument, with or without blanks, scanning the
    // joined line gives the argument back.
    for (const QString argument : {"/tmp/my pics/a.jpg", "/tmp/a.jpg", "relative name.gif"}) {
        SCOPED_TRACE(argument.toStdString());
        EXPECT_EQ(commandLinePath(joinArguments({argument})), argument);
    }
}

TEST(CommandLine, ExpandHome)
{
    const QString home = QDir::homePath();
    struct Case {
        QString path;
        QString expanded;
    };
    // Only a leading "~", alone or followed by "/", expands to the home folder. "~other", a tilde
    // later in the path, and the empty string are returned unchanged.
    const Case cases[] = {
        {"~/x", home + "/x"},
        {"~/my pics/a.jpg", home + "/my pics/a.jpg"},
        {"~", home},
        {"~other/x", "~other/x"},
        {"/tmp/~/x", "/tmp/~/x"},
        {"x~", "x~"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(lumivex::platform::expandHome(c.path), c.expanded);
    }
}

TEST(CommandLine, ProgramArgumentsOptionsAndSeparator)
{
    using Request = ProgramArguments::Request;
    struct Case {
        const char *name;
        QStringList arguments; // program name first
        Request request;
        int toolkitArgumentCount;
        QStringList afterSeparator;
    };
    // Only the long forms --help and --version are options, and --help wins in either order.
    // Everything after the first "--" is passed on as names, a second "--" included. The toolkit
    // count covers the program name and the arguments before the separator: for "-platform xcb --"
    // it is 3.
    const Case cases[] = {
        {"NoArguments", {"lumivex"}, Request::ShowViewer, 1, {}},
        {"Picture", {"lumivex", "/tmp/a.jpg"}, Request::ShowViewer, 2, {}},
        {"Help", {"lumivex", "--help"}, Request::Help, 2, {}},
        {"Version", {"lumivex", "--version"}, Request::Version, 2, {}},
        {"HelpWinsOverVersion", {"lumivex", "--version", "--help"}, Request::Help, 3, {}},
        {"HelpAfterAPicture", {"lumivex", "/tmp/a.jpg", "--help"}, Request::Help, 3, {}},
        {"DashNameIsStillAPicture", {"lumivex", "-a.jpg"}, Request::ShowViewer, 2, {}},
        {"ShortFormsAreNoOptions", {"lumivex", "-h"}, Request::ShowViewer, 2, {}},
        {"AfterSeparatorNothingIsAnOption", {"lumivex", "--", "--help"}, Request::ShowViewer, 1, {"--help"}},
        {"NameLikeAToolkitOption", {"lumivex", "--", "-reverse"}, Request::ShowViewer, 1, {"-reverse"}},
        {"ToolkitOptionsBeforeSeparator", {"lumivex", "-platform", "xcb", "--", "-a b.jpg"}, Request::ShowViewer, 3, {"-a b.jpg"}},
        {"SecondSeparatorIsAName", {"lumivex", "--", "--"}, Request::ShowViewer, 1, {"--"}},
        {"SeparatorAlone", {"lumivex", "--"}, Request::ShowViewer, 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramArguments read = readProgramArguments(c.arguments);
        EXPECT_EQ(read.request, c.request);
        EXPECT_EQ(read.toolkitArgumentCount, c.toolkitArgumentCount);
        EXPECT_EQ(read.afterSeparator, c.afterSeparator);
    }
}
