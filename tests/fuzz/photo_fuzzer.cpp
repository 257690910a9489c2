// Fuzz target: the photo decoding of the decoder helper (libwebp, libtiff,
// libheif, libjxl, Qt's SVG renderer), in this process, on any bytes of a
// format it recognises. Seeded with small files of each format made by their
// libraries (photo_seeds).
#include "fuzz_input.h"

#include "decoder/photo_decoding.h"

#include <algorithm>
#include <optional>
#include <vector>

using namespace lumivex;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startQt(argc, argv);
    decoder::preparePhotos(decoder::PhotoKind::Heif);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::optional<decoder::PhotoKind> kind =
        platform::photo::kindOf(data, std::min<std::int64_t>(std::int64_t(size), 8192));
    if (!kind)
        return 0;
    decoder::measurePhoto(data, size, *kind);
    std::vector<std::uint32_t> pixels;
    decoder::decodePhoto(data, size, *kind, {64, 48}, [&](decoder::PixelSize drawn) {
        pixels.resize(std::size_t(drawn.width) * std::size_t(drawn.height));
        return pixels.data();
    });
    return 0;
}
