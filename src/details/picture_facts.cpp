/*
 * Gathers what Picture Details shows about a file without decoding it. readPictureFacts reads up
 * to the first 4 MiB and asks Qt's MIME database for the format. It then walks the JPEG segments
 * or PNG chunks in those bytes for a colour profile name and the EXIF block, which readExif hands
 * to libexif. Both walkers call a visitor with each record's kind, body offset and body length,
 * and they stop at the picture data or at a record that runs past the bytes read. degreesText,
 * geoUri and detailLines turn the collected PictureFacts into the window's text.
 */
#include "picture_facts.h"

#include "platform/file_names.h"
#include "platform/file_write.h"

#include <QColorSpace>
#include <QFile>
#include <QLocale>
#include <QMimeDatabase>

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>

#include <cmath>
#include <memory>

namespace lumivex::details {

namespace {

// The start of a file read for its metadata: a JPEG's segments before its
// picture data and a PNG's chunks before its pixels lie there.
constexpr qint64 headerReadLimit = 4 * 1024 * 1024;

// Reads `size` bytes from `at` as a big-endian unsigned number. For example, 0x01 0x2C gives 300.
// Callers read 2 or 4 bytes and keep at + size within the array.
quint32 bigEndianNumber(const QByteArray &bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int index = 0; index < size; ++index)
        value = (value << 8) | quint8(bytes[at + index]);
    return value;
}

// Calls `segment(marker, body, length)` for each segment of a JPEG before its
// picture data; false when `bytes` is no JPEG.
template <typename Visit> bool forEachJpegSegment(const QByteArray &bytes, Visit segment)
{
    // A JPEG starts with the SOI marker FF D8.
    if (bytes.size() < 4 || quint8(bytes[0]) != 0xFF || quint8(bytes[1]) != 0xD8)
        return false;
    qsizetype at = 2;
    // Each segment begins with FF and a marker byte; most markers then carry a two-byte length.
    // Four bytes are needed to read both.
    while (at + 4 <= bytes.size() && quint8(bytes[at]) == 0xFF) {
        const quint8 marker = quint8(bytes[at + 1]);
        // An FF following an FF is fill padding, so the walk steps one byte and reads the marker
        // again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // SOS starts the compressed picture data and EOI ends the image, so no metadata segment is
        // looked for past them.
        if (marker == 0xDA || marker == 0xD9)
            break;
        // TEM and RST0 to RST7 are bare two-byte markers with no length field.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const qsizetype length = bigEndianNumber(bytes, at + 2, 2);
        // The length counts its own two bytes but not the marker. A length below 2, or one running
        // past the bytes read, stops the walk instead of reading outside them. For example, at 2
        // with length 16, the body starts at 6 and holds 14 bytes, and the next marker is at 20.
        if (length < 2 || at + 2 + length > bytes.size())
            break;
        segment(marker, at + 4, length - 2);
        at += 2 + length;
    }
    return true;
}

// Calls `chunk(type, body, length)` for each chunk of a PNG up to its pixels.
template <typename Visit> bool forEachPngChunk(const QByteArray &bytes, Visit chunk)
{
    // Every PNG begins with this eight-byte signature.
    if (!bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return false;
    qsizetype at = 8;
    // Each chunk is a 4-byte length, a 4-byte type, the body and a 4-byte CRC, so it takes 12
    // bytes plus its body. The CRC is not checked.
    while (at + 12 <= bytes.size()) {
        const qsizetype length = bigEndianNumber(bytes, at, 4);
        const QByteArray type = bytes.mid(at + 4, 4);
        // The comparison is written as a subtraction, so a huge length cannot overflow the sum and
        // slip past the check.
        if (length > bytes.size() - at - 12 || type == "IDAT" || type == "IEND")
            break;
        chunk(type, at + 8, length);
        at += 12 + length;
    }
    return true;
}

QString colourProfileName(const QByteArray &bytes)
{
    QByteArray icc;
    // A large profile is split over several APP2 segments. Their parts are joined in the order the
    // segments appear, dropping 14 header bytes from each: 12 for the tag, then one each for the
    // sequence number and the count.
    forEachJpegSegment(bytes, [&](quint8 marker, qsizetype body, qsizetype length) {
        // APP2 "ICC_PROFILE\0", sequence number, count: the profile in parts.
        if (marker == 0xE2 && length > 14 && bytes.mid(body, 12) == QByteArray("ICC_PROFILE\0", 12))
            icc += bytes.mid(body + 14, length - 14);
    });
    // A JPEG profile wins. If Qt cannot parse it, the name is empty and the PNG chunks are not
    // tried.
    if (!icc.isEmpty()) {
        const QColorSpace space = QColorSpace::fromIccProfile(icc);
        return space.isValid() ? space.description() : QString();
    }
    // For a PNG, the iCCP chunk's stored name is used without unpacking the profile, and an sRGB
    // chunk names sRGB. Whichever of the two comes first counts.
    QString name;
    forEachPngChunk(bytes, [&](const QByteArray &type, qsizetype body, qsizetype length) {
        if (type == "iCCP" && name.isEmpty()) {
            // The profile's name comes first, ended by a zero byte.
            const qsizetype end = bytes.indexOf('\0', body);
            // The zero byte must lie inside the chunk body after at least one name byte; otherwise
            // no name is taken.
            if (end > body && end < body + length)
                name = QString::fromLatin1(bytes.mid(body, end - body));
        } else if (type == "sRGB" && name.isEmpty()) {
            name = QStringLiteral("sRGB");
        }
    });
    return name;
}

QString entryText(ExifData *data, ExifIfd ifd, ExifTag tag)
{
    ExifEntry *entry = exif_content_get_entry(data->ifd[ifd], tag);
    if (!entry)
        return {};
    // libexif writes the value as text into this fixed buffer, so longer values are cut short.
    // Zeroing it makes an entry that writes nothing read as empty.
    char text[256] = {};
    exif_entry_get_value(entry, text, sizeof text);
    return QString::fromUtf8(text).trimmed();
}

// Degrees from three rationals (degrees, minutes, seconds); none when the
// entry is not that.
std::optional<double> degreesOf(ExifData *data, ExifTag tag)
{
    ExifEntry *entry = exif_content_get_entry(data->ifd[EXIF_IFD_GPS], tag);
    // Each rational is two 4-byte numbers, so three of them need 24 bytes.
    if (!entry || entry->format != EXIF_FORMAT_RATIONAL || entry->components != 3 || entry->size < 24)
        return std::nullopt;
    const ExifByteOrder order = exif_data_get_byte_order(data);
    double parts[3] = {};
    for (int index = 0; index < 3; ++index) {
        const ExifRational value = exif_get_rational(entry->data + 8 * index, order);
        // A zero denominator refuses the whole entry rather than dividing by zero.
        if (value.denominator == 0)
            return std::nullopt;
        parts[index] = double(value.numerator) / value.denominator;
    }
    // For example, 48/1, 51/1 and 296/10 give 48 + 0.85 + 0.008222 = 48.858222 degrees.
    const double degrees = parts[0] + parts[1] / 60 + parts[2] / 3600;
    return std::isfinite(degrees) ? std::optional<double>(degrees) : std::nullopt;
}

struct ExifDataDeleter {
    void operator()(ExifData *data) const { exif_data_unref(data); }
};

} // namespace

QByteArray exifBlock(const QByteArray &file)
{
    QByteArray block;
    // Only the first APP1 segment whose body starts with the Exif tag is taken. APP1 segments
    // carrying other data fail the tag test.
    const bool jpeg = forEachJpegSegment(file, [&](quint8 marker, qsizetype body, qsizetype length) {
        if (marker == 0xE1 && block.isEmpty() && length > 6 && file.mid(body, 6) == QByteArray("Exif\0\0", 6))
            block = file.mid(body + 6, length - 6);
    });
    // eXIf is searched only when the bytes are not a JPEG. Its body holds the TIFF data directly,
    // with no Exif tag in front.
    if (!jpeg) {
        forEachPngChunk(file, [&](const QByteArray &type, qsizetype body, qsizetype length) {
            if (type == "eXIf" && block.isEmpty() && length <= exifSizeLimit)
                block = file.mid(body, length);
        });
    }
    // The size limit applies whichever format the block came from.
    return block.size() > exifSizeLimit ? QByteArray() : block;
}

void readExif(const QByteArray &tiff, PictureFacts &facts)
{
    if (tiff.isEmpty() || tiff.size() > exifSizeLimit)
        return;
    // libexif takes the block with its "Exif" header in front.
    const QByteArray withHeader = QByteArray("Exif\0\0", 6) + tiff;
    const std::unique_ptr<ExifData, ExifDataDeleter> data(exif_data_new());
    if (!data)
        return;
    // With this option off, libexif loads the entries as the file has them instead of adding or
    // dropping entries to match the standard.
    exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(data.get(), reinterpret_cast<const unsigned char *>(withHeader.constData()),
                        unsigned(withHeader.size()));
    // hasExif is set even when libexif could read nothing from the block.
    facts.hasExif = true;
    // The original date, when the picture was taken, comes first. The IFD0 DateTime is the
    // fallback.
    facts.dateTaken = entryText(data.get(), EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL);
    if (facts.dateTaken.isEmpty())
        facts.dateTaken = entryText(data.get(), EXIF_IFD_0, EXIF_TAG_DATE_TIME);
    facts.cameraMaker = entryText(data.get(), EXIF_IFD_0, EXIF_TAG_MAKE);
    facts.cameraModel = entryText(data.get(), EXIF_IFD_0, EXIF_TAG_MODEL);
    facts.lens = entryText(data.get(), EXIF_IFD_EXIF, EXIF_TAG_LENS_MODEL);
    facts.exposureTime = entryText(data.get(), EXIF_IFD_EXIF, EXIF_TAG_EXPOSURE_TIME);
    facts.aperture = entryText(data.get(), EXIF_IFD_EXIF, EXIF_TAG_FNUMBER);
    facts.iso = entryText(data.get(), EXIF_IFD_EXIF, EXIF_TAG_ISO_SPEED_RATINGS);
    facts.focalLength = entryText(data.get(), EXIF_IFD_EXIF, EXIF_TAG_FOCAL_LENGTH);
    facts.orientation = entryText(data.get(), EXIF_IFD_0, EXIF_TAG_ORIENTATION);
    const std::optional<double> latitude = degreesOf(data.get(), ExifTag(EXIF_TAG_GPS_LATITUDE));
    const std::optional<double> longitude = degreesOf(data.get(), ExifTag(EXIF_TAG_GPS_LONGITUDE));
    // The rationals are unsigned, so both magnitudes are never negative and only the upper bounds
    // need checking. The hemisphere comes from the Ref entries, where S and W make the value
    // negative.
    if (latitude && longitude && *latitude <= 90 && *longitude <= 180) {
        const QString north = entryText(data.get(), EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_LATITUDE_REF));
        const QString east = entryText(data.get(), EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_LONGITUDE_REF));
        facts.gps = GpsPosition{north.startsWith(u'S') ? -*latitude : *latitude,
                                east.startsWith(u'W') ? -*longitude : *longitude};
    }
}

