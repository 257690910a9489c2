// Picture Details' facts: photos whose EXIF blocks the tests write, tag by
// tag, read back through libexif; a damaged block; the GPS link.
#include "details/picture_details.h"
#include "details/picture_facts.h"

#include "fakes/fake_services.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace lumivex::details {
namespace {

// One directory entry: its tag, type (2 ASCII, 3 SHORT, 4 LONG, 5 RATIONAL)
// and its value's bytes in the block's byte order.
struct Entry {
    // Number of values: for ASCII, the bytes including the closing NUL; for RATIONAL, the
    // numerator/denominator pairs.
    quint16 tag;
    quint16 type;
    quint32 count;
    // The value's bytes as block() writes them: four bytes or fewer sit in the entry itself, and
    // longer values go to the data area after the directories.
    QByteArray value;
};

// An EXIF block (the TIFF data) written as a camera writes it: the first
// directory, then the EXIF and GPS directories it points to, then the values
// too long to sit in an entry.
class ExifWriter {
public:
    // The byte order applies to every number() call, the header's byte-order mark included.
    explicit ExifWriter(bool bigEndian = false) : m_bigEndian(bigEndian) {}

    // Writes the low size bytes of value, least significant byte first unless big-endian, so
    // number(0x0112, 2) gives 12 01 little-endian and 01 12 big-endian; any higher bits are
    // dropped.
    QByteArray number(quint32 value, int size) const
    {
        QByteArray bytes;
        for (int index = 0; index < size; ++index) {
            const int shift = 8 * (m_bigEndian ? size - 1 - index : index);
            bytes += char((value >> shift) & 0xFF);
        }
        return bytes;
    }
    // The count includes the NUL, so "N" gives count 2 and two bytes, which fit inside the entry.
    Entry ascii(quint16 tag, const QByteArray &text) const { return {tag, 2, quint32(text.size() + 1), text + '\0'}; }
    Entry shortValue(quint16 tag, quint16 value) const { return {tag, 3, 1, number(value, 2)}; }
    // Each pair takes eight bytes, so a rational value never fits in an entry and always goes to
    // the data area.
    Entry rationals(quint16 tag, std::vector<std::pair<quint32, quint32>> values) const
    {
        QByteArray bytes;
        for (const auto &[numerator, denominator] : values)
            bytes += number(numerator, 4) + number(denominator, 4);
        return {tag, 5, quint32(values.size()), bytes};
    }

    // The tests fill these lists and block() writes the entries in that order. first holds no
    // pointer entries: block() adds the EXIF and GPS pointers itself.
    std::vector<Entry> first, exif, gps;

