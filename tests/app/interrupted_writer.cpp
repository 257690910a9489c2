// The writer the interrupted-write test kills: it writes the user's files
// through the code the viewer writes them with (the settings files, the
// bookmarks, an action list, a picture of Save as, an output of JPG Maker),
// in two versions that differ in every file.
//
//   interrupted_writer once A|B <folder>   writes version A or B once
//   interrupted_writer loop <folder>       writes B, A, B, A, ... until killed
#include "app/settings_files.h"
#include "platform/qt/qt_picture_codec.h"
#include "platform/text_lines.h"
#include "save/jpg_maker.h"
#include "save/picture_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <csignal>
#include <sys/prctl.h>

namespace {

using namespace lumivex;

// A picture of some size, so that its writes take a while, different in
// each version.
QImage pictureOf(char version)
{
    QImage picture(1600, 1200, QImage::Format_RGB32);
    picture.fill(version == 'A' ? QColor(200, 40, 40) : QColor(40, 40, 200));
    QPainter painter(&picture);
    for (int line = 0; line < 1200; line += 7)
        painter.drawLine(0, line, 1600, version == 'A' ? 1200 - line : line / 2);
    return picture;
}

// Long lines, so that the small text files take more than one write too.
QStringList linesOf(char version, int count)
{
    QStringList lines;
    for (int index = 0; index < count; ++index)
        lines.append(QString(2000 + index * 37 + (version == 'A' ? 0 : 5000), QLatin1Char(version)) +
                     QString::number(index));
    return lines;
}

bool writeVersion(const QString &folder, char version, platform::PictureCodec &codec)
{
    bool ok = true;
    app::SettingsRecord record = app::SettingsRecord::fromItems(linesOf(version, app::SettingsRecord::itemCount));
    ok &= app::writeItems(folder + QStringLiteral("/options.ini"), record.toItems());
    app::Placement placement{0, version == 'A' ? 10455.0 : 12000.0, 7245, 300, version == 'A' ? 200.0 : 2000.0};
    ok &= app::writeItems(folder + QStringLiteral("/position.ini"), app::placementItems(placement));
    ok &= platform::writeTextLines(folder + QStringLiteral("/bmark.ini"), linesOf(version, 25)).ok;
    ok &= platform::writeTextLines(folder + QStringLiteral("/list.fal"), linesOf(version, 60)).ok;
    ok &= save::savePicture(pictureOf(version), folder + QStringLiteral("/saved.jpg"), save::PictureFileKind::Jpeg,
                            version == 'A' ? 90 : 60)
              .ok();
    // JPG Maker converts the same source each time, at another compression.
    ok &= save::convertToJpeg(codec, folder + QStringLiteral("/source/picture.bmp"), folder, QStringLiteral("_made"),
                              version == 'A' ? 0 : 40)
              .outcome == save::Conversion::Outcome::Converted;
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3)
        return 2;
    const QString folder = arguments.last();
    const QString source = folder + QStringLiteral("/source/picture.bmp");
    if (!QFileInfo::exists(source)) {
        QDir().mkpath(folder + QStringLiteral("/source"));
        if (!pictureOf('A').save(source, "BMP"))
            return 2;
    }
    platform::QtPictureCodec codec;
    if (arguments[1] == u"once" && arguments.size() == 4)
        return writeVersion(folder, arguments[2].toLatin1().at(0), codec) ? 0 : 1;
    if (arguments[1] != u"loop")
        return 2;
    // Never left running: it dies with the test, and stops on its own
    // after a minute.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    QElapsedTimer running;
    running.start();
    std::puts("writing");
    std::fflush(stdout);
    for (char version = 'B'; running.elapsed() < 60000; version = version == 'A' ? 'B' : 'A')
        writeVersion(folder, version, codec);
    return 0;
}
