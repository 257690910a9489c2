#pragma once

#include "platform/picture_codec.h"
#include "platform/qt/decoder_process.h"

#include <memory>
#include <thread>
#include <vector>

namespace lumivex::platform {

namespace formats {
class PictureFormat;
class PictureFile;
} // namespace formats

/// The program's picture reader: libjpeg (the library Qt's own JPEG reader
/// uses) for everyday JPEG files, so that they can be decoded at a reduced
/// scale and into recycled pixel memory; Qt's image readers for PNG, GIF, BMP,
/// ICO and unusual JPEG files; the decoder helper (a process of its own, see
/// DecoderProcess) for WMF, EMF, TIFF, WebP, HEIF/AVIF, JPEG XL and SVG, drawn
/// or scaled to the size asked for. Header sizes of JPEG, BMP, GIF and PNG
/// files are read directly. Each format has a reader of its own
/// (picture_formats/, listed in format_table.cpp). Safe to use from worker
/// threads.
///
/// The thread that makes the codec is taken to be the one the user waits on
/// (the user-interface thread): a large JPEG it decodes whole has its lower
/// rows decoded on a second core at the same time, the same pixels sooner.
/// Decodes on other threads (work ahead, thumbnails) keep to their own core.
class QtPictureCodec final : public PictureCodec {
public:
    /// Raises Qt's process-wide image allocation limit (once) so that every
    /// picture within decodedPixelLimit can be decoded.
    QtPictureCodec();
    explicit QtPictureCodec(DecoderHelperSettings helper);
    ~QtPictureCodec() override;

    DecodedPicture load(const QString &path) override;
    DecodedPicture loadScaled(const QString &path, QSize atLeast) override;
    DecodedPicture loadRegion(const QString &path, QRect region) override;
    bool decodeRest(const QString &path, const DecodedPicture &picture,
                    const std::function<bool(int rows)> &progress) override;
    QSize headerSize(const QString &path) override;

private:
    DecodedPicture decode(const QString &path, QSize atLeast, QRect region = QRect());

    formats::PictureFormat &formatOf(const formats::PictureFile &file) const;

    std::vector<std::unique_ptr<formats::PictureFormat>> m_formats; // by formats::Format
    std::thread::id m_waitingThread;
};

} // namespace lumivex::platform
