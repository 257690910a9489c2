#pragma once

// The structure of WMF and EMF files as far as the viewer and its decoder
// helper need it without drawing: which kind a file is, the size it asks to
// be shown at, and whether its records lie inside the file. Plain C++ without
// Qt, so that the decoder helper shares it.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace lumivex::platform::metafile {

/// Little-endian fields of a byte range. A read past the end gives 0, so a
/// short header fails the checks made on it.
class LittleEndian {
public:
    LittleEndian(const void *data, std::int64_t size) : data_(static_cast<const std::uint8_t *>(data)), size_(size) {}

    std::uint16_t u16(std::int64_t at) const
    {
        return at >= 0 && at + 2 <= size_ ? std::uint16_t(data_[at] | (data_[at + 1] << 8)) : 0;
    }
    std::uint32_t u32(std::int64_t at) const
    {
        return at >= 0 && at + 4 <= size_ ? std::uint32_t(u16(at)) | (std::uint32_t(u16(at + 2)) << 16) : 0;
    }
    std::int16_t i16(std::int64_t at) const { return std::int16_t(u16(at)); }
    std::int32_t i32(std::int64_t at) const { return std::int32_t(u32(at)); }
    std::int64_t size() const { return size_; }

private:
    const std::uint8_t *data_;
    std::int64_t size_;
};

enum class Kind { PlaceableWmf, Wmf, Emf };

/// A pixel size; empty when unknown or nonsensical.
struct PixelSize {
    int width = 0;
    int height = 0;
    bool valid() const { return width > 0 && height > 0; }
    std::int64_t pixels() const { return std::int64_t(width) * height; }
    bool operator==(const PixelSize &) const = default;
};

/// The size a picture of `own` size is drawn at to cover `atLeast`: its own
/// size scaled down evenly (to the pixel), never up; `own` when `atLeast` is
/// empty.
PixelSize drawingSize(PixelSize own, PixelSize atLeast);

/// Metafiles are read whole into memory; no drawing needs more than this.
inline constexpr std::int64_t byteLimit = std::int64_t(256) << 20;

/// Metafiles carry physical sizes; the viewer shows them at screen resolution.
inline constexpr double screenDpi = 96.0;
inline constexpr std::int64_t placeableHeaderSize = 22;

/// The kind of metafile the first bytes of a file show, if any.
std::optional<Kind> kindOf(const LittleEndian &head);

/// A placeable WMF's bounds at screen resolution.
PixelSize placeableWmfSize(const LittleEndian &file);
/// The same bounds in the units libwmf draws in (points from the top left).
struct PointArea {
    float width = 0;
    float height = 0;
};
PointArea placeableWmfArea(const LittleEndian &file);

/// An EMF's frame at screen resolution; its bounds when the frame is empty.
PixelSize emfSize(const LittleEndian &file);

/// Each record lies inside the file, up to the end-of-file record.
bool wmfRecordsIntact(const LittleEndian &file, std::int64_t headerAt);
bool emfRecordsIntact(const LittleEndian &file);

/// Where a WMF's records start: after the placeable header, if any.
inline std::int64_t wmfHeaderAt(Kind kind) { return kind == Kind::PlaceableWmf ? placeableHeaderSize : 0; }

/// Whether a WMF (records intact) draws text.
bool wmfHasText(const LittleEndian &file, std::int64_t headerAt);

} // namespace lumivex::platform::metafile
