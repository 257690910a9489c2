#include "metafile_drawing.h"

#include "platform/picture_codec.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace lumivex::decoder {

using platform::metafile::LittleEndian;

namespace {

// The URW fonts libwmf looks for by default, and DejaVu, which takes their
// place when they are missing.
constexpr const char *standardFontFolder = "/usr/share/fonts/type1/urw-base35";
constexpr const char *fallbackFontFolder = "/usr/share/fonts/truetype/dejavu";

bool fileExists(const std::string &path) { return ::access(path.c_str(), R_OK) == 0; }

// libwmf's thirteen standard PostScript fonts, drawn with DejaVu: the six
// faces of fonts-dejavu-core, the italic ones upright. libwmf keeps one font
// a file path, so a face drawn for two fonts is named by two paths.
wmfMapping fallbackFontMap[] = {
    {const_cast<char *>("Times-Roman"), const_cast<char *>("DejaVuSerif.ttf"), FT_ENCODING_NONE},
    {const_cast<char *>("Times-Italic"), const_cast<char *>("./DejaVuSerif.ttf"), FT_ENCODING_NONE},
    {const_cast<char *>("Times-Bold"), const_cast<char *>("DejaVuSerif-Bold.ttf"), FT_ENCODING_NONE},
    {const_cast<char *>("Times-BoldItalic"), const_cast<char *>("./DejaVuSerif-Bold.ttf"), FT_ENCODING_NONE},
    {const_cast<char *>("Helvetica"), const_cast<char *>("DejaVuSans.ttf"), FT_ENCODING_NONE},
    {const_cast<char *>("Helvetica-Oblique"), const_cast<char *>("./DejaVuSans.ttf"), FT_ENCODING_NONE},
    {const_cast<char *>("Helvetica-Bold"), const_cast<char *>("DejaVuSans-Bold.ttf"), FT_ENCODING_NONE},
    {const_cast<char *>("Helvetica-BoldOblique"), const_cast<char *>("./DejaVuSans-Bold.ttf"), FT_ENCODING_NONE},
    {const_cast<char *>("Courier"), const_cast<char *>("DejaVuSansMono.ttf"), FT_ENCODING_NONE},
    {const_cast<char *>("Courier-Oblique"), const_cast<char *>("./DejaVuSansMono.ttf"), FT_ENCODING_NONE},
    {const_cast<char *>("Courier-Bold"), const_cast<char *>("DejaVuSansMono-Bold.ttf"), FT_ENCODING_NONE},
    {const_cast<char *>("Courier-BoldOblique"), const_cast<char *>("./DejaVuSansMono-Bold.ttf"), FT_ENCODING_NONE},
    {const_cast<char *>("Symbol"), const_cast<char *>("././DejaVuSans.ttf"), FT_ENCODING_NONE},
    {nullptr, nullptr, FT_ENCODING_NONE},
};

bool tooLarge(PixelSize size) { return size.pixels() > platform::decodedPixelLimit; }

Drawing refused(Refusal refusal, PixelSize own = {}) { return {refusal, own, {}, false}; }

// One libwmf session over a metafile in memory, drawing with its gd device.
class WmfPlayer {
public:
    WmfPlayer(const std::uint8_t *data, std::size_t size, Fonts fonts)
    {
        wmfAPI_Options options{};
        options.function = wmf_gd_function;
        unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        char *folders[] = {const_cast<char *>(fallbackFontFolder), nullptr};
        if (fonts == Fonts::Fallback) {
            options.fontdirs = folders;
            options.font.ps = fallbackFontMap;
            flags |= WMF_OPT_FONTDIRS | WMF_OPT_FONTMAP;
        }
        if (wmf_api_create(&api_, flags, &options) != wmf_E_None) {
            api_ = nullptr; // libwmf has released everything
            return;
        }
        // libwmf reads the metafile in place and never writes to it.
        opened_ = wmf_mem_open(api_, const_cast<unsigned char *>(data), long(size)) == wmf_E_None;
        scanned_ = opened_ && wmf_scan(api_, 0, &drawnArea_) == wmf_E_None;
    }
    ~WmfPlayer()
    {
        // The gd picture libwmf draws into has no exported way to be freed:
        // it lives until the process ends (the helper's, right after).
        if (opened_)
            wmf_mem_close(api_);
        if (api_)
            wmf_api_destroy(api_);
    }
    WmfPlayer(const WmfPlayer &) = delete;
    WmfPlayer &operator=(const WmfPlayer &) = delete;

