/*
 * Rules for the Save as dialog, written as free functions that only return data. Paths are
 * proposed, selected and checked here, compression box text is turned into a slider value, and the
 * reports and questions are built with their icons. pictureOriginOf() alone touches the disk: it
 * reads a file's header to tell whether the picture can be handed to the encoder as it was loaded.
 */
#include "save_rules.h"

#include "platform/file_write.h"
#include "platform/numbers.h"
#include "platform/program_folder.h"

#include <QFile>
#include <QtEndian>

#include <cmath>

namespace lumivex::save {

QString proposedPath(const QString &favoriteFolder, int savedCount, const QString &extension)
{
    // savedCount 8 gives "Image0" + "9" = Image09; savedCount 9 gives "Image" + "10" = Image10, so
    // the names stay two digits wide until the ninety-ninth save.
    return platform::withFinalSlash(favoriteFolder) + (savedCount <= 8 ? QStringLiteral("Image0") : QStringLiteral("Image"))
           + QString::number(savedCount + 1) + extension;
}

TextSelection namePart(const QString &path)
{
    // With no "/" in the path, lastIndexOf gives -1 and the selection starts at 0.
    const int start = int(path.lastIndexOf(u'/') + 1);
    // For "/home/a/Image01.jpg" (19 characters) the start is 8 and the length is 19 - 4 - 8 = 7,
    // which selects "Image01". The max keeps the length at zero for names shorter than an
    // extension.
    return {start, std::max(0, int(path.size()) - 4 - start)};
}

std::optional<QString> sameNamePath(const QString &folder, const QString &fileName, const QString &extension)
{
    // chopped(4) needs at least four characters, so shorter names give no path.
    if (fileName.size() < 4)
        return std::nullopt;
    return platform::withFinalSlash(folder) + fileName.chopped(4) + extension;
}

bool sameNameAllowed(const QString &title)
{
    return title != u"Zorvan Lumivex · Image from ClipBoard" && title != u"Zorvan Lumivex · Image of Active Window";
}

QString withExtension(const QString &path, const QString &extension)
{
    // Only a dot exactly four characters from the end counts as an extension: "/a.jpeg" gets
    // ".bmp" appended, giving "/a.jpeg.bmp".
    if (path.size() >= 4 && path.at(path.size() - 4) == u'.')
        return path.chopped(4) + extension;
    return path + extension;
}

SavePathCheck checkSavePath(const QString &typed, const QString &extension)
{
    const QString path = platform::expandHome(typed);
    // Without this size test the path would be too short for right(4) to mean anything.
    if (path.size() <= 3 || !path.startsWith(u'/'))
        return SavePathCheck::InvalidFile;
    // The comparison is case-insensitive on the path only, so "/a/B.JPG" passes against ".jpg".
    if (path.right(4).toLower() != extension)
        return SavePathCheck::InvalidEnding;
    // This index is in range because a path that starts with "/" and ends with a four-character
    // extension has at least five characters. "/x/.jpg" is refused here for having no name before
    // the extension.
    if (path.at(path.size() - 5) == u'/')
        return SavePathCheck::InvalidFile;
    return SavePathCheck::Valid;
}

QString savePathWarning(SavePathCheck check, const QString &extension)
{
    switch (check) {
    case SavePathCheck::Valid:
        return {};
    case SavePathCheck::InvalidFile:
        return QStringLiteral("Invalid Output file!");
    case SavePathCheck::InvalidEnding:
        return QStringLiteral("Invalid Output file name! Must have '' ") + extension + QStringLiteral(" '' termination.");
    }
    return {};
}

CompressionChange compressionChanged(const QString &text, int sliderValue, const QLocale &locale)
{
    // An empty box is left empty so the user can type a new number; Save then reports it as
    // invalid.
    if (text.isEmpty())
        return {text, false, std::nullopt};
    const std::optional<double> number = platform::parseNumber(text, locale);
    // Text that does not parse is replaced by the slider's value and selected, so the next
    // keystroke overwrites it.
    if (!number)
        return {QString::number(sliderValue), true, std::nullopt};
    const double magnitude = std::abs(*number);
    const qint64 rounded = platform::roundHalfToEven(magnitude);
    // With the slider at 50, "-20" gives magnitude 20, which rounds to 20, so the box reads "20"
    // and the slider moves to 20. "150" fails the range test and stays in the box only.
    if (rounded >= 0 && rounded <= 100 && rounded != sliderValue) {
        // The moved slider writes its own value into the box.
        return {QString::number(rounded), false, int(rounded)};
    }
    // This path is taken when the rounded value equals the slider or lies outside 0 to 100. The
    // box is rewritten from the unrounded magnitude in the user's number format, so a minus sign
    // is dropped.
    return {platform::userNumberText(magnitude, platform::doublePrecisionDigits, locale), false, std::nullopt};
}

QString replaceQuestion(const QString &path, qint64 bytes, const QLocale &locale)
{
    return path + QStringLiteral(" already exists.\r\n\r\nFile size: ") + platform::kilobytesText(bytes, locale)
           + QStringLiteral(" kB\r\n\r\nReplace it?");
}

PictureOrigin pictureOriginOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened counts as Raster, so only a readable header can make the
    // encoder refuse.
    if (!platform::openRegularFile(file))
        return PictureOrigin::Raster;
    const QByteArray head = file.read(44);
    // Both readers return -1 when the header is too short for the word, so no test below matches a
    // truncated file.
    const auto word = [&](int at) { return head.size() >= at + 2 ? int(qFromLittleEndian<quint16>(head.constData() + at)) : -1; };
    const auto longWord = [&](int at) {
        return head.size() >= at + 4 ? qint64(qFromLittleEndian<quint32>(head.constData() + at)) : -1;
    };
    const bool placeableWmf = longWord(0) == 0x9AC6CDD7;
    const bool plainWmf = (word(0) == 1 || word(0) == 2) && word(2) == 9 && (word(4) == 0x100 || word(4) == 0x300);
    const bool emf = longWord(0) == 1 && longWord(40) == 0x464D4520;
    if (placeableWmf || plainWmf || emf)
        return PictureOrigin::Metafile;
    // The first word is zero, the second is 1 or 2, and the third is above zero.
    if (word(0) == 0 && (word(2) == 1 || word(2) == 2) && word(4) > 0)
        return PictureOrigin::Icon;
    return PictureOrigin::Raster;
}

