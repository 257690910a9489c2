/*
 * Tests the settings file layer: items are written one per line with CR LF, into folders made as
 * needed, replacing any old file whole, and read back trimmed and padded or cut to the count asked
 * for. A known record is written and its bytes compared line by line, then read back into its
 * fields. The small codes behind the items are checked both ways: numbers padded with blanks,
 * booleans as 1 and 0, check pairs and position locks as single digits. A failed write must leave
 * the old file as it was and nothing else in its folder.
 */
#include "app/settings_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace lumivex::app;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be read gives a marker instead of empty bytes, so it never passes for the
    // empty file the NoItems case expects.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void putFile(const QString &path, const QByteArray &bytes)
{
    // Parent folders are made first, so a case can plant a file at any depth of its temporary
    // folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A record as a quit would write it: every field has its own value, so a
// field written on the wrong line shows in the bytes.
SettingsRecord knownRecord()
{
    SettingsRecord record;
    // Both checks on give code "3", the first line of the known bytes.
    record.autohideAndShareColours = pairCode(true, true);
    // A non-negative number is written with a blank on each side: " 1000 ".
    record.slideInterval = numericItem(1000);
    record.fileTypeKey = QStringLiteral("*.emf;*.wmf");
    record.background = QStringLiteral("8388608");
    record.openAllFiles = numericItem(1);
    record.openNoPreview = numericItem(0);
    record.captureDelay = numericItem(3);
    record.visibleFrame = booleanItem(true);
    record.startZoom = QStringLiteral("todo");
    record.favoriteDirectory = QStringLiteral("/home/ana/pics, 2024/");
    record.editingProgram = QStringLiteral("none");
    record.fullScreenOnOpen = booleanItem(false);
    record.fullScreenTitle = booleanItem(true);
    record.logoImage = QStringLiteral("default");
    record.oneClickFolder = booleanItem(false);
    record.cornerPreview = booleanItem(true);
    record.bestFitOnStart = booleanItem(false);
    record.lastDirectoryMode = numericItem(1);
    // Only the second check on gives code "2".
    record.slideMode = pairCode(false, true);
    record.listTextColour = QStringLiteral("default");
    record.listBackColour = QStringLiteral("16777215");
    record.keyMoveStep = QStringLiteral("/4");
    record.galleryImageSize = numericItem(9000);
    record.alwaysShowMouse = booleanItem(true);
    // Top and left locked give code "5".
    record.positionLock = positionLockCode({.top = true, .left = true});
    record.normalOpenDialog = booleanItem(false);
    record.middleButtonAction = booleanItem(true);
    record.autoGifViewer = booleanItem(false);
    record.loopInFolder = booleanItem(true);
    record.hideShortcutBar = booleanItem(true);
    return record;
}

// Thirty lines, one for each field of the known record and in the same order, each ending in CR
// LF; numeric items keep their blanks, booleans are 1 or 0.
const QByteArray knownOptionsBytes = "3\r\n"
                                     " 1000 \r\n"
                                     "*.emf;*.wmf\r\n"
                                     "8388608\r\n"
                                     " 1 \r\n"
                                     " 0 \r\n"
                                     " 3 \r\n"
                                     "1\r\n"
                                     "todo\r\n"
                                     "/home/ana/pics, 2024/\r\n"
                                     "none\r\n"
                                     "0\r\n"
                                     "1\r\n"
                                     "default\r\n"
                                     "0\r\n"
                                     "1\r\n"
                                     "0\r\n"
                                     " 1 \r\n"
                                     "2\r\n"
                                     "default\r\n"
                                     "16777215\r\n"
                                     "/4\r\n"
                                     " 9000 \r\n"
                                     "1\r\n"
                                     "5\r\n"
                                     "0\r\n"
                                     "1\r\n"
                                     "0\r\n"
                                     "1\r\n"
                                     "1\r\n";

} // namespace