    bool scanned() const { return scanned_; }
    bool outOfMemory() const { return api_ && api_->err == wmf_E_InsMem; }

    // The size libwmf gives a metafile without a placeable header: the
    // extent of what it draws.
    PixelSize drawnSize()
    {
        unsigned int width = 0;
        unsigned int height = 0;
        if (wmf_display_size(api_, &width, &height, platform::metafile::screenDpi, platform::metafile::screenDpi)
            != wmf_E_None)
            return {};
        return {int(std::min(width, 0x7FFFFFFFu)), int(std::min(height, 0x7FFFFFFFu))};
    }
    const wmfD_Rect &drawnArea() const { return drawnArea_; }

    // Plays the metafile so that `area` (device units) fills `size` pixels,
    // copied opaque to `pixels`.
    bool draw(PixelSize size, wmfD_Rect area, std::uint32_t *pixels)
    {
        wmf_gd_t *device = WMF_GD_GetData(api_);
        device->type = wmf_gd_image;
        device->width = unsigned(size.width);
        device->height = unsigned(size.height);
        device->bbox = area;
        if (wmf_play(api_, 0, &area) != wmf_E_None || !device->gd_image)
            return false;
        const int *drawn = wmf_gd_image_pixels(device->gd_image);
        if (!drawn)
            return false;
        const std::size_t count = std::size_t(size.width) * std::size_t(size.height);
        for (std::size_t i = 0; i < count; ++i)
            pixels[i] = 0xFF000000u | (std::uint32_t(drawn[i]) & 0xFFFFFFu);
        return true;
    }

private:
    wmfAPI *api_ = nullptr;
    bool opened_ = false;
    bool scanned_ = false;
    wmfD_Rect drawnArea_{};
};

// measure: only the own size is wanted.
Drawing runWmf(const std::uint8_t *data, std::size_t size, Kind kind, PixelSize atLeast, Fonts fonts,
               const PixelTarget *target)
{
    const LittleEndian file(data, std::int64_t(size));
    const std::int64_t headerAt = platform::metafile::wmfHeaderAt(kind);
    if (!platform::metafile::wmfRecordsIntact(file, headerAt))
        return refused(Refusal::Damaged);
    const bool placeable = kind == Kind::PlaceableWmf;
    PixelSize own = placeable ? platform::metafile::placeableWmfSize(file) : PixelSize();
    if (placeable && !own.valid())
        return refused(Refusal::Damaged);
    if (tooLarge(own))
        return refused(Refusal::TooLarge, own);
    if (fonts == Fonts::None && platform::metafile::wmfHasText(file, headerAt))
        return refused(Refusal::Fonts, own);

    WmfPlayer player(data, size, fonts);
    if (!player.scanned())
        return refused(player.outOfMemory() ? Refusal::Memory : Refusal::Damaged, own);
    if (!placeable) {
        own = player.drawnSize();
        if (!own.valid())
            return refused(Refusal::Damaged);
        if (tooLarge(own))
            return refused(Refusal::TooLarge, own);
    }
    if (!target)
        return {Refusal::None, own, {}, false};

    const PixelSize drawn = drawingSize(own, atLeast);
    std::uint32_t *pixels = (*target)(drawn);
    if (!pixels)
        return refused(Refusal::Memory, own);
    wmfD_Rect area = player.drawnArea();
    if (placeable) {
        const platform::metafile::PointArea points = platform::metafile::placeableWmfArea(file);
        area = {{0, 0}, {points.width, points.height}};
    }
    if (!player.draw(drawn, area, pixels))
        return refused(player.outOfMemory() ? Refusal::Memory : Refusal::Damaged, own);
    return {Refusal::None, own, drawn, false};
}

// Qt's SVG renderer needs a GUI application for the fonts of any text.
void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "lumivex-decoder";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication *application = new QGuiApplication(argc, argv);
    Q_UNUSED(application);
}

