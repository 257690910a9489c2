#pragma once

// The picture formats of today's cameras, phones and the web that the viewer
// reads only through its decoder helper, recognised by their first bytes.
// Plain C++ without Qt, so that the viewer and the helper recognise a file
// the same way.

#include <cstdint>
#include <optional>

namespace lumivex::platform::photo {

enum class Kind { WebP, Tiff, Heif, JpegXl, Svg };

/// The kind the first bytes of a file (up to a few kilobytes) show, if any.
std::optional<Kind> kindOf(const std::uint8_t *head, std::int64_t size);

/// Files of these kinds are read whole into the helper's memory; larger ones
/// are not read.
inline constexpr std::int64_t byteLimit = std::int64_t(512) << 20;

} // namespace lumivex::platform::photo