TEST(SettingsFiles, WritesItemsWithCrLfIntoAFolderItCreates)
{
    struct Case {
        const char *name;
        QStringList items;
        QByteArray bytes;
    };
    // Maximized and minimized placements write only the state. A normal one adds width, height,
    // left and top, rounded: 7244.6 to 7245, -150.4 to -150, 600.5 to 601; a negative number has
    // no leading blank.
    const Case cases[] = {
        {"OptionsRecord", knownRecord().toItems(), knownOptionsBytes},
        {"PositionMaximized", placementItems({.state = 2, .width = 10455, .height = 7245}),
         " 2 \r\n"},
        {"PositionMinimized", placementItems({.state = 1, .width = 9000, .height = 6000}),
         " 1 \r\n"},
        {"PositionNormalRoundsTwips",
         placementItems({.state = 0, .width = 10455, .height = 7244.6, .left = -150.4, .top = 600.5}),
         " 0 \r\n 10455 \r\n 7245 \r\n-150 \r\n 601 \r\n"},
        {"EmptyItemsKeepTheirLines", {"", "default", ""}, "\r\ndefault\r\n\r\n"},
        {"NonAsciiAsUtf8", {QStringLiteral("/home/zoë/Bilder/")}, "/home/zo\xc3\xab/Bilder/\r\n"},
        {"NoItems", {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // None of the path's folders exists yet in the fresh temporary folder, so the write must
        // make config/lumivex itself.
        const QString path = dir.filePath(QStringLiteral("config/lumivex/settings.ini"));
        EXPECT_TRUE(writeItems(path, c.items));
        EXPECT_EQ(fileBytes(path), c.bytes);
    }
}

TEST(SettingsFiles, ReplacesALongerOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(positionFileName);
    // Five old lines, then a write of one: none of the old tail may remain after it.
    putFile(path, " 0 \r\n 10455 \r\n 7245 \r\n 300 \r\n 450 \r\n");
    EXPECT_TRUE(writeItems(path, placementItems({.state = 2})));
    EXPECT_EQ(fileBytes(path), " 2 \r\n");
}

TEST(SettingsFiles, ReadsItemsOfEveryLineEndTrimmedAndPadded)
{
    struct Case {
        const char *name;
        std::optional<QByteArray> bytes; // nothing: no file at all
        int count;
        QStringList items;
    };
    // readItems always gives exactly the count asked for. Lines end at LF, with or without CR, and
    // a last line without an end still counts; blanks and tabs are trimmed. A short file is padded
    // with empty items, extra lines are dropped, and a missing file gives all empty items.
    const Case cases[] = {
        {"CrLf", "3\r\n 1000 \r\nall\r\n", 3, {"3", "1000", "all"}},
        {"Lf", "3\n 1000 \nall\n", 3, {"3", "1000", "all"}},
        {"MixedAndNoFinalLineEnd", "3\r\n 1000 \nall", 3, {"3", "1000", "all"}},
        {"BlanksAndTabsTrimmed", "  -5 \t\r\n\t\t\r\n  my pics  \r\n", 3, {"-5", "", "my pics"}},
        {"CommaStaysInsideTheItem", "/home/ana/pics, 2024/\r\nnone\r\n", 2,
         {"/home/ana/pics, 2024/", "none"}},
        {"ShortFileRestEmpty", " 2 \r\n", 5, {"2", "", "", "", ""}},
        {"LongFileExtraLinesIgnored", "1\r\n2\r\n3\r\n4\r\n", 2, {"1", "2"}},
        {"EmptyFile", "", 2, {"", ""}},
        {"MissingFile", std::nullopt, 3, {"", "", ""}},
        {"Utf8", "/home/zo\xc3\xab/\r\n", 1, {QStringLiteral("/home/zoë/")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(optionsFileName);
        if (c.bytes)
            putFile(path, *c.bytes);
        EXPECT_EQ(readItems(path, c.count), c.items);
    }
}

TEST(SettingsFiles, OptionsFileReadsBackIntoTheRecordFields)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(optionsFileName);
    // The known record goes through the file and back; numbers come back trimmed, " 1000 " as
    // "1000", and codes as the digits written.
    ASSERT_TRUE(writeItems(path, knownRecord().toItems()));

    const SettingsRecord read = SettingsRecord::fromItems(readItems(path, SettingsRecord::itemCount));
    EXPECT_EQ(read.autohideAndShareColours, "3");
    EXPECT_EQ(read.slideInterval, "1000");
    EXPECT_EQ(numericValue(read.slideInterval), 1000);
    EXPECT_EQ(read.favoriteDirectory, "/home/ana/pics, 2024/");
    EXPECT_EQ(read.lastDirectoryMode, "1");
    EXPECT_EQ(read.slideMode, "2");
    EXPECT_EQ(read.keyMoveStep, "/4");
    EXPECT_EQ(read.galleryImageSize, "9000");
    EXPECT_EQ(read.positionLock, "5");
    EXPECT_EQ(read.hideShortcutBar, "1");
}

TEST(SettingsFiles, RecordFromFewerItemsLeavesTheRestEmpty)
{
    // Three items fill the first three fields and leave the rest empty, while toItems still gives
    // the full item count.
    const SettingsRecord record = SettingsRecord::fromItems({"1", "2500", "jpg"});
    EXPECT_EQ(record.autohideAndShareColours, "1");
    EXPECT_EQ(record.slideInterval, "2500");
    EXPECT_EQ(record.fileTypeKey, "jpg");
    EXPECT_EQ(record.background, "");
    EXPECT_EQ(record.hideShortcutBar, "");
    EXPECT_EQ(record.toItems().size(), SettingsRecord::itemCount);
}

TEST(SettingsFiles, FailedWriteKeepsWhatWasThere)
{
    // Each case names the path written and the file that must survive it.
    struct Case {
        const char *name;
        QString target;
        QString kept;
    };
    const QString longName = QString(250, u'o');
    // Each case blocks the write in its own way: a file named blocker stands where the folder
    // should be, a folder named options.ini holds a file, and a target name of 250 letters is a
    // file already there.
    const Case cases[] = {
        {"ParentIsAFile", "blocker/options.ini", "blocker"},
        {"TargetIsAFolder", "options.ini", "options.ini/inner.ini"},
        {"NoRoomForTheTemporaryName", longName, longName},
    };
    const QByteArray oldBytes = "3\r\n 1000 \r\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        putFile(dir.filePath(c.kept), oldBytes);
        EXPECT_FALSE(writeItems(dir.filePath(c.target), {"0", " 500 "}));
        EXPECT_EQ(fileBytes(dir.filePath(c.kept)), oldBytes);
        // Afterwards the folder holds only the first part of the kept path, so no part-written
        // file stays behind next to it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{c.kept.section(u'/', 0, 0)});
    }
}

TEST(SettingsFiles, NumericItems)
{
    struct Written {
        qint64 value;
        const char *item;
    };
    // A negative number has no leading blank, its minus in the blank's place: -5 becomes "-5 ".
    for (const Written &w : {Written{1000, " 1000 "}, Written{0, " 0 "}, Written{-5, "-5 "}}) {
        SCOPED_TRACE(w.value);
        EXPECT_EQ(numericItem(w.value), w.item);
    }

    struct Read {
        const char *item;
        std::optional<qint64> value;
    };
    // Blanks and tabs around a number and a plus sign are accepted; empty, blank, a sign alone or
    // apart from the digits, blanks within, a decimal point, letters and a value past the qint64
    // range all give no value.
    const Read reads[] = {
        {" 1000 ", 1000},   {"-5 ", -5},    {"\t42\t", 42},    {"+7", 7},
        {"0", 0},           {"", {}},       {"  ", {}},        {"abc", {}},
        {"1.5", {}},        {"12a", {}},    {"-", {}},         {"- 5", {}},
        {"1 000", {}},      {"99999999999999999999", {}},
    };
    for (const Read &r : reads) {
        SCOPED_TRACE(r.item);
        EXPECT_EQ(numericValue(QString::fromUtf8(r.item)), r.value);
    }

    EXPECT_EQ(booleanItem(true), "1");
    EXPECT_EQ(booleanItem(false), "0");
}

TEST(SettingsFiles, CheckPairCodesBothWays)
{
    struct Case {
        bool first, second;
        const char *code;
    };
    // The code is the first check plus twice the second: (true, false) is 1, (false, true) is 2,
    // both are 3.
    const Case cases[] = {{false, false, "0"}, {true, false, "1"}, {false, true, "2"}, {true, true, "3"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(pairCode(c.first, c.second), c.code);
        const CheckPair pair = pairFromCode(c.code);
        EXPECT_EQ(pair.first, c.first);
        EXPECT_EQ(pair.second, c.second);
    }
    // Any other code, "13" too although it starts with a known digit, gives both checks off.
    for (const char *unknown : {"", "4", "13", "x"}) {
        SCOPED_TRACE(unknown);
        const CheckPair pair = pairFromCode(unknown);
        EXPECT_FALSE(pair.first);
        EXPECT_FALSE(pair.second);
    }
}

TEST(SettingsFiles, PositionLockCodesBothWays)
{
    struct Case {
        const char *name;
        PositionLocks locks;
        const char *code;
    };
    const Case cases[] = {
        {"None", {}, "0"},
        {"Top", {.top = true}, "1"},
        {"Bottom", {.bottom = true}, "2"},
        {"Left", {.left = true}, "3"},
        {"Right", {.right = true}, "4"},
        {"TopLeft", {.top = true, .left = true}, "5"},
        {"TopRight", {.top = true, .right = true}, "6"},
        {"BottomLeft", {.bottom = true, .left = true}, "7"},
        {"BottomRight", {.bottom = true, .right = true}, "8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(positionLockCode(c.locks), c.code);
        const PositionLocks read = positionLocksFromCode(c.code);
        EXPECT_EQ(read.top, c.locks.top);
        EXPECT_EQ(read.bottom, c.locks.bottom);
        EXPECT_EQ(read.left, c.locks.left);
        EXPECT_EQ(read.right, c.locks.right);
    }
    // Codes past 8, empty or not a number give no lock at all.
    for (const char *unknown : {"", "9", "15", "top"}) {
        SCOPED_TRACE(unknown);
        const PositionLocks read = positionLocksFromCode(unknown);
        EXPECT_FALSE(read.top || read.bottom || read.left || read.right);
    }
    // Opposite locks are never on together; if they were, top and left win.
    EXPECT_EQ(positionLockCode({.top = true, .bottom = true}), "1");
    // Left wins over right, so bottom, left and right together give BottomLeft, code 7.
    EXPECT_EQ(positionLockCode({.bottom = true, .left = true, .right = true}), "7");
}