Drawing runEmf(const std::uint8_t *data, std::size_t size, PixelSize atLeast, const PixelTarget *target)
{
    const LittleEndian file(data, std::int64_t(size));
    const PixelSize own = platform::metafile::emfSize(file);
    if (!own.valid() || !platform::metafile::emfRecordsIntact(file))
        return refused(Refusal::Damaged);
    if (tooLarge(own))
        return refused(Refusal::TooLarge, own);
    if (!target)
        return {Refusal::None, own, {}, false};

    QByteArray svg;
    {
        // Without a name-space prefix: with one, libemf2svg writes clip
        // paths whose tags do not match, which Qt's renderer rightly refuses.
        generatorOptions options{};
        options.nameSpace = nullptr;
        options.emfplus = true;
        options.svgDelimiter = true;
        char *text = nullptr;
        std::size_t length = 0;
        // libemf2svg reads the metafile in place and never writes to it.
        const int converted = emf2svg(reinterpret_cast<char *>(const_cast<std::uint8_t *>(data)), size, &text,
                                      &length, &options);
        if (converted && text)
            svg = QByteArray(text, qsizetype(length));
        std::free(text);
    }
    if (svg.isEmpty())
        return refused(Refusal::Damaged, own);
    ensureGuiApplication();
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return refused(Refusal::Damaged, own);

    const PixelSize drawn = drawingSize(own, atLeast);
    std::uint32_t *pixels = (*target)(drawn);
    if (!pixels)
        return refused(Refusal::Memory, own);
    QImage image(reinterpret_cast<uchar *>(pixels), drawn.width, drawn.height, qsizetype(drawn.width) * 4,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white); // on white, like the WMF pictures libwmf draws
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, drawn.width, drawn.height));
    painter.end();
    return {Refusal::None, own, drawn, true};
}

} // namespace

Fonts installedFonts()
{
    // LUMIVEX_DECODER_FONTS=fallback or none makes the tests see a machine
    // without the standard fonts, or without any.
    const char *simulated = std::getenv("LUMIVEX_DECODER_FONTS");
    const std::string pretend = simulated ? simulated : "";
    if (pretend.empty() && fileExists(std::string(standardFontFolder) + "/NimbusSans-Regular.t1"))
        return Fonts::Standard;
    if (pretend != "none" && fileExists(std::string(fallbackFontFolder) + "/DejaVuSans.ttf"))
        return Fonts::Fallback;
    return Fonts::None;
}

void prepareDrawing(Kind kind)
{
    if (kind != Kind::Emf)
        return;
    ensureGuiApplication();
    QFontDatabase::families();
}

Drawing measureMetafile(const std::uint8_t *data, std::size_t size, Kind kind, Fonts fonts)
{
    return kind == Kind::Emf ? runEmf(data, size, {}, nullptr) : runWmf(data, size, kind, {}, fonts, nullptr);
}

Drawing drawMetafile(const std::uint8_t *data, std::size_t size, Kind kind, PixelSize atLeast, Fonts fonts,
                     const PixelTarget &target)
{
    return kind == Kind::Emf ? runEmf(data, size, atLeast, &target)
                             : runWmf(data, size, kind, atLeast, fonts, &target);
}

} // namespace lumivex::decoder
