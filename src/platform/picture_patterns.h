#pragma once

/// The name patterns of the formats the viewer reads beyond BMP, DIB, GIF,
/// JPEG, ICO, WMF and EMF, in the order every image pattern lists them after
/// those: the file list's "&Image Files", the Open dialogs' image patterns
/// and the count of Jump to Directory. A string literal, so that the
/// patterns that are compile-time constants can be joined with it.
#define LUMIVEX_MORE_PICTURE_PATTERNS "*.png;*.tif;*.tiff;*.webp;*.heic;*.heif;*.avif;*.jxl;*.svg"
