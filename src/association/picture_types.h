#pragma once

#include <QStringList>
#include <span>

namespace lumivex::association {

/// The groups of picture types the association dialog offers, in its order.
enum class PictureGroup { Bitmap, Gif, Jpg, Metafile };

/// One kind of picture file the association binds to the viewer.
struct AssociatedType {
    const char *mimeType; // the desktop's name of the type
    const char *iconName; // its icon in the hicolor theme
    std::span<const char *const> patterns; // the file names of the type
};

/// A check box of the association dialog and the types it stands for.
struct PictureGroupEntry {
    PictureGroup group;
    const char *caption;
    std::span<const AssociatedType> types;
};

/// The four groups, in the dialog's order.
std::span<const PictureGroupEntry> pictureGroups();

/// The entry of one group.
const PictureGroupEntry &pictureGroupEntry(PictureGroup group);

/// The MIME types of `groups`, each once, in the table's order.
QStringList mimeTypesOf(std::span<const PictureGroup> groups);

/// Every type the viewer opens. The installed desktop entry offers them all.
QStringList viewerMimeTypes();

} // namespace lumivex::association
