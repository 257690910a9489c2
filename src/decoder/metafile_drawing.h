#pragma once

// Draws WMF files with libwmf and EMF files with libemf2svg and Qt's SVG
// renderer. The decoder helper runs this on the files the viewer hands it;
// the benchmark and the fuzz targets run it in their own process.

#include "platform/metafile_layout.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace lumivex::decoder {

using platform::metafile::Kind;
using platform::metafile::PixelSize;
using platform::metafile::drawingSize;

/// Why a metafile was not drawn.
enum class Refusal {
    None,
    Damaged,  // records outside the file, or a library gave up on them
    TooLarge, // its own size is over the decoded-pixel limit
    Memory,   // no memory for the picture
    Fonts,    // it draws text and no font for it is installed
};

/// Which fonts libwmf draws text with: the URW fonts it is made for, DejaVu
/// in their place, or none (a metafile with text is then refused).
enum class Fonts { Standard, Fallback, None };

/// The fonts installed on this machine.
Fonts installedFonts();

struct Drawing {
    Refusal refusal = Refusal::None;
    PixelSize own;   // the picture's own size (also when refused for its size)
    PixelSize drawn; // the size of the pixels written; empty when only measured
    bool premultipliedAlpha = false; // 0xAARRGGBB premultiplied, else 0xFFRRGGBB
};

/// Memory for `size` pixels of four bytes, rows without padding; null when
/// there is none.
using PixelTarget = std::function<std::uint32_t *(PixelSize size)>;

/// The own size of a metafile without drawing it (libwmf measures a WMF
/// without a placeable header by scanning its records).
Drawing measureMetafile(const std::uint8_t *data, std::size_t size, Kind kind, Fonts fonts);

/// What drawing a metafile of this kind needs set up before the sandbox
/// (sandbox.h) is entered: for an EMF, Qt's application object and its list
/// of fonts, whose making writes fontconfig's cache and reads the settings.
void prepareDrawing(Kind kind);

/// Draws a metafile at drawingSize(own, atLeast) into the memory `target`
/// gives, on white.
Drawing drawMetafile(const std::uint8_t *data, std::size_t size, Kind kind, PixelSize atLeast, Fonts fonts,
                     const PixelTarget &target);

} // namespace lumivex::decoder
