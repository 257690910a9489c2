/*
 * Recognises the helper-only picture formats from a file's leading bytes; kindOf tries WebP, TIFF,
 * JPEG XL, HEIF and SVG in turn and returns the first match. Every byte test goes through a
 * bounds-checked prefix comparison, so a head shorter than a signature fails that test instead of
 * reading past it.
 */
#include "photo_kinds.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace lumivex::platform::photo {

namespace {

// True only when `bytes` fit wholly inside the head at offset `at`.
bool startsWith(const std::uint8_t *head, std::int64_t size, std::int64_t at, std::string_view bytes)
{
    return at >= 0 && at + std::int64_t(bytes.size()) <= size && std::memcmp(head + at, bytes.data(), bytes.size()) == 0;
}

// An ISO base media file whose brand is one of HEIF's (HEVC pictures) or
// AVIF's (AV1 pictures): the major brand or, for a generic major brand,
// one of the compatible ones listed with it.
bool isHeif(const std::uint8_t *head, std::int64_t size)
{
    // Sixteen bytes cover the major brand at 8 and the minor version at 12.
    if (!startsWith(head, size, 4, "ftyp") || size < 16)
        return false;
    const std::int64_t boxSize = (std::int64_t(head[0]) << 24) | (head[1] << 16) | (head[2] << 8) | head[3];
    static constexpr std::string_view brands[] = {"heic", "heix", "hevc", "hevx", "heim", "heis",
                                                  "hevm", "hevs", "avif", "avis"};
    const auto branded = [&](std::int64_t at) {
        return std::any_of(std::begin(brands), std::end(brands),
                           [&](std::string_view brand) { return startsWith(head, size, at, brand); });
    };
    if (branded(8))
        return true;
    if (!startsWith(head, size, 8, "mif1") && !startsWith(head, size, 8, "msf1"))
        return false;
    // Compatible brands run in four-byte steps from 16 to the box's end or the head's end,
    // whichever comes first: a 24-byte box checks 16 and 20.
    for (std::int64_t at = 16; at + 4 <= std::min(boxSize, size); at += 4)
        if (branded(at))
            return true;
    return false;
}

// An SVG drawing: text whose first element, after an XML declaration,
// comments and a document type, is <svg.
bool isSvg(const std::uint8_t *head, std::int64_t size)
{
    std::string_view text(reinterpret_cast<const char *>(head), size_t(size));
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    // At most 64 declarations, comments and document types are skipped before giving up.
    for (int parts = 0; parts < 64; ++parts) {
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
            text.remove_prefix(1);
        // The name must end at a blank or '>', so "<svgx" is not taken.
        if (text.substr(0, 4) == "<svg")
            return text.size() > 4 && (std::isspace(static_cast<unsigned char>(text[4])) || text[4] == '>');
        std::string_view end;
        // Comments are matched before other "<!" parts since a comment may contain '>' before its
        // end.
        if (text.substr(0, 2) == "<?")
            end = "?>";
        else if (text.substr(0, 4) == "<!--")
            end = "-->";
        else if (text.substr(0, 2) == "<!")
            end = ">";
        else
            return false;
        const size_t at = text.find(end);
        if (at == std::string_view::npos)
            return false;
        text.remove_prefix(at + end.size());
    }
    return false;
}

} // namespace

std::optional<Kind> kindOf(const std::uint8_t *head, std::int64_t size)
{
    // The four bytes between the two tags are not checked.
    if (startsWith(head, size, 0, "RIFF") && startsWith(head, size, 8, "WEBP"))
        return Kind::WebP;
    if (startsWith(head, size, 0, std::string_view("II*\0", 4)) || startsWith(head, size, 0, std::string_view("MM\0*", 4)))
        return Kind::Tiff;
    if (startsWith(head, size, 0, "\xFF\x0A")
        || startsWith(head, size, 0, std::string_view("\0\0\0\x0CJXL \x0D\x0A\x87\x0A", 12)))
        return Kind::JpegXl;
    if (isHeif(head, size))
        return Kind::Heif;
    if (isSvg(head, size))
        return Kind::Svg;
    return {};
}

} // namespace lumivex::platform::photo
