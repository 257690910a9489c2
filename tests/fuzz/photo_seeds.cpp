// Writes the seed files of photo_fuzzer into a folder: a small file of each
// format the decoder helper reads, made by the format's own library.
#include "photo_fixtures.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>

using namespace lumivex::platform;

int main(int argc, char **argv)
{
    // Exit code 2 means the single folder argument is missing; 1 means a seed could not be made or
    // fully written.
    if (argc != 2)
        return 2;
    QImage picture(48, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The picture is red on the left half and blue on the right, so a mirrored or turned decode
    // shows in its pixels.
    QPainter(&picture).fillRect(24, 0, 24, 32, Qt::blue);
    const QColorSpace adobe(QColorSpace::AdobeRgb);
    namespace f = photo_fixtures;
    // Each seed pairs a file name with bytes made by the format's own library, some with a colour
    // space or animation.
    const std::pair<const char *, QByteArray> seeds[] = {
        {"picture.webp", f::webp(picture)},
        {"turned.webp", f::webp(picture, 6, adobe)},
        {"animated.webp", f::animatedWebp({picture, picture.mirrored(true, false)})},
        {"picture.tif", f::tiff(picture)},
        {"wide.tif", f::tiff(picture, f::TiffKind::Rgb16, 6, adobe)},
        {"cmyk.tif", f::tiff(picture, f::TiffKind::Cmyk8)},
        {"picture.heic", f::heic(picture)},
        {"picture.avif", f::avif(picture)},
        {"picture.jxl", f::jpegXl(picture)},
        {"turned.jxl", f::jpegXl(picture, 6)},
        {"drawing.svg", f::svgHalves(48, 32)},
    };
    for (const auto &[name, bytes] : seeds) {
        QFile file(QString::fromLocal8Bit(argv[1]) + QLatin1Char('/') + QLatin1String(name));
        // Empty bytes mean the library made no file. The run fails instead of writing an empty
        // seed or a short one.
        if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
    }
    return 0;
}
