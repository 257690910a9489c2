#include "qt_read_format.h"

#include <QColorSpace>
#include <QFile>

namespace lumivex::platform::formats {

namespace {

// Qt's reader over an open picture file.
class QtReader {
public:
    explicit QtReader(const PictureFile &file)
    {
        m_opened = m_device.open(file.rewound(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
        m_reader.setDevice(&m_device);
        m_reader.setAutoTransform(true);
    }
    bool opened() const { return m_opened; }
    QImageReader &reader() { return m_reader; }

private:
    QFile m_device;
    QImageReader m_reader;
    bool m_opened = false;
};

} // namespace

// The size read() will return, from headers alone.
QSize QtReadFormat::measured(QImageReader &reader, const PictureFile &file, FileBytes &bytes)
{
    QSize size = sizeForQt(reader, file, bytes);
    // Auto-transform turns the decoded picture; size() reports it unturned.
    if (size.isValid() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    return size;
}

QSize QtReadFormat::headerSize(const PictureFile &file)
{
    FileBytes bytes(file);
    if (const std::optional<QSize> size = sizeFromHeader(file, bytes))
        return *size;
    QtReader qt(file);
    // Qt's WBMP reader measures four zero bytes as 0 x 0: no picture.
    const QSize size = measured(qt.reader(), file, bytes);
    return size.isEmpty() ? QSize() : size;
}

DecodedPicture QtReadFormat::decode(const PictureFile &file, const DecodeRequest &request)
{
    Q_UNUSED(request);
    DecodedPicture picture = readWithQt(file);
    convertToSrgb(picture.image, file);
    return picture;
}

DecodedPicture QtReadFormat::readWithQt(const PictureFile &file)
{
    FileBytes bytes(file);
    if (const std::optional<QString> problem = problemForQt(file, bytes))
        return failed(*problem);

    QtReader qt(file);
    QImageReader &reader = qt.reader();
    const QSize size = measured(reader, file, bytes);
    if (size.isValid() && exceedsPixelLimit(size))
        return failed(tooLargePictureText(size));
    QImage image;
    if (const std::optional<QString> problem = prepareRead(reader, file, bytes, size, image))
        return failed(*problem);
    if (reader.read(&image) && !image.isNull())
        return {image, {}};
    if (reader.error() == QImageReader::UnsupportedFormatError)
        return failed(QStringLiteral("The file is not a picture this viewer can read."));
    return failed(QStringLiteral("The picture is damaged (%1).").arg(reader.errorString()));
}

// The windows draw in sRGB. A picture whose file embeds a colour profile
// other than sRGB has its pixels converted to sRGB once, as it leaves the
// decoder, so that the windows, thumbnails, Save as and the clipboard all see
// the same colours; a picture without a profile, or with one Qt cannot read,
// keeps its pixels, and so does one whose profile Qt takes for sRGB's (the
// sRGB profiles cameras embed, curves given as tables included).
void QtReadFormat::convertToSrgb(QImage &image, const PictureFile &file)
{
    const QColorSpace space = image.colorSpace();
    if (!space.isValid() || space == QColorSpace::SRgb)
        return;
    if (!embedsColourProfile(file))
        return;
    image.convertToColorSpace(QColorSpace::SRgb);
}

} // namespace lumivex::platform::formats
