// ICO, read by Qt's reader: the largest of the pictures an icon holds,
// measured by the pictures themselves, not by what its directory claims.
#include "platform/qt/picture_formats/png_structure.h"
#include "platform/qt/picture_formats/qt_read_format.h"

namespace lumivex::platform::formats {
namespace {

// The pictures of an icon file, as its directory lists them.
struct IconEntry {
    qint64 offset = 0;
    qint64 length = 0;
};

QList<IconEntry> iconEntries(FileBytes &file)
{
    QList<IconEntry> entries;
    const uchar *head = file.at(0, 6);
    const int count = head ? littleEndian16(head + 4) : 0;
    for (int index = 0; index < count; ++index) {
        const uchar *entry = file.at(6 + 16 * qint64(index), 16);
        if (!entry)
            break;
        const LittleEndian le(entry, 16);
        entries.append({le.u32(12), le.u32(8)});
    }
    return entries;
}

// An icon holds the same picture at several sizes; the viewer shows the
// largest. Its directory gives each size as at most 256 × 256, which for a
// PNG picture is only a claim: the PNG's own header tells the size it
// decodes to.
struct IconChoice {
    int index = 0;
    QSize size;
    std::optional<IconEntry> png; // the chosen picture, when it is a PNG
};

IconChoice largestIconImage(QImageReader &reader, FileBytes &file)
{
    const QList<IconEntry> entries = iconEntries(file);
    IconChoice best;
    for (int index = 0; index < reader.imageCount(); ++index) {
        if (!reader.jumpToImage(index))
            break;
        QSize size = reader.size();
        std::optional<IconEntry> png;
        if (index < entries.size()) {
            const QSize stored = pngSize(file, entries[index].offset);
            if (stored.isValid()) {
                size = stored;
                png = entries[index];
            }
        }
        if (size.isValid()
            && (!best.size.isValid()
                || qint64(size.width()) * size.height() > qint64(best.size.width()) * best.size.height()))
            best = {index, size, png};
    }
    return best;
}

class IconFormat final : public QtReadFormat {
protected:
    QSize sizeForQt(QImageReader &reader, const PictureFile &file, FileBytes &bytes) override
    {
        Q_UNUSED(file);
        return largestIconImage(reader, bytes).size;
    }

    std::optional<QString> prepareRead(QImageReader &reader, const PictureFile &file, FileBytes &bytes, QSize size,
                                       QImage &into) override
    {
        Q_UNUSED(file);
        Q_UNUSED(size);
        Q_UNUSED(into);
        // Qt's icon reader measures by the directory; the PNG it decodes is
        // checked here first.
        const IconChoice icon = largestIconImage(reader, bytes);
        if (icon.png) {
            if (std::optional<QString> problem = pngProblem(bytes, icon.png->offset, icon.png->length))
                return problem;
        }
        reader.jumpToImage(icon.index);
        return {};
    }
};

} // namespace

bool recognisesIcon(QByteArrayView head)
{
    const LittleEndian le = littleEndian(head);
    return le.u16(0) == 0 && (le.u16(2) == 1 || le.u16(2) == 2) && le.u16(4) > 0;
}

std::unique_ptr<PictureFormat> makeIconFormat(FormatContext &)
{
    return std::make_unique<IconFormat>();
}

} // namespace lumivex::platform::formats
