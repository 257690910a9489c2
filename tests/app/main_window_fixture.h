#pragma once

// What the tests of the main window's logic stand on: a MainWindowLogic on the real
// picture codec and fake dialogs, timers, random source and shell, with the
// program folder in a temporary folder of its own (LUMIVEX_HOME) and the
// pictures written by Qt into another.
#include "app/main_window_logic.h"
#include "app/settings_files.h"
#include "menus/menu_table.h"
#include "fakes/fake_desktop.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_services.h"
#include "fakes/qt_printers.h"
#include "platform/program_folder.h"
#include "platform/qt/qt_picture_codec.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace lumivex::menus {
// A menu item as the menus show it: its caption and its number.
inline void PrintTo(MenuItem item, std::ostream *out)
{
    *out << '"' << menuEntry(item).caption << "\" #" << int(item);
}
} // namespace lumivex::menus

namespace lumivex::app {
inline void PrintTo(SecondaryWindow window, std::ostream *out)
{
    *out << "window #" << int(window);
}
} // namespace lumivex::app

namespace lumivex::testing {

using menus::MenuItem;

/// A fresh main window for each test, `logic`, built in SetUp. A fixture
/// that needs more derives from this one: it sets `screenPixels` or
/// `pictureColour` in its constructor, puts its own dialogs in front with
/// logicDialogs(), or starts the window in its own SetUp after this one's.
class MainWindowFixture : public ::testing::Test {
protected:
    static inline const QString bareTitle = QStringLiteral("Zorvan Lumivex");
    static inline const QList<MenuItem> zoomItems = {
        MenuItem::Zoom25,  MenuItem::Zoom50,  MenuItem::Zoom75,  MenuItem::Zoom100, MenuItem::Zoom150,
        MenuItem::Zoom200, MenuItem::Zoom300, MenuItem::Zoom400, MenuItem::Zoom500, MenuItem::BestFit};

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(useTemporaryFolders());
        logic = makeLogic();
    }

    void TearDown() override
    {
        logic.reset();
        if (previousHome.isNull())
            qunsetenv("LUMIVEX_HOME");
        else
            qputenv("LUMIVEX_HOME", previousHome);
    }

    /// Checks both temporary folders and makes the first the program's own
    /// folder until TearDown gives LUMIVEX_HOME back.
    void useTemporaryFolders()
    {
        ASSERT_TRUE(programFolder.isValid());
        ASSERT_TRUE(pictures.isValid());
        previousHome = qgetenv("LUMIVEX_HOME");
        qputenv("LUMIVEX_HOME", QFile::encodeName(programFolder.path()));
    }

    /// The dialogs the windows made by makeLogic() ask through.
    virtual platform::Dialogs &logicDialogs() { return dialogs; }

    app::Services services()
    {
        return {logicDialogs(), codec, timers, random, shell, clipboard, windowCapture, printer};
    }

    /// A new main window on this fixture's services and screen; `logic` is
    /// left as it is.
    std::unique_ptr<app::MainWindowLogic> makeLogic()
    {
        auto made = std::make_unique<app::MainWindowLogic>(services());
        if (!screenPixels.isEmpty()) {
            made->screenWidth = screenPixels.width() * 15.0;
            made->screenHeight = screenPixels.height() * 15.0;
        }
        return made;
    }

    /// A picture of one colour, `size` pixels, written by Qt into the
    /// pictures folder (`name` may name a subfolder that exists); its path.
    QString writePicture(const QString &name, QSize size, const QColor &colour, const char *format = "BMP")
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = pictures.filePath(name);
        EXPECT_TRUE(image.save(path, format)) << path.toStdString();
        return path;
    }
    QString writePicture(const QString &name, QSize size, const char *format = "BMP")
    {
        return writePicture(name, size, pictureColour, format);
    }

    void writeProgramFile(const QString &name, const QByteArray &bytes)
    {
        ASSERT_TRUE(QDir().mkpath(programFolder.path()));
        QFile file(platform::programFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    /// options.ini with the given items (line number -> text), every other
    /// of its lines empty.
    void writeOptions(const std::map<int, QString> &lines)
    {
        QStringList items(app::SettingsRecord::itemCount);
        for (const auto &[line, text] : lines)
            items[line - 1] = text;
        writeProgramFile(app::optionsFileName, itemBytes(items));
    }

    /// The lines of a settings file as the program writes them.
    static QByteArray itemBytes(const QStringList &items)
    {
        QByteArray bytes;
        for (const QString &item : items)
            bytes += item.toUtf8() + "\r\n";
        return bytes;
    }

    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    /// The folder the pictures lie in, as the program names it.
    QString folder() const { return QDir::cleanPath(pictures.path()); }

    /// The title of the file list's entry `index` on show.
    QString normalTitle(int index) const
    {
        return bareTitle + QStringLiteral(" \u00b7 [") + logic->fileList.fullPath(index) + QStringLiteral("] ") +
               QString::number(index + 1) + QStringLiteral(" of ") + QString::number(logic->fileList.count());
    }

    bool checked(MenuItem item) const { return logic->menus.checked(item); }

    /// Those of `items` that carry a check mark, in their order.
    QList<MenuItem> checkedOf(const QList<MenuItem> &items) const
    {
        QList<MenuItem> on;
        for (const MenuItem item : items)
            if (logic->menus.checked(item))
                on.append(item);
        return on;
    }

    /// The menus a spy on popupRequested saw opened, in order.
    static QList<MenuItem> menusOpened(const QList<QList<QVariant>> &spied)
    {
        QList<MenuItem> opened;
        for (const QList<QVariant> &arguments : spied)
            opened.append(arguments.at(0).value<MenuItem>());
        return opened;
    }

    /// The fake behind one of the window's timers, to fire it by hand.
    static fakes::FakeTimer &timer(platform::Timer &which) { return static_cast<fakes::FakeTimer &>(which); }
    fakes::FakeTimer &deferredActionTimer() { return timer(logic->popup.deferredActionTimer()); }
    fakes::FakeTimer &slideTimer() { return timer(logic->slideshow.slideTimer()); }
    fakes::FakeTimer &pointerTimer() { return timer(logic->movement.pointerTimer()); }
    fakes::FakeTimer &fullScreenOnOpenTimer() { return timer(logic->fullScreen.openOnOpenedFileTimer()); }

    QTemporaryDir programFolder;
    QTemporaryDir pictures;
    QByteArray previousHome;
    fakes::FakeDialogs dialogs;
    platform::QtPictureCodec codec;
    fakes::FakeTimerFactory timers;
    fakes::FakeRandom random;
    fakes::FakeShell shell;
    fakes::FakeClipboard clipboard;
    fakes::FakeWindowCapture windowCapture;
    fakes::FakePrinter printer;
    QSize screenPixels;                         // empty: the window's own default
    QColor pictureColour = QColor(200, 40, 40); // of writePicture() without a colour
    std::unique_ptr<app::MainWindowLogic> logic;
};

} // namespace lumivex::testing