PictureFacts readPictureFacts(const QString &path, QSize shownPixels)
{
    PictureFacts facts;
    // Only the part after the last '/' is shown, as shownFileName gives it.
    facts.fileName = platform::shownFileName(path.section(u'/', -1));
    QFile file(path);
    // A file that cannot be opened keeps only its name, with bytes left at -1.
    if (!platform::openRegularFile(file))
        return facts;
    facts.bytes = file.size();
    const QByteArray start = file.read(headerReadLimit);
    file.close();

    // The file's own kind, by its content as the desktop tells it.
    const QMimeType type = QMimeDatabase().mimeTypeForData(start.left(4096));
    facts.format = type.isDefault() ? QString() : type.preferredSuffix().toUpper();
    if (facts.format == QStringLiteral("JPG"))
        facts.format = QStringLiteral("JPEG");
    // The pixel size comes from the caller, since nothing is decoded here.
    facts.pixelSize = shownPixels;
    facts.colourProfile = colourProfileName(start);
    readExif(exifBlock(start), facts);
    return facts;
}

QString degreesText(const GpsPosition &position)
{
    const auto part = [](double value, char positive, char negative) {
        const double whole = std::abs(value);
        int degrees = int(whole);
        // For example, 48.858222 gives 48 degrees. Then 0.858222 × 60 = 51.49332 gives 51 minutes,
        // and the remaining 0.49332 × 60 is rounded to tenths, 29.6 seconds.
        int minutes = int((whole - degrees) * 60);
        double seconds = std::round(((whole - degrees) * 60 - minutes) * 600) / 10;
        // Rounding can reach 60.0 seconds, as 59.96 does. The carry goes into the minutes, and
        // from 60 minutes into the degrees.
        if (seconds >= 60) {
            seconds -= 60;
            ++minutes;
        }
        if (minutes >= 60) {
            minutes -= 60;
            ++degrees;
        }
        return QStringLiteral("%1° %2′ %3″ %4")
            .arg(degrees)
            .arg(minutes)
            .arg(seconds, 0, 'f', 1)
            .arg(QLatin1Char(value < 0 ? negative : positive));
    };
    return part(position.latitude, 'N', 'S') + QStringLiteral(", ") + part(position.longitude, 'E', 'W');
}

