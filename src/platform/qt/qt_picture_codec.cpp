#include "qt_picture_codec.h"

#include <QImageReader>

namespace lumivex::platform {

DecodedPicture QtPictureCodec::load(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    DecodedPicture result;
    result.image = reader.read();
    if (result.image.isNull())
        result.error = reader.errorString();
    return result;
}

QSize QtPictureCodec::headerSize(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    return reader.size();
}

} // namespace lumivex::platform