    QByteArray block() const
    {
        // Places: header, the three directories, then the long values.
        const auto directorySize = [](const std::vector<Entry> &entries) { return 2 + 12 * entries.size() + 4; };
        // A copy, so the const block() can append the pointer entries without changing first.
        std::vector<Entry> firstEntries = first;
        // The first directory's size counts the pointer entries appended below, 12 bytes each. For
        // cameraPhoto: 8 + (2 + 3·12 + 4) + 24 = 74, then the EXIF directory's 2 + 6·12 + 4 = 78
        // puts gpsAt at 152.
        const quint32 exifAt = 8 + quint32(directorySize(first) + (exif.empty() ? 0 : 12) + (gps.empty() ? 0 : 12));
        const quint32 gpsAt = exifAt + (exif.empty() ? 0 : quint32(directorySize(exif)));
        if (!exif.empty())
            firstEntries.push_back({0x8769, 4, 1, number(exifAt, 4)});
        if (!gps.empty())
            firstEntries.push_back({0x8825, 4, 1, number(gpsAt, 4)});
        // Long values start right after the last directory; for cameraPhoto that is 152 + (2 +
        // 4·12 + 4) = 206.
        quint32 dataAt = gpsAt + (gps.empty() ? 0 : quint32(directorySize(gps)));
        QByteArray directories, data;
        // The order must match the offsets computed above. Empty lists are skipped, which matches
        // the zero size they were given there.
        for (const std::vector<Entry> *entries : std::initializer_list<const std::vector<Entry> *>{&firstEntries, &exif, &gps}) {
            if (entries->empty())
                continue;
            directories += number(quint32(entries->size()), 2);
            for (const Entry &entry : *entries) {
                directories += number(entry.tag, 2) + number(entry.type, 2) + number(entry.count, 4);
                // Short values are left-justified and padded with zeros to the entry's four bytes.
                if (entry.value.size() <= 4) {
                    directories += entry.value + QByteArray(4 - entry.value.size(), '\0');
                } else {
                    directories += number(dataAt + quint32(data.size()), 4);
                    data += entry.value;
                    // Pads odd-length values so that each value in the data area starts at an even
                    // offset.
                    if (data.size() % 2)
                        data += '\0';
                }
            }
            // A next-directory offset of zero ends each directory chain.
            directories += number(0, 4);
        }
        // The byte-order mark, then 42 in that order, then the first directory's offset, 8.
        const QByteArray header = (m_bigEndian ? QByteArray("MM\0*", 4) : QByteArray("II*\0", 4)) + number(8, 4);
        return header + directories + data;
    }

private:
    bool m_bigEndian;
};

// Saves a plain JPEG through Qt, then inserts an APP1 segment right after its two-byte start
// marker. The big-endian length counts its own two bytes and the body but not the marker. For
// cameraPhoto's 336-byte block, the body is 342 bytes and the length is 344. An empty tiff gives
// the JPEG with no APP1 segment.
QByteArray jpegWithExif(const QByteArray &tiff, QSize size = {32, 24})
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    EXPECT_TRUE(picture.save(&buffer, "JPEG", 90));
    if (tiff.isEmpty())
        return jpeg;
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    segment += char((body.size() + 2) >> 8);
    segment += char((body.size() + 2) & 0xFF);
    return jpeg.left(2) + segment + body + jpeg.mid(2);
}

