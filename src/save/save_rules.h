#pragma once

#include "picture_writer.h"

#include "platform/dialogs.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace lumivex::save {

// The rules of the Save as dialog and of its messages, as plain data; the
// dialog shows them and asks its questions through platform::Dialogs. A save
// goes: checkSavePath() (a warning puts proposedPath() back), the Replace
// question for an existing file, encoderRefuses() for a picture of an icon
// or metafile, then savePicture() and saveReport().

/// The title of every Save as message.
inline constexpr const char *saveAsTitle = "Save as...";
/// The Save as command without a picture (critical icon, OK).
inline constexpr const char *noImageToSave = "No Image available to save.";
/// Save with an empty compression box (exclamation icon, OK).
inline constexpr const char *invalidCompression = "Invalid Compression value!";

/// A message and the icon it is shown with.
struct Report {
    QString text;
    platform::MessageIcon icon = platform::MessageIcon::None;
};

/// The proposed file: `favoriteFolder` + "Image0" + n for the first nine
/// saves of the session ("Image01.jpg" ... "Image09.jpg"), then "Image" + n
/// ("Image10.jpg"), where n = saves so far + 1, with `extension`.
QString proposedPath(const QString &favoriteFolder, int savedCount, const QString &extension);

/// The part of `path` the dialog selects: from after the last "/" up to
/// the extension's dot (the last four characters).
struct TextSelection {
    int start = 0;
    int length = 0;
};
TextSelection namePart(const QString &path);

/// "Save to same file name": the current file's folder and name with its
/// last four characters replaced by `extension` (photo.gif gives
/// photo.jpg, photo.jpeg gives photo..jpg); nothing for a name of fewer than
/// four characters.
std::optional<QString> sameNamePath(const QString &folder, const QString &fileName, const QString &extension);

/// Whether "Save to same file name" may be used: not for a picture from the
/// clipboard or a window capture (told by the main window's title).
bool sameNameAllowed(const QString &title);

/// The path after "Save as BMP" is ticked or cleared: its last four
/// characters replaced by `extension` when the fourth from the end is ".",
/// else `extension` appended (/a.jpg gives /a.bmp, /abc gives /abc.bmp).
QString withExtension(const QString &path, const QString &extension);

/// The checks of the path box, in order ("~/" expanded before them).
enum class SavePathCheck {
    Valid,
    InvalidFile,   // 3 characters or fewer, not absolute, or no file name
    InvalidEnding, // its last four characters are not the extension
};
SavePathCheck checkSavePath(const QString &typed, const QString &extension);

/// "Invalid Output file!", or "Invalid Output file name! Must have '' .jpg
/// '' termination." (exclamation icon); empty for Valid.
QString savePathWarning(SavePathCheck check, const QString &extension);

/// What a change of the compression box leads to.
struct CompressionChange {
    QString text;              // the box's new text
    bool selectAll = false;    // the text is selected (it was not a number)
    std::optional<int> slider; // the slider's new value, when it moves
};
/// Empty text is left alone; a number becomes its absolute value (-20 gives
/// 20) and moves the slider when within 0 to 100 (150 stays in the box only);
/// any other text is replaced by the slider's value, selected.
CompressionChange compressionChanged(const QString &text, int sliderValue,
                                     const QLocale &locale = QLocale::system());

/// The question before replacing an existing file (exclamation icon, OK and
/// Cancel): path + " already exists." + blank line + "File size: " + kB +
/// " kB" + blank line + "Replace it?".
QString replaceQuestion(const QString &path, qint64 bytes, const QLocale &locale = QLocale::system());

/// Where a picture comes from, for what the encoder takes.
enum class PictureOrigin {
    Raster,   // a bitmap, JPEG, GIF or other raster file, a pasted, captured or edited picture
    Icon,     // an icon file as loaded
    Metafile, // a WMF or EMF file as loaded
};

/// The origin of the picture loaded from `path`, told by the file's content
/// (a picture edited since it was loaded is Raster whatever its file).
PictureOrigin pictureOriginOf(const QString &path);

/// "Cannot create JPG from this image." (or BMP; critical icon).
Report cannotCreateFromThisImage(PictureFileKind kind);

/// cannotCreateFromThisImage() for a picture the writer does not take as it
/// was loaded: an icon or a metafile. Nothing for every other picture.
std::optional<Report> encoderRefuses(PictureOrigin origin, PictureFileKind kind);

/// The message after savePicture(): kind + " Image " + path + " successfully
/// saved." + blank line + "File size: " + kB + " kB" (information icon);
/// "Cannot create JPG. Not enough space." (critical) when memory ran out;
/// "Invalid Output file!" (exclamation) followed, after a blank line, by the
/// reason when the file could not be written.
Report saveReport(const SaveResult &result, PictureFileKind kind, const QString &path,
                  const QLocale &locale = QLocale::system());

} // namespace lumivex::save
