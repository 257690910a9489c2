/*
 * Holds the static tables behind the association dialog. Each of the four picture groups has its
 * check box caption and the MIME types, icon names and file patterns it covers. The spans point
 * into constexpr arrays of this file, so the entries handed out stay valid for the whole run.
 * pictureGroupEntry and mimeTypesOf search the same table, while viewerMimeTypes is a separate,
 * wider list.
 */
#include "picture_types.h"

#include <algorithm>
#include <array>

namespace lumivex::association {

namespace {

constexpr std::array<const char *, 1> bmpPatterns{"*.bmp"};
constexpr std::array<const char *, 1> dibPatterns{"*.dib"};
constexpr std::array<const char *, 1> gifPatterns{"*.gif"};
constexpr std::array<const char *, 5> jpgPatterns{"*.jpg", "*.jpeg", "*.jpe", "*.jif", "*.jfif"};
constexpr std::array<const char *, 1> emfPatterns{"*.emf"};
constexpr std::array<const char *, 1> wmfPatterns{"*.wmf"};

// .bmp and .dib are one type on the desktop, each with its own icon.
constexpr std::array<AssociatedType, 2> bitmapTypes{{
    {"image/bmp", "lumivex-bmp", bmpPatterns},
    {"image/bmp", "lumivex-dib", dibPatterns},
}};
constexpr std::array<AssociatedType, 1> gifTypes{{{"image/gif", "lumivex-gif", gifPatterns}}};
constexpr std::array<AssociatedType, 1> jpgTypes{{{"image/jpeg", "lumivex-jpg", jpgPatterns}}};
constexpr std::array<AssociatedType, 2> metafileTypes{{
    {"image/emf", "lumivex-emf", emfPatterns},
    {"image/wmf", "lumivex-wmf", wmfPatterns},
}};

constexpr std::array<PictureGroupEntry, 4> groups{{
    {PictureGroup::Bitmap, "&Bitmap Images (*.bmp;*.dib)", bitmapTypes},
    {PictureGroup::Gif, "&Gif Images (*.gif)", gifTypes},
    {PictureGroup::Jpg, "&Jpg Images (*.jfif;*.jif;*.jpg;*.jpe;*.jpeg)", jpgTypes},
    {PictureGroup::Metafile, "&Meta file Images (*.emf;*.wmf)", metafileTypes},
}};

} // namespace

std::span<const PictureGroupEntry> pictureGroups()
{
    return groups;
}

const PictureGroupEntry &pictureGroupEntry(PictureGroup group)
{
    // The result is dereferenced without a check. Each of the four enum values has a row in
    // groups, so a match is always found.
    return *std::find_if(groups.begin(), groups.end(),
                         [group](const PictureGroupEntry &entry) { return entry.group == group; });
}

QStringList mimeTypesOf(std::span<const PictureGroup> chosen)
{
    QStringList types;
    for (const PictureGroupEntry &entry : groups) {
        // The output follows the table's order, not the order of chosen. Example: {Metafile,
        // Bitmap} gives image/bmp, image/emf, image/wmf.
        if (std::find(chosen.begin(), chosen.end(), entry.group) == chosen.end())
            continue;
        for (const AssociatedType &type : entry.types)
            if (!types.contains(QLatin1String(type.mimeType)))
                types.append(QString::fromLatin1(type.mimeType));
    }
    return types;
}

QStringList viewerMimeTypes()
{
    // Holds every type of the four groups plus further types that the dialog does not offer.
    return {
        QStringLiteral("image/bmp"),
        QStringLiteral("image/gif"),
        QStringLiteral("image/jpeg"),
        QStringLiteral("image/vnd.microsoft.icon"),
        QStringLiteral("image/emf"),
        QStringLiteral("image/wmf"),
        QStringLiteral("image/png"),
        QStringLiteral("image/tiff"),
        QStringLiteral("image/webp"),
        QStringLiteral("image/heic"),
        QStringLiteral("image/heif"),
        QStringLiteral("image/avif"),
        QStringLiteral("image/jxl"),
        QStringLiteral("image/svg+xml"),
    };
}

} // namespace lumivex::association