// A failed open is recorded as a test failure, but the path is still returned.
QString written(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// The same tags in either byte order, so both rows expect the same lines. GPS seconds 296/10 give
// 29.6, and "W" makes the longitude negative.
ExifWriter cameraPhoto(bool bigEndian)
{
    ExifWriter exif(bigEndian);
    exif.first = {exif.ascii(0x010F, "Zeiss Ikon"), exif.ascii(0x0110, "Contaflex 126"), exif.shortValue(0x0112, 6)};
    exif.exif = {exif.rationals(0x829A, {{1, 125}}), exif.rationals(0x829D, {{28, 10}}), exif.shortValue(0x8827, 400),
                 exif.ascii(0x9003, "2024:05:01 12:34:56"), exif.rationals(0x920A, {{50, 1}}),
                 exif.ascii(0xA434, "Tessar 45mm")};
    exif.gps = {exif.ascii(0x0001, "N"), exif.rationals(0x0002, {{48, 1}, {51, 1}, {296, 10}}),
                exif.ascii(0x0003, "W"), exif.rationals(0x0004, {{2, 1}, {17, 1}, {402, 10}})};
    return exif;
}

TEST(PictureFacts, PhotosWithTheirExifValues)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ExifWriter dateOnly;
    dateOnly.first = {dateOnly.ascii(0x0132, "2001:02:03 04:05:06")};
    ExifWriter southEast;
    southEast.gps = {southEast.ascii(0x0001, "S"), southEast.rationals(0x0002, {{33, 1}, {51, 1}, {0, 1}}),
                     southEast.ascii(0x0003, "E"), southEast.rationals(0x0004, {{151, 1}, {12, 1}, {36, 1}})};
    const struct {
        const char *name;
        QByteArray tiff;
        std::map<QString, QString> lines; // the EXIF lines expected, exactly these
        // Decimal degrees, with south and west negative.
        std::optional<GpsPosition> gps;
    } rows[] = {
        {"a camera's photo, Intel byte order", cameraPhoto(false).block(),
         {{"Date taken", "2024:05:01 12:34:56"},
          {"Camera maker", "Zeiss Ikon"},
          {"Camera model", "Contaflex 126"},
          {"Lens", "Tessar 45mm"},
          {"Exposure time", "1/125 sec."},
          {"Aperture", "f/2.8"},
          {"ISO", "400"},
          {"Focal length", "50.0 mm"},
          {"Orientation", "Right-top"},
          {"GPS position", "48° 51′ 29.6″ N, 2° 17′ 40.2″ W"}},
         GpsPosition{48 + 51 / 60.0 + 29.6 / 3600, -(2 + 17 / 60.0 + 40.2 / 3600)}},
        {"the same photo, Motorola byte order", cameraPhoto(true).block(),
         {{"Date taken", "2024:05:01 12:34:56"},
          {"Camera maker", "Zeiss Ikon"},
          {"Camera model", "Contaflex 126"},
          {"Lens", "Tessar 45mm"},
          {"Exposure time", "1/125 sec."},
          {"Aperture", "f/2.8"},
          {"ISO", "400"},
          {"Focal length", "50.0 mm"},
          {"Orientation", "Right-top"},
          {"GPS position", "48° 51′ 29.6″ N, 2° 17′ 40.2″ W"}},
         GpsPosition{48 + 51 / 60.0 + 29.6 / 3600, -(2 + 17 / 60.0 + 40.2 / 3600)}},
        {"only the date the file was written", dateOnly.block(), {{"Date taken", "2001:02:03 04:05:06"}}, {}},
        {"a position south and east", southEast.block(),
         {{"GPS position", "33° 51′ 0.0″ S, 151° 12′ 36.0″ E"}},
         GpsPosition{-(33 + 51 / 60.0), 151 + 12 / 60.0 + 36 / 3600.0}},
        {"no EXIF block", QByteArray(), {}, {}},
    };
    // These five lines must come first and in this order. All other lines are compared as a map,
    // so their order does not matter.
    const QStringList fileLines = {"File name", "Size", "Pixels", "Format", "Colour profile"};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray bytes = jpegWithExif(row.tiff);
        const QString path = written(folder, QStringLiteral("photo.jpg"), bytes);
        // exifBlock must give back exactly the TIFF data without the "Exif\0\0" prefix, and
        // nothing when there is no block.
        EXPECT_EQ(exifBlock(bytes), row.tiff);
        // The JPEG is 32×24, yet the Pixels line expects "24 × 32", so that line follows the size
        // passed in here.
        const PictureFacts facts = readPictureFacts(path, {24, 32});
        EXPECT_EQ(facts.hasExif, !row.tiff.isEmpty());

        std::map<QString, QString> exifLines;
        QStringList labels;
        for (const auto &[label, value] : detailLines(facts)) {
            labels << label;
            if (!fileLines.contains(label))
                exifLines[label] = value;
        }
        EXPECT_EQ(labels.mid(0, 5), fileLines);
        EXPECT_EQ(exifLines, row.lines);
        const auto lines = detailLines(facts);
        EXPECT_EQ(lines[0].second, "photo.jpg");
        // The byte count is formatted with the system locale's digit grouping.
        EXPECT_EQ(lines[1].second, QLocale::system().toString(qint64(bytes.size())) + " bytes");
        EXPECT_EQ(lines[2].second, "24 × 32");
        EXPECT_EQ(lines[3].second, "JPEG");
        EXPECT_EQ(lines[4].second, "none");
        // ASSERT, so that the dereferences below never run on an empty optional.
        ASSERT_EQ(facts.gps.has_value(), row.gps.has_value());
        if (row.gps) {
            EXPECT_NEAR(facts.gps->latitude, row.gps->latitude, 1e-9);
            EXPECT_NEAR(facts.gps->longitude, row.gps->longitude, 1e-9);
        }
    }
}

