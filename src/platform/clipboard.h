#pragma once

#include "picture_codec.h"

#include <QImage>
#include <QString>

namespace lumivex::platform {

/// The system's clipboard: pictures and text.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    /// The picture the clipboard holds: none (and no error) when it holds
    /// none or one that cannot be read; none and the loader's reason
    /// (tooLargePictureText()) for a picture of more than decodedPixelLimit
    /// pixels, measured before it is decoded.
    virtual DecodedPicture image() const = 0;
    /// Puts a picture on the clipboard in place of what it held.
    virtual void setImage(const QImage &picture) = 0;
    /// The plain text the clipboard holds, "" when it holds none.
    virtual QString text() const = 0;
    /// Puts plain text on the clipboard in place of what it held.
    virtual void setText(const QString &text) = 0;
    /// Empties the clipboard.
    virtual void clear() = 0;
};

} // namespace lumivex::platform
