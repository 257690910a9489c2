#pragma once

#include "platform/picture_codec.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lumivex::pages {

// Gallery pages: every picture is the picture file itself, linked by its
// address and scaled by width and height attributes so that its largest side
// has the gallery size; two pictures to a row on a black page. The page's
// text follows the program's fixed template, attributes run together as
// written ("#000000"link=...). Sizes come from the files' headers only,
// nothing is decoded.
//
// A window builds a gallery in three calls: checks the user's answers with
// the rules below (each failing check is one re-ask or warning), makes the
// page with folderGallery() or chosenGallery() (which report progress as
// they go), then writes it with writePage() and opens it.

/// The largest side of the pictures: the number and the exact text written
/// into the page for it ("100"). The text "0" keeps every picture at its own
/// size.
struct GallerySize {
    double pixels = 0;
    QString text = QStringLiteral("0");
};

/// The size kept in the settings (twips, 15 to the pixel): its pixels, and
/// as text the plain decimal of them ("100" for 1500).
GallerySize gallerySizeFromSetting(double twips);

/// The settings' value for a size the user entered: pixels × 15.
double gallerySizeSetting(const GallerySize &size);

/// A size the user typed, in their number format or the "." form; nothing
/// when the text is not a number (the input box asks again, the size box is
/// emptied). The page gets the typed text itself when it is already in the
/// "." form ("100", "0", "1e2"), else the number written in that form
/// ("100,5" typed in a German locale gives "100.5"), so the page reads the
/// same in every locale.
std::optional<GallerySize> parseGallerySize(const QString &typed, const QLocale &locale = QLocale::system());

/// The width and height attributes of one picture of own size `own` (pixels)
/// at `size`: the largest side gets the size text, the other side the size
/// times the sides' ratio with up to 15 significant digits (66.6666666666667);
/// size text "0" gives the own sizes. Nothing when `own` is empty (the
/// header could not be read): such a picture gets no width and height.
struct SizeAttributes {
    QString width;
    QString height;
};
std::optional<SizeAttributes> sizeAttributes(QSize own, const GallerySize &size);

/// What a gallery reports while it is made, for the progress window. Every
/// member may be left empty.
struct GalleryProgress {
    /// The bar's value: the index of each row's first entry as the row
    /// starts, then once more after the last row (a value beyond the count
    /// means full).
    std::function<void(int value)> setValue;
    /// The full path of the picture whose size is being read (the window
    /// shows it in its label while it reads).
    std::function<void(const QString &path)> readingSize;
    /// That size has been read.
    std::function<void()> sizeRead;
};

/// How copying one chosen picture beside the page went.
enum class CopyOutcome {
    NotAsked,     // the gallery does not copy
    Copied,       // a copy is now beside the page (an older one was replaced)
    AlreadyThere, // the picture itself is in the page's folder
    Kept,         // a file of its name was there and is kept, as the user answered
    Failed,       // see copyError; the link points at a missing or older file
};

/// One picture of a gallery, in page order.
struct GalleryEntry {
    QString path; // the picture's full path
    QSize size;   // its pixel size from the header; empty when unreadable
    CopyOutcome copy = CopyOutcome::NotAsked;
    QString copyError;
};

/// A gallery's bytes (ready for writePage()) and its entries.
struct GalleryPage {
    QByteArray bytes;
    QList<GalleryEntry> entries;
};

/// The folder gallery of `folder` listing `names` (the file list's entries,
/// in its order), titled "Zorvan Lumivex · Generated Html of folder: " +
/// folder, each picture linked by its full address.
GalleryPage folderGallery(const QString &folder, const QStringList &names, const GallerySize &size,
                          platform::PictureCodec &codec, const GalleryProgress &progress = {});

/// A picture chosen for the chosen-images gallery: its folder and file name.
struct ChosenPicture {
    QString folder;
    QString name;
};

struct ChosenGallery {
    QList<ChosenPicture> pictures; // in the order they were added
    GallerySize size;
    QString title = QStringLiteral("Generated Html of user selected images");
    /// Empty: the page links each picture where it is. Otherwise the folder
    /// the page is written to (copyFolderOf() of its path): each picture is
    /// first copied there and linked by its bare file name, relative to the
    /// page. Sizes are read from the pictures where they are.
    QString copyFolder;
    /// Asked before a copy replaces `target`, a file this gallery did not
    /// write (one it copied earlier in the same run is replaced, one with the
    /// picture's very bytes is no loss): true replaces it, false keeps it
    /// (Kept). Without it such a file is kept.
    std::function<bool(const QString &target)> mayReplace;
};

/// The chosen-images gallery.
GalleryPage chosenGallery(const ChosenGallery &gallery, platform::PictureCodec &codec,
                          const GalleryProgress &progress = {});

/// Copies `source` into `folder` under its own name through a temporary file
/// renamed over any older copy, so a failed copy leaves the older copy whole.
/// A picture already in `folder` is left alone (AlreadyThere).
struct CopyResult {
    CopyOutcome outcome = CopyOutcome::Failed;
    QString error;
};
CopyResult copyPicture(const QString &source, const QString &folder);

// ---- The rules of the windows' answers ----------------------------------------

/// An output path typed for the folder gallery, "~/" expanded; nothing when
/// the input box must ask again (shorter than 4 characters, or not absolute).
std::optional<QString> folderGalleryPath(const QString &typed);

/// The chosen-images gallery's checks of its output file, in order. Generate
/// warns for either failure; Generate & Open resets the path without a word
/// for InvalidFile and does not look at the ending.
enum class OutputFileCheck {
    Valid,
    InvalidFile,   // 3 characters or fewer, or not absolute
    InvalidEnding, // does not end with "htm" or "html", whatever the case
};
OutputFileCheck checkChosenGalleryOutput(const QString &typed);

/// The warning for a failed check: "Invalid Output file!" or "Invalid Output
/// file name! Must have ''htm'' or ''html'' termination."; empty for Valid.
QString outputFileWarning(OutputFileCheck check);

/// The folder the chosen pictures are copied to for output file `path`: the
/// text up to and including its last "/", in its own letter case ("~/"
/// expanded); nothing when no file name follows that "/".
std::optional<QString> copyFolderOf(const QString &path);

} // namespace lumivex::pages