// Every row still carries an APP1 segment, so hasExif stays true even when nothing in it can be
// read.
TEST(PictureFacts, ADamagedExifBlockGivesWhatCanBeReadAndNothingElse)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray whole = cameraPhoto(false).block();
    const struct {
        const char *name;
        QByteArray tiff;
    } rows[] = {
        {"cut after its header", whole.left(12)},
        {"cut in the middle of the values", whole.left(whole.size() / 2)},
        {"directory offsets pointing past the end", [&] {
             QByteArray bad = whole;
             // Bytes 4 and 5 are the low bytes of the first directory's offset in Intel order,
             // which gives 0xFFF0, far past the end of the 336-byte block.
             bad[4] = char(0xF0), bad[5] = char(0xFF); // the first directory far away
             return bad;
         }()},
        {"neither byte order", QByteArray("XX*\0\x08\0\0\0", 8) + whole.mid(8)},
        {"noise", QByteArray(300, char(0xA5))},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = written(folder, QStringLiteral("damaged.jpg"), jpegWithExif(row.tiff));
        const PictureFacts facts = readPictureFacts(path, {32, 24});
        EXPECT_TRUE(facts.hasExif);
        EXPECT_EQ(facts.fileName, "damaged.jpg");
        EXPECT_EQ(facts.format, "JPEG");
        EXPECT_EQ(facts.pixelSize, QSize(32, 24));
        EXPECT_FALSE(facts.gps) << "no position out of a damaged block";
        // Whatever libexif reads is text of the block's own values.
        for (const QString *value : {&facts.cameraMaker, &facts.cameraModel})
            EXPECT_TRUE(value->isEmpty() || *value == "Zeiss Ikon" || *value == "Contaflex 126")
                << value->toStdString();
    }
}

TEST(PictureFacts, APngsProfileAndAFileThatIsNoPicture)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.setColorSpace(QColorSpace::DisplayP3);
    const QString png = folder.filePath(QStringLiteral("p3.png"));
    ASSERT_TRUE(picture.save(png, "PNG"));
    const PictureFacts facts = readPictureFacts(png, {20, 10});
    EXPECT_EQ(facts.format, "PNG");
    EXPECT_FALSE(facts.colourProfile.isEmpty());
    EXPECT_FALSE(facts.hasExif);

    const QString text = written(folder, QStringLiteral("notes.txt"), "just words\n");
    const PictureFacts none = readPictureFacts(text, {});
    // "just words\n" is ten characters and a newline.
    EXPECT_EQ(none.bytes, 11);
    EXPECT_FALSE(none.hasExif);
    // The Pixels line is empty for the empty size passed in.
    EXPECT_EQ(detailLines(none)[2].second, "");
}

TEST(PictureDetails, FollowsThePictureAndOpensTheMapThroughTheDesktop)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString withGps = written(folder, QStringLiteral("gps.jpg"), jpegWithExif(cameraPhoto(false).block()));
    const QString without = written(folder, QStringLiteral("plain.jpg"), jpegWithExif(QByteArray()));
    fakes::FakeShell shell;
    // follow only reads while the window is open; open reads the given file whatever the state.
    PictureDetails details(shell);
    details.follow(withGps, {32, 24});
    EXPECT_FALSE(details.isOpen());
    EXPECT_TRUE(details.path().isEmpty()) << "a closed window reads nothing";

    details.open(withGps, {32, 24});
    EXPECT_TRUE(details.isOpen());
    ASSERT_TRUE(details.facts().gps);
    EXPECT_TRUE(details.openMap());
    // 48 + 51/60 + 29.6/3600 = 48.858222 and -(2 + 17/60 + 40.2/3600) = -2.294500, written with
    // six decimals.
    EXPECT_EQ(shell.opened, QStringList{"geo:48.858222,-2.294500"});

    details.follow(without, {32, 24});
    EXPECT_EQ(details.facts().fileName, "plain.jpg");
    EXPECT_FALSE(details.openMap());
    // With no position, openMap gives false and does not call the shell.
    EXPECT_EQ(shell.opened.size(), 1);

    details.close();
    details.follow(withGps, {32, 24});
    // Once closed, follow is ignored, so the facts still describe the last file read.
    EXPECT_EQ(details.facts().fileName, "plain.jpg");
}

} // namespace
} // namespace lumivex::details
