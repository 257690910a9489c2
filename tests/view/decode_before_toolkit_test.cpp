// The start-up decode runs on workers before the window toolkit exists and
// while it is being made: the picture kinds a command line may name are
// decoded and reduced for drawing, over and over, on two workers while the
// application object is made on the main thread. Nothing of that work may
// reach for the application (its fonts, its screens' painters): a reduction
// done with a painter dies as soon as one of them does.
//
// This program makes its application itself, in the test, and so has a main
// function of its own.
#include "platform/qt/qt_picture_codec.h"
#include "platform/picture_fixtures.h"
#include "view/decode_ahead.h"
#include "view/image_view.h"

#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace lumivex::platform;

// Run once on the main thread while the application is half made: the
// application object exists, its window system (and with it its fonts and
// screens) not yet. The messages of Qt's plug-in loader, which finds the
// window system's plug-in, tell when.
std::function<void()> whileHalfMade;
std::thread::id mainThread;
QtMessageHandler passOn = nullptr;
void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (qstrcmp(context.category, "qt.core.plugin.factoryloader") == 0) {
        if (std::this_thread::get_id() == mainThread && QGuiApplication::instance()
            && !QGuiApplication::primaryScreen() && whileHalfMade)
            std::exchange(whileHalfMade, nullptr)();
        return;
    }
    passOn(type, context, message);
}

struct PictureKind {
    const char *name;
    QByteArray bytes;
    QSize own; // as shown, turned when the file says so
};

QImage filled(QSize size, QImage::Format format, QColor colour)
{
    QImage image(size, format);
    if (format == QImage::Format_Indexed8) {
        image.setColorTable({colour.rgb(), qRgb(0, 0, 0)});
        image.fill(0);
    } else {
        image.fill(colour);
    }
    return image;
}

std::vector<PictureKind> pictureKinds()
{
    const QSize size(240, 160);
    const QColor colour(200, 120, 40);
    const QByteArray greyJpeg = libjpegOf(filled(size, QImage::Format_RGB32, QColor(150, 150, 150)), 0, true);
    return {
        {"grey.jpg", greyJpeg, size},
        {"grey-turned.jpg", withExifOrientation(greyJpeg, 6), size.transposed()},
        {"colour-turned.jpg", withExifOrientation(jpegOf(filled(size, QImage::Format_RGB32, colour)), 8),
         size.transposed()},
        {"cmyk.jpg", cmykJpeg(size), size},
        {"progressive.jpg", jpegOf(filled(size, QImage::Format_RGB32, colour), 90, true), size},
        {"deep.png", encoded(filled(size, QImage::Format_RGBX64, colour), "png"), size},
        {"deep-grey.png", encoded(filled(size, QImage::Format_Grayscale16, colour), "png"), size},
        {"paletted.png", encoded(filled(size, QImage::Format_Indexed8, colour), "png"), size},
        {"palette.gif", gif(size, size, {[](int x, int) { return x % 2; }}), size},
        {"icon.ico", icon({filled(QSize(128, 128), QImage::Format_ARGB32, colour)}), QSize(128, 128)},
        {"paletted.bmp", encoded(filled(size, QImage::Format_Indexed8, colour), "bmp"), size},
    };
}

// Every pixel format a picture may come in from a reader or an edit.
std::vector<QImage> everyFormat()
{
    std::vector<QImage> pictures;
    for (int format = QImage::Format_Mono; format < QImage::NImageFormats; ++format)
        pictures.push_back(filled(QSize(9, 6), QImage::Format(format), QColor(200, 120, 40)));
    return pictures;
}

TEST(DecodeBeforeToolkit, PicturesDecodedWhileTheApplicationIsMadeAreReducedWithoutIt)
{
    ASSERT_EQ(QGuiApplication::instance(), nullptr);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::vector<std::pair<QString, QSize>> files;
    for (const PictureKind &kind : pictureKinds()) {
        const QString path = folder.filePath(QLatin1String(kind.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(kind.bytes), kind.bytes.size());
        files.emplace_back(path, kind.own);
    }
    const std::vector<QImage> formats = everyFormat();

    lumivex::platform::QtPictureCodec codec;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable roundDone;
    int decodeRounds = 0;
    int reduceRounds = 0;
    std::vector<std::string> failures;
    const auto report = [&](const std::vector<std::string> &wrong, int &rounds) {
        const std::lock_guard lock(mutex);
        failures.insert(failures.end(), wrong.begin(), wrong.end());
        ++rounds;
        roundDone.notify_all();
    };
    // The files decoded as start-up decodes them.
    const auto decode = [&] {
        while (!stop) {
            std::vector<std::string> wrong;
            for (const auto &[path, own] : files) {
                // Reduced by less than half: no step of the decoder's own
                // scaling, the whole reduction is the drawing's.
                const QSize box(own.width() * 3 / 4, own.height() * 3 / 4);
                const DecodedPicture picture = lumivex::view::decodeFitted(codec, path, box);
                if (!picture.ok() || picture.image.size() != box)
                    wrong.push_back(path.toStdString() + " decoded " + std::to_string(picture.image.width()) + "x"
                                    + std::to_string(picture.image.height()));
            }
            report(wrong, decodeRounds);
        }
    };
    // Small pictures of every format, reduced over and over: many
    // reductions fall within the making of the application.
    const auto reduce = [&] {
        while (!stop) {
            std::vector<std::string> wrong;
            for (const QImage &picture : formats) {
                const QImage reduced = lumivex::view::pictureForDrawing(picture, QSize(7, 5));
                if (reduced.size() != QSize(7, 5))
                    wrong.push_back("format " + std::to_string(int(picture.format())) + " not reduced");
            }
            report(wrong, reduceRounds);
        }
    };
    const auto waitForRounds = [&](int decodes, int reductions) {
        std::unique_lock lock(mutex);
        roundDone.wait(lock, [&] { return decodeRounds >= decodes && reduceRounds >= reductions; });
        return std::pair(decodeRounds, reduceRounds);
    };

    std::vector<std::thread> workers;
    workers.emplace_back(decode);
    workers.emplace_back(decode);
    workers.emplace_back(reduce);
    workers.emplace_back(reduce);
    // Every worker under way before the application is made, again while
    // it is half made (a decode and many reductions), and once it is made.
    waitForRounds(2, 2);
    bool halfMade = false;
    whileHalfMade = [&] {
        halfMade = true;
        const auto [decodesBefore, reductionsBefore] = waitForRounds(0, 0);
        waitForRounds(decodesBefore + 2, reductionsBefore + 50);
    };
    mainThread = std::this_thread::get_id();
    QLoggingCategory::setFilterRules(QStringLiteral("qt.core.plugin.factoryloader.debug=true"));
    passOn = qInstallMessageHandler(onMessage);
    {
        int argc = 1;
        char name[] = "decode_before_toolkit_tests";
        char *argv[] = {name, nullptr};
        QGuiApplication application(argc, argv);
        whileHalfMade = nullptr;
        const auto [decodesMade, reductionsMade] = waitForRounds(0, 0);
        waitForRounds(decodesMade + 2, reductionsMade + 2);
        stop = true;
        for (std::thread &worker : workers)
            worker.join();
    }
    qInstallMessageHandler(passOn);
    EXPECT_TRUE(halfMade) << "the workers never ran while the application was half made";
    EXPECT_TRUE(failures.empty()) << failures.front();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