QUrl geoUri(const GpsPosition &position)
{
    // Six decimals with a '.' point whatever the system locale, since arg with a format and
    // precision does not localise.
    return QUrl(QStringLiteral("geo:%1,%2")
                    .arg(position.latitude, 0, 'f', 6)
                    .arg(position.longitude, 0, 'f', 6));
}

std::vector<std::pair<QString, QString>> detailLines(const PictureFacts &facts)
{
    // Byte counts use the system locale's digit grouping, for example 1,234,567 bytes in English.
    const QLocale locale = QLocale::system();
    std::vector<std::pair<QString, QString>> lines;
    lines.emplace_back(QStringLiteral("File name"), facts.fileName);
    lines.emplace_back(QStringLiteral("Size"),
                       facts.bytes < 0 ? QString() : locale.toString(facts.bytes) + QStringLiteral(" bytes"));
    lines.emplace_back(QStringLiteral("Pixels"), facts.pixelSize.isValid()
                                                     ? QStringLiteral("%1 × %2").arg(facts.pixelSize.width()).arg(
                                                           facts.pixelSize.height())
                                                     : QString());
    lines.emplace_back(QStringLiteral("Format"), facts.format);
    lines.emplace_back(QStringLiteral("Colour profile"),
                       facts.colourProfile.isEmpty() ? QStringLiteral("none") : facts.colourProfile);
    // The nine EXIF lines keep this order and are left out when empty. The five file lines above
    // always show, and an empty colour profile reads "none".
    const std::pair<const char *, const QString *> exif[] = {
        {"Date taken", &facts.dateTaken},   {"Camera maker", &facts.cameraMaker}, {"Camera model", &facts.cameraModel},
        {"Lens", &facts.lens},              {"Exposure time", &facts.exposureTime}, {"Aperture", &facts.aperture},
        {"ISO", &facts.iso},                {"Focal length", &facts.focalLength}, {"Orientation", &facts.orientation},
    };
    for (const auto &[label, value] : exif)
        if (!value->isEmpty())
            lines.emplace_back(QString::fromLatin1(label), *value);
    if (facts.gps)
        lines.emplace_back(QStringLiteral("GPS position"), degreesText(*facts.gps));
    return lines;
}

} // namespace lumivex::details
