#pragma once

#include "platform/qt/picture_formats/picture_file.h"
#include "platform/qt/picture_formats/picture_format.h"

#include <QImageReader>

#include <optional>

namespace lumivex::platform::formats {

/// A format decoded by Qt's image readers, with the checks a format makes
/// before any reader of Qt's looks at the file (even asking a PNG reader for
/// the size makes libpng read the chunks before the pixels).
class QtReadFormat : public PictureFormat {
public:
    QSize headerSize(const PictureFile &file) override;
    DecodedPicture decode(const PictureFile &file, const DecodeRequest &request) override;

protected:
    /// Why Qt's reader must not be handed the file, if it must not.
    virtual std::optional<QString> problemForQt(const PictureFile &file, FileBytes &bytes)
    {
        Q_UNUSED(file);
        Q_UNUSED(bytes);
        return {};
    }
    /// The size the format's header gives directly, without Qt's reader;
    /// nothing when Qt's reader is to measure.
    virtual std::optional<QSize> sizeFromHeader(const PictureFile &file, FileBytes &bytes)
    {
        Q_UNUSED(file);
        Q_UNUSED(bytes);
        return {};
    }
    /// The size the reader's read() gives, before its automatic turn.
    virtual QSize sizeForQt(QImageReader &reader, const PictureFile &file, FileBytes &bytes)
    {
        Q_UNUSED(file);
        Q_UNUSED(bytes);
        return reader.size();
    }
    /// Readies the reader once the size is known to be within the limit:
    /// which of several pictures it reads, and the picture it reads into
    /// (`into`, null for one of the reader's own); why not, if it cannot.
    virtual std::optional<QString> prepareRead(QImageReader &reader, const PictureFile &file, FileBytes &bytes,
                                               QSize size, QImage &into)
    {
        Q_UNUSED(reader);
        Q_UNUSED(file);
        Q_UNUSED(bytes);
        Q_UNUSED(size);
        Q_UNUSED(into);
        return {};
    }
    /// Whether the colour space Qt's reader gives a picture of this file
    /// comes from a colour profile the file embeds.
    virtual bool embedsColourProfile(const PictureFile &file)
    {
        Q_UNUSED(file);
        return true;
    }

    /// The picture as Qt's reader decodes it, after the checks above.
    DecodedPicture readWithQt(const PictureFile &file);
    /// The colours of a decoded picture brought to sRGB.
    void convertToSrgb(QImage &image, const PictureFile &file);

private:
    QSize measured(QImageReader &reader, const PictureFile &file, FileBytes &bytes);
};

} // namespace lumivex::platform::formats
