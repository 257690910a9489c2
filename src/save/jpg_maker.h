#pragma once

#include "save_rules.h"

#include "platform/picture_codec.h"

#include <QString>

#include <optional>

namespace lumivex::save {

// JPG Maker's conversion of one chosen file to a JPEG file in the output
// folder. The window checks the output folder, asks makeQuestion, then
// converts the list in order and shows each entry's report (if any) in list
// order; convertToJpeg() may run for several entries at once on worker
// threads, with one exception: entries whose output paths are equal
// (photo.bmp and photo.gif both give photo.jpg) must be converted in list
// order, so that the later one is the file left, as in a single run.

/// The title of JPG Maker's own messages.
inline constexpr const char *jpgMakerTitle = "JPG Maker...";
/// The question before a run (warning icon, Yes and No).
inline constexpr const char *makeQuestion =
    "Generation may take a while.\r\nThe Program will be minimized and then automaticaly return after the "
    "generation is completed.\r\n\r\nBe sure not to set an Output Directory that is equal to where one or more of "
    "the images are. This may result on the OVERWRITTING of those images.\r\n\r\nDo you wish do continue?";
/// The report at the end of a run, also when some entries failed
/// (information icon).
inline constexpr const char *madeMessage = "JPGs successfully created.";

/// "Invalid Output directory." (critical icon) for an output folder text
/// that is empty, shorter than 3 characters or not an absolute path (a
/// leading "~/" stands for the home folder); nothing otherwise.
std::optional<QString> outputFolderError(const QString &outputFolder);

/// The output file of `source`: the output folder, "/" unless it ends with
/// one, the file name without its last four characters, `suffix`, ".jpg"
/// (beach.gif with _web gives beach_web.jpg, photo.jpeg gives photo..jpg).
struct OutputName {
    enum class Rule {
        Named,   // `path` holds the output file
        Skipped, // the name is empty or one character: nothing is converted, nothing said
        Invalid, // the name has two or three characters: the entry fails
    };
    Rule rule = Rule::Invalid;
    QString path;
};
OutputName jpgMakerOutput(const QString &outputFolder, const QString &source, const QString &suffix);

/// How the conversion of one entry went.
struct Conversion {
    enum class Outcome {
        Converted,
        Skipped,        // a one-character name: nothing written, nothing to say
        Failed,         // not a picture, unreadable, or not written: "Error creating image ..."
        EncoderRefused, // an icon or a metafile: "Cannot find file"
        OutOfMemory,    // "Not enough memory"
    };
    Outcome outcome = Outcome::Failed;
    QString outputPath;
    QString reason; // what went wrong, for Failed
};

/// Reads `source` with `codec` and writes it as a JPEG file named by
/// jpgMakerOutput() at quality 100 - `compression`, replacing an existing
/// file whole. Safe to call from worker threads with a thread-safe codec.
Conversion convertToJpeg(platform::PictureCodec &codec, const QString &source, const QString &outputFolder,
                         const QString &suffix, int compression);

/// convertToJpeg() in two steps, so that one file can be written while the
/// next is read: the entry read and encoded (a Converted conversion whose
/// file waits to be written, or how it went otherwise), then its file
/// written.
struct PreparedConversion {
    Conversion conversion;
    EncodedJpeg jpeg;

    bool waitsToBeWritten() const { return conversion.outcome == Conversion::Outcome::Converted; }
};
PreparedConversion prepareConversion(platform::PictureCodec &codec, const QString &source,
                                     const QString &outputFolder, const QString &suffix, int compression);
Conversion finishConversion(const PreparedConversion &prepared);

/// The message for an entry, shown before the run goes on; nothing for a
/// converted or skipped entry.
/// Failed: "Error creating image " + source + ". Creation will proceed."
/// (critical icon, title "JPG Maker..."), followed after a blank line by the
/// reason. EncoderRefused: "Cannot find file"; OutOfMemory: "Not enough
/// memory" (no icon, title "Error encountered!").
struct TitledReport {
    Report report;
    QString title;
};
std::optional<TitledReport> conversionReport(const Conversion &conversion, const QString &source);

} // namespace lumivex::save
