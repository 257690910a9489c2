/*
 * Makes the JPG Maker's output: jpgMakerOutput derives the JPEG's path from the source's name,
 * prepareConversion loads and encodes the picture, trying a direct path for BMP files first, and
 * finishConversion writes the result. Outcomes come from the codec, the encoder and the writer,
 * and conversionReport turns a failed one into a message box text with its title and icon.
 */
#include "jpg_maker.h"

#include "platform/numbers.h"
#include "platform/program_folder.h"

namespace lumivex::save {

std::optional<QString> outputFolderError(const QString &outputFolder)
{
    // A relative folder would be taken from wherever the program was
    // started: only an absolute one (or one under "~/") is an output folder.
    if (outputFolder.size() < 3 || !platform::expandHome(outputFolder).startsWith(u'/'))
        return QStringLiteral("Invalid Output directory.");
    return std::nullopt;
}

OutputName jpgMakerOutput(const QString &outputFolder, const QString &source, const QString &suffix)
{
    // A source without any slash gives its whole string as the name.
    const QString name = source.mid(source.lastIndexOf(u'/') + 1);
    // An empty or one-character name is passed over without a report.
    if (name.size() <= 1)
        return {OutputName::Rule::Skipped, {}};
    // Two or three characters leave nothing once a four-character extension is cut off.
    if (name.size() < 4)
        return {OutputName::Rule::Invalid, {}};
    // The last four characters are cut whatever they are: "cat.bmp" with suffix "_s" gives
    // "cat_s.jpg", and "cat.jpeg" gives "cat._s.jpg".
    return {OutputName::Rule::Named,
            platform::withFinalSlash(platform::expandHome(outputFolder)) + name.chopped(4) + suffix
                + QStringLiteral(".jpg")};
}

namespace {

Conversion conversionOf(const SaveResult &saved, const QString &outputPath)
{
    using Outcome = Conversion::Outcome;
    switch (saved.status) {
    case SaveResult::Status::Saved:
        return {Outcome::Converted, outputPath, {}};
    case SaveResult::Status::OutOfMemory:
        return {Outcome::OutOfMemory, outputPath, saved.reason};
    case SaveResult::Status::NoPicture:
    case SaveResult::Status::WriteFailed:
        // No picture and a failed write are both reported as failures with the reason the save
        // gave.
        break;
    }
    return {Outcome::Failed, outputPath, saved.reason};
}

// A conversion ready to write `jpeg`, or failed as its encoding did.
PreparedConversion encoded(EncodedJpeg jpeg, const QString &outputPath)
{
    // A failed encoding carries no JPEG, so nothing is left to write.
    if (!jpeg.ok())
        return {conversionOf(jpeg.failure, outputPath), {}};
    return {{Conversion::Outcome::Converted, outputPath, {}}, std::move(jpeg)};
}

} // namespace

PreparedConversion prepareConversion(platform::PictureCodec &codec, const QString &source,
                                     const QString &outputFolder, const QString &suffix, int compression)
{
    using Outcome = Conversion::Outcome;
    const int quality = jpegQuality(compression);
    // The most common BMP files go from their pixels straight to the encoder.
    const OutputName output = jpgMakerOutput(outputFolder, source, suffix);
    if (output.rule == OutputName::Rule::Named) {
        // encodeBmpFileAsJpeg gives nothing when the file is not one of the BMP files it reads;
        // the general path below follows.
        if (std::optional<EncodedJpeg> direct = encodeBmpFileAsJpeg(source, quality))
            return encoded(std::move(*direct), output.path);
    }
    // The picture is loaded before the name's rule is looked at, so an unreadable file is reported
    // as a failure even where its name would be skipped.
    const platform::DecodedPicture picture = codec.load(source);
    if (!picture.ok())
        return {{Outcome::Failed, {}, picture.error}, {}};
    if (output.rule == OutputName::Rule::Skipped)
        return {{Outcome::Skipped, {}, {}}, {}};
    if (output.rule == OutputName::Rule::Invalid)
        return {{Outcome::Failed, {}, QStringLiteral("The file name is too short to make a JPEG file name of it.")}, {}};
    // The output path is kept so that finishConversion and the report see which file was refused.
    if (pictureOriginOf(source) != PictureOrigin::Raster)
        return {{Outcome::EncoderRefused, output.path, {}}, {}};
    return encoded(encodeJpeg(picture.image, quality), output.path);
}

Conversion finishConversion(const PreparedConversion &prepared)
{
    // Failures, skips and refusals come back as they were prepared, with nothing written.
    if (!prepared.waitsToBeWritten())
        return prepared.conversion;
    // The outcome of the write replaces the Converted set at preparation.
    return conversionOf(writeJpeg(prepared.jpeg, prepared.conversion.outputPath), prepared.conversion.outputPath);
}

Conversion convertToJpeg(platform::PictureCodec &codec, const QString &source, const QString &outputFolder,
                         const QString &suffix, int compression)
{
    // Preparation and writing follow each other at once, on the calling thread.
    return finishConversion(prepareConversion(codec, source, outputFolder, suffix, compression));
}

std::optional<TitledReport> conversionReport(const Conversion &conversion, const QString &source)
{
    const QString encoderTitle = QStringLiteral("Error encountered!");
    switch (conversion.outcome) {
    // A converted or skipped file needs no message.
    case Conversion::Outcome::Converted:
    case Conversion::Outcome::Skipped:
        return std::nullopt;
    case Conversion::Outcome::EncoderRefused:
        // Both encoder messages share the title "Error encountered!" and show no icon.
        return TitledReport{{QStringLiteral("Cannot find file"), platform::MessageIcon::None}, encoderTitle};
    case Conversion::Outcome::OutOfMemory:
        return TitledReport{{QStringLiteral("Not enough memory"), platform::MessageIcon::None}, encoderTitle};
    case Conversion::Outcome::Failed:
        break;
    }
    // Only Failed reaches here: the message names the source and says the run goes on.
    QString text = QStringLiteral("Error creating image ") + source + QStringLiteral(". Creation will proceed.");
    if (!conversion.reason.isEmpty())
        text += QStringLiteral("\r\n\r\n") + conversion.reason;
    return TitledReport{{text, platform::MessageIcon::Critical}, QString::fromLatin1(jpgMakerTitle)};
}

} // namespace lumivex::save
