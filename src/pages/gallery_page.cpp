#include "gallery_page.h"

#include "page_file.h"
#include "picture_page.h"
#include "platform/file_write.h"
#include "platform/numbers.h"
#include "platform/program_folder.h"

#include <QFile>
#include <QFileInfo>

namespace lumivex::pages {
namespace {

constexpr int twipsPerPixel = 15;

const QString rowOpening = QStringLiteral(R"(<div align="center"><center><table border="0"width="80%"><tr>)");
const QString rowClosing = QStringLiteral("</tr></table></center></div>");
const QString pageEnd = QStringLiteral("</body></html>");

QString headLine(const QString &title)
{
    return QStringLiteral(R"(<head><meta name="GENERATOR" content ="Zorvan Lumivex"><title>)") + htmlText(title)
           + QStringLiteral("</title></head>");
}

enum class CellForm { Folder, Chosen };

// One picture's cell: linked to `address`, with its size attributes when
// its size is known.
QString cellLine(CellForm form, const QString &address, const QString &alt,
                 const std::optional<SizeAttributes> &size)
{
    QString cell = form == CellForm::Folder ? QStringLiteral(R"(<td width="50%"><p>)")
                                            : QStringLiteral(R"(<td width="50%"><center><p>)");
    cell += QStringLiteral(R"(<a href=")") + address + QStringLiteral(R"("><img border="0" src=")") + address
            + u'"';
    if (size)
        cell += QStringLiteral(R"(width=")") + size->width + QStringLiteral(R"("height=")") + size->height + u'"';
    cell += QStringLiteral(R"(alt=")") + htmlText(alt) + QStringLiteral(R"("></a></p>)");
    cell += form == CellForm::Folder ? QStringLiteral("</td>") : QStringLiteral("</center></td>");
    return cell;
}

// A picture's full path, its address in the page and its alt text.
struct CellSource {
    QString path;
    QString address;
    QString alt;
};

// The rows of two cells under the head lines, reading each picture's size as
// its cell is written; `prepare` runs just before that (the chosen gallery
// copies the picture there).
GalleryPage galleryPage(QStringList lines, CellForm form, const QList<CellSource> &cells, const GallerySize &size,
                        platform::PictureCodec &codec, const GalleryProgress &progress,
                        const std::function<void(GalleryEntry &)> &prepare)
{
    GalleryPage page;
    page.entries.reserve(cells.size());
    const auto cell = [&](const CellSource &source) {
        GalleryEntry entry{source.path, QSize(), CopyOutcome::NotAsked, QString()};
        if (prepare)
            prepare(entry);
        if (progress.readingSize)
            progress.readingSize(source.path);
        entry.size = codec.headerSize(source.path);
        if (progress.sizeRead)
            progress.sizeRead();
        lines << cellLine(form, source.address, source.alt, sizeAttributes(entry.size, size));
        page.entries << entry;
    };
    qsizetype i = 0;
    for (; i < cells.size(); i += 2) {
        if (progress.setValue)
            progress.setValue(int(i));
        lines << rowOpening;
        cell(cells[i]);
        if (i + 1 < cells.size())
            cell(cells[i + 1]);
        lines << rowClosing;
    }
    if (progress.setValue)
        progress.setValue(int(i));
    lines << pageEnd;
    page.bytes = pageBytes(lines);
    return page;
}

// A "." number, never one with group separators.
bool isFileNumber(const QString &text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    c.toDouble(text, &ok);
    return ok;
}

bool isAbsolute(const QString &path) { return path.startsWith(u'/'); }

} // namespace

GallerySize gallerySizeFromSetting(double twips)
{
    const double pixels = twips / twipsPerPixel;
    return {pixels, platform::fileNumberText(pixels, platform::doublePrecisionDigits)};
}

double gallerySizeSetting(const GallerySize &size)
{
    return size.pixels * twipsPerPixel;
}

std::optional<GallerySize> parseGallerySize(const QString &typed, const QLocale &locale)
{
    const std::optional<double> value = platform::parseNumber(typed, locale);
    if (!value)
        return std::nullopt;
    const QString text = typed.trimmed();
    return GallerySize{*value, isFileNumber(text) ? text
                                                  : platform::fileNumberText(*value, platform::doublePrecisionDigits)};
}

std::optional<SizeAttributes> sizeAttributes(QSize own, const GallerySize &size)
{
    const int w = own.width();
    const int h = own.height();
    if (w <= 0 || h <= 0)
        return std::nullopt;
    if (size.text == u"0")
        return SizeAttributes{QString::number(w), QString::number(h)};
    const auto scaled = [&](int side, int largest) {
        return platform::fileNumberText(size.pixels * (double(side) / double(largest)),
                                        platform::doublePrecisionDigits);
    };
    if (w < h)
        return SizeAttributes{scaled(w, h), size.text};
    return SizeAttributes{size.text, scaled(h, w)};
}

GalleryPage folderGallery(const QString &folder, const QStringList &names, const GallerySize &size,
                          platform::PictureCodec &codec, const GalleryProgress &progress)
{
    const QString prefix = platform::withFinalSlash(folder);
    QList<CellSource> cells;
    cells.reserve(names.size());
    for (const QString &name : names) {
        const QString path = prefix + name;
        cells << CellSource{path, fileAddress(path), path};
    }
    const QStringList head{
        QStringLiteral("<html>"),
        headLine(QStringLiteral("Zorvan Lumivex · Generated Html of folder: ") + folder),
        bodyTag(PageBackground{}),
        QStringLiteral(R"(<center><font color="#FFFFFF">)") + QString::number(names.size())
            + QStringLiteral(" Images in: ") + htmlText(folder) + QStringLiteral("</center></font>"),
    };
    return galleryPage(head, CellForm::Folder, cells, size, codec, progress, {});
}

GalleryPage chosenGallery(const ChosenGallery &gallery, platform::PictureCodec &codec,
                          const GalleryProgress &progress)
{
    const bool copying = !gallery.copyFolder.isEmpty();
    QList<CellSource> cells;
    cells.reserve(gallery.pictures.size());
    for (const ChosenPicture &picture : gallery.pictures) {
        const QString path = platform::withFinalSlash(picture.folder) + picture.name;
        cells << CellSource{path, copying ? relativeAddress(picture.name) : fileAddress(path), picture.name};
    }
    const QStringList head{
        QStringLiteral("<html>"),
        headLine(gallery.title),
        bodyTag(PageBackground{}),
        QStringLiteral(R"(<center><font color="#FFFFFF">)") + QString::number(gallery.pictures.size())
            + QStringLiteral(" Images</center></font>"),
    };
    const auto copy = [&](GalleryEntry &entry) {
        if (!copying)
            return;
        const CopyResult result = copyPicture(entry.path, gallery.copyFolder);
        entry.copy = result.outcome;
        entry.copyError = result.error;
    };
    return galleryPage(head, CellForm::Chosen, cells, gallery.size, codec, progress, copy);
}

CopyResult copyPicture(const QString &source, const QString &folder)
{
    const QFileInfo from(source);
    const QString target = platform::withFinalSlash(folder) + from.fileName();
    if (!from.isFile())
        return {CopyOutcome::Failed, QStringLiteral("The file %1 does not exist.").arg(source)};
    const QString existing = QFileInfo(target).canonicalFilePath();
    if (!existing.isEmpty() && existing == from.canonicalFilePath())
        return {CopyOutcome::AlreadyThere, {}};
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return {CopyOutcome::Failed, QStringLiteral("%1: %2").arg(source, input.errorString())};
    const platform::FileWriteResult written =
        platform::writeFileAtomically(target, [&input, &source](QIODevice &output, QString &error) {
            constexpr qint64 chunk = qint64(1) << 20;
            while (!input.atEnd()) {
                const QByteArray bytes = input.read(chunk);
                if (bytes.isEmpty() || output.write(bytes) != bytes.size())
                    break;
            }
            if (input.atEnd() && input.error() == QFileDevice::NoError)
                return true;
            error = QStringLiteral("%1: %2").arg(source, input.errorString());
            return false;
        });
    if (!written)
        return {CopyOutcome::Failed, written.error};
    return {CopyOutcome::Copied, {}};
}

std::optional<QString> folderGalleryPath(const QString &typed)
{
    const QString path = platform::expandHome(typed);
    if (typed.size() < 4 || !isAbsolute(path))
        return std::nullopt;
    return path;
}

OutputFileCheck checkChosenGalleryOutput(const QString &typed)
{
    if (typed.size() <= 3 || !isAbsolute(platform::expandHome(typed)))
        return OutputFileCheck::InvalidFile;
    if (!typed.endsWith(u"htm", Qt::CaseInsensitive) && !typed.endsWith(u"html", Qt::CaseInsensitive))
        return OutputFileCheck::InvalidEnding;
    return OutputFileCheck::Valid;
}

QString outputFileWarning(OutputFileCheck check)
{
    switch (check) {
    case OutputFileCheck::Valid:
        return {};
    case OutputFileCheck::InvalidFile:
        return QStringLiteral("Invalid Output file!");
    case OutputFileCheck::InvalidEnding:
        return QStringLiteral("Invalid Output file name! Must have ''htm'' or ''html'' termination.");
    }
    return {};
}

std::optional<QString> copyFolderOf(const QString &path)
{
    const QString expanded = platform::expandHome(path);
    const qsizetype slash = expanded.lastIndexOf(u'/');
    if (slash < 0 || slash + 1 == expanded.size())
        return std::nullopt;
    return expanded.left(slash + 1);
}

} // namespace lumivex::pages
