// Fuzz target: the small files of the program folder as start-up reads
// them. The input, cut at its NUL bytes, is options.ini, position.ini,
// actions.ini, scbar.ini, bmark.ini, an action list, screen.ini and
// scbar2.ini, in that order; the main window's logic starts on them (the
// bookmarks read as their window opens) and writes its settings back.
// Whatever the files hold, what comes back lies within each field's range.
#include "app/main_window_logic.h"
#include "app/settings_files.h"
#include "app/window_screen.h"
#include "fakes/fake_desktop.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_services.h"
#include "platform/program_folder.h"
#include "platform/text_lines.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace lumivex;

namespace {

// No picture is read: the fuzzer is about the text files, and a path in
// them may name any file of the machine.
class NoPictures final : public platform::PictureCodec {
public:
    platform::DecodedPicture load(const QString &) override { return {QImage(), QStringLiteral("not read")}; }
    QSize headerSize(const QString &) override { return {}; }
};

// Removed when the process ends.
std::unique_ptr<QTemporaryDir> programFolder;

const char *const fileNames[] = {"options.ini", "position.ini", "actions.ini", "scbar.ini",
                                 "bmark.ini",   "list.fal",     "screen.ini",  "scbar2.ini"};

void check(bool inRange)
{
    if (!inRange)
        __builtin_trap();
}

void checkNumber(const QString &item, qint64 lowest, qint64 highest)
{
    const std::optional<qint64> value = app::numericValue(item);
    check(value && *value >= lowest && *value <= highest);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    programFolder = std::make_unique<QTemporaryDir>();
    qputenv("LUMIVEX_HOME", QFile::encodeName(programFolder->path()));
    // Start-up without a favorite folder lists the home folder: a small one.
    qputenv("HOME", QFile::encodeName(programFolder->path()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QList<QByteArray> parts = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0');
    for (std::size_t index = 0; index < std::size(fileNames); ++index) {
        QFile file(platform::programFile(QLatin1String(fileNames[index])));
        if (qsizetype(index) < parts.size() && file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(parts[qsizetype(index)]);
        else
            QFile::remove(file.fileName());
    }

    fakes::FakeDialogs dialogs;
    NoPictures codec;
    fakes::FakeTimerFactory timers;
    fakes::FakeRandom random;
    fakes::FakeShell shell;
    fakes::FakeClipboard clipboard;
    fakes::FakeWindowCapture windowCapture;
    fakes::FakePrinter printer;
    {
        app::MainWindowLogic logic({dialogs, codec, timers, random, shell, clipboard, windowCapture, printer});
        logic.startUp({});
        logic.bookmarks.open(bookmarks::BookmarkMode::Call);
        // screen.ini is written only for a known screen.
        QFile::remove(platform::programFile(app::screenFileName));
        logic.writeSettingsFiles();
    }

    namespace range = app::settingRange;
    const QStringList placement = platform::readTextLines(platform::programFile(app::positionFileName));
    check(!placement.isEmpty());
    checkNumber(placement[0], 0, 2);
    if (placement[0].trimmed() == u"0") {
        check(placement.size() == 5);
        checkNumber(placement[1], 1, range::windowSide);
        checkNumber(placement[2], 1, range::windowSide);
        checkNumber(placement[3], -range::windowSide, range::windowSide);
        checkNumber(placement[4], -range::windowSide, range::windowSide);
    }
    const QStringList screen = platform::readTextLines(platform::programFile(app::screenFileName));
    if (!screen.isEmpty()) {
        check(screen.size() == app::RememberedScreen::itemCount);
        checkNumber(screen[1], -range::windowSide, range::windowSide);
        checkNumber(screen[2], -range::windowSide, range::windowSide);
    }
    const app::SettingsRecord record =
        app::SettingsRecord::fromItems(platform::readTextLines(platform::programFile(app::optionsFileName)));
    checkNumber(record.slideInterval, 1, range::longestSlideInterval);
    checkNumber(record.openAllFiles, 0, 1);
    checkNumber(record.openNoPreview, 0, 1);
    checkNumber(record.captureDelay, 0, clipboard::PictureExchange::longestDelay);
    checkNumber(record.lastDirectoryMode, 0, 1);
    checkNumber(record.galleryImageSize, 0, range::largestGallerySide);
    return 0;
}
