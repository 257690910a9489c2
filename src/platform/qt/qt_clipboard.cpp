#include "qt_clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QRegularExpression>

#include <optional>
#include <utility>

namespace lumivex::platform {

namespace {

// The picture of `bytes` in an image format, measured before it is decoded;
// nothing when they are no picture.
std::optional<DecodedPicture> pictureOf(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && exceedsPixelLimit(size))
        return DecodedPicture{{}, tooLargePictureText(size)};
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return DecodedPicture{std::move(image), {}};
}

} // namespace

DecodedPicture QtClipboard::image() const
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    // A picture offered as a file's bytes (another program's, PNG first) is
    // measured before anything is allocated for its pixels; a picture of
    // this program is in memory already.
    QStringList formats = data->formats().filter(QRegularExpression(QStringLiteral("^image/")));
    if (formats.removeAll(QStringLiteral("image/png")) > 0)
        formats.prepend(QStringLiteral("image/png"));
    for (const QString &format : std::as_const(formats)) {
        if (std::optional<DecodedPicture> picture = pictureOf(data->data(format)))
            return *picture;
    }
    // Bytes no reader takes are not handed to an unmeasured decode.
    if (!formats.isEmpty() || !data->hasImage())
        return {};
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (exceedsPixelLimit(image.size()))
        return {{}, tooLargePictureText(image.size())};
    return {image, {}};
}

void QtClipboard::setImage(const QImage &picture)
{
    QGuiApplication::clipboard()->setImage(picture);
}

QString QtClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

void QtClipboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

void QtClipboard::clear()
{
    QGuiApplication::clipboard()->clear();
}

} // namespace lumivex::platform
