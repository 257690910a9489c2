// Fuzz target: the metafile drawing of the decoder helper, in this process,
// on any bytes. libwmf and libemf2svg are known to crash and loop on damaged
// files (that is why the viewer runs them in the helper): this target finds
// such files, which then become fixtures of the tests that the viewer
// survives them. Not part of `make fuzz`; run it by name.
#include "fuzz_input.h"

#include "decoder/metafile_drawing.h"

#include <optional>
#include <vector>

using namespace lumivex;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::optional<decoder::Kind> kind =
        platform::metafile::kindOf(platform::metafile::LittleEndian(data, std::int64_t(size)));
    if (!kind)
        return 0;
    std::vector<std::uint32_t> pixels;
    decoder::drawMetafile(data, size, *kind, {64, 48}, decoder::Fonts::Standard, [&](decoder::PixelSize drawn) {
        pixels.resize(std::size_t(drawn.width) * std::size_t(drawn.height));
        return pixels.data();
    });
    return 0;
}
