#include "metafile_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace lumivex::platform::metafile {
namespace {

constexpr std::uint32_t placeableKey = 0x9AC6CDD7;
constexpr std::uint32_t emfSignature = 0x464D4520; // " EMF"

bool isWmfHeader(const LittleEndian &le, std::int64_t at)
{
    const std::uint16_t type = le.u16(at);
    const std::uint16_t version = le.u16(at + 4);
    return (type == 1 || type == 2) && le.u16(at + 2) == 9 && (version == 0x0100 || version == 0x0300);
}

int clampedToInt(double value) { return int(std::clamp(std::round(value), 0.0, double(INT_MAX))); }

// Calls `visit(function)` for each WMF record up to the end-of-file record;
// false when a record does not lie inside the file or there is no end.
template <typename Visit> bool forEachWmfRecord(const LittleEndian &le, std::int64_t headerAt, Visit visit)
{
    std::int64_t at = headerAt + 2 * std::int64_t(le.u16(headerAt + 2));
    while (at + 6 <= le.size()) {
        const std::int64_t words = le.u32(at);
        if (words < 3 || at + 2 * words > le.size())
            return false;
        const std::uint16_t function = le.u16(at + 4);
        if (function == 0) // META_EOF
            return true;
        visit(function);
        at += 2 * words;
    }
    return false;
}

} // namespace

PixelSize drawingSize(PixelSize own, PixelSize atLeast)
{
    if (!own.valid() || !atLeast.valid() || (atLeast.width >= own.width && atLeast.height >= own.height))
        return own;
    // A side of n pixels drawn at scale s takes n·s pixels rounded up, so the
    // smallest scale that covers a side of t pixels is just over (t - 1) / n.
    // Clamped before it becomes an int: a picture a million times wider than
    // high scales its width far past any int.
    const double scale = std::max(double(atLeast.width - 1) / own.width, double(atLeast.height - 1) / own.height);
    const auto covering = [scale](int side, int wanted) {
        return int(std::clamp(std::max(std::ceil(side * scale), double(wanted)), 1.0, double(side)));
    };
    return {covering(own.width, atLeast.width), covering(own.height, atLeast.height)};
}

std::optional<Kind> kindOf(const LittleEndian &head)
{
    if (head.u32(0) == placeableKey && isWmfHeader(head, placeableHeaderSize))
        return Kind::PlaceableWmf;
    if (isWmfHeader(head, 0))
        return Kind::Wmf;
    if (head.u32(0) == 1 && head.u32(40) == emfSignature)
        return Kind::Emf;
    return std::nullopt;
}

// The placeable header's bounds are in metafile units, `inch` of them an inch.
PixelSize placeableWmfSize(const LittleEndian &file)
{
    const int inch = file.u16(14);
    const int width = std::abs(file.i16(10) - file.i16(6));
    const int height = std::abs(file.i16(12) - file.i16(8));
    if (inch == 0 || width == 0 || height == 0)
        return {};
    return {std::max(1, clampedToInt(width * screenDpi / inch)), std::max(1, clampedToInt(height * screenDpi / inch))};
}

// libwmf's device units are points counted from the window origin; placeable
// metafiles put that origin at the bounds' top left.
PointArea placeableWmfArea(const LittleEndian &file)
{
    const int inch = file.u16(14);
    if (inch == 0)
        return {};
    const double toPoints = 72.0 / inch;
    return {float(std::abs(file.i16(10) - file.i16(6)) * toPoints),
            float(std::abs(file.i16(12) - file.i16(8)) * toPoints)};
}

// The frame is the picture's intended size in 0.01 mm; the bounds, inclusive
// and in the recording device's pixels, stand in when the frame is empty.
PixelSize emfSize(const LittleEndian &file)
{
    const std::int64_t frameWidth = std::int64_t(file.i32(32)) - file.i32(24);
    const std::int64_t frameHeight = std::int64_t(file.i32(36)) - file.i32(28);
    if (frameWidth > 0 && frameHeight > 0)
        return {std::max(1, clampedToInt(double(frameWidth) * screenDpi / 2540.0)),
                std::max(1, clampedToInt(double(frameHeight) * screenDpi / 2540.0))};
    const std::int64_t boundsWidth = std::int64_t(file.i32(16)) - file.i32(8) + 1;
    const std::int64_t boundsHeight = std::int64_t(file.i32(20)) - file.i32(12) + 1;
    if (boundsWidth > 0 && boundsHeight > 0)
        return {clampedToInt(double(boundsWidth)), clampedToInt(double(boundsHeight))};
    return {};
}

bool wmfRecordsIntact(const LittleEndian &file, std::int64_t headerAt)
{
    return forEachWmfRecord(file, headerAt, [](std::uint16_t) {});
}

bool emfRecordsIntact(const LittleEndian &file)
{
    std::int64_t at = 0;
    while (at + 8 <= file.size()) {
        const std::int64_t size = file.u32(at + 4);
        if (size < 8 || size % 4 != 0 || at + size > file.size())
            return false;
        if (file.u32(at) == 14) // EMR_EOF
            return true;
        at += size;
    }
    return false;
}

bool wmfHasText(const LittleEndian &file, std::int64_t headerAt)
{
    bool text = false;
    forEachWmfRecord(file, headerAt, [&](std::uint16_t function) {
        // META_TEXTOUT, META_EXTTEXTOUT, META_CREATEFONTINDIRECT
        text = text || function == 0x0521 || function == 0x0A32 || function == 0x02FB;
    });
    return text;
}

} // namespace lumivex::platform::metafile