Report cannotCreateFromThisImage(PictureFileKind kind)
{
    return {QStringLiteral("Cannot create ") + kindName(kind) + QStringLiteral(" from this image."),
            platform::MessageIcon::Critical};
}

std::optional<Report> encoderRefuses(PictureOrigin origin, PictureFileKind kind)
{
    if (origin == PictureOrigin::Raster)
        return std::nullopt;
    return cannotCreateFromThisImage(kind);
}

Report saveReport(const SaveResult &result, PictureFileKind kind, const QString &path, const QLocale &locale)
{
    switch (result.status) {
    case SaveResult::Status::Saved:
        return {kindName(kind) + QStringLiteral(" Image ") + path + QStringLiteral(" successfully saved.\r\n\r\nFile size: ")
                    + platform::kilobytesText(result.bytes, locale) + QStringLiteral(" kB"),
                platform::MessageIcon::Information};
    case SaveResult::Status::OutOfMemory:
        return {QStringLiteral("Cannot create ") + kindName(kind) + QStringLiteral(". Not enough space."),
                platform::MessageIcon::Critical};
    // NoPicture and WriteFailed both fall through to the exclamation message with the result's
    // reason.
    case SaveResult::Status::NoPicture:
    case SaveResult::Status::WriteFailed:
        break;
    }
    // This line is also reached for a status value outside the listed cases.
    return {QStringLiteral("Invalid Output file!\r\n\r\n") + result.reason, platform::MessageIcon::Exclamation};
}

} // namespace lumivex::save
