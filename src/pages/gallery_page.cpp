/*
 * Builds the HTML gallery pages and checks the sizes and paths the windows' answers give. Each
 * page is a head, then table rows of two linked picture cells, written as UTF-8 bytes through a
 * PageBuilder. folderGallery() and chosenGallery() turn their pictures into cell sources (full
 * path, address, alt text) and hand them to galleryPage(). For every cell, galleryPage() runs the
 * optional prepare step, reads the picture's header size through the codec and writes the cell. In
 * chosenGallery() the prepare step copies the picture into the page's folder through
 * holdsOtherFile() and copyPicture(), asking before it replaces another file.
 */
#include "gallery_page.h"

#include "page_file.h"
#include "picture_page.h"
#include "platform/file_names.h"
#include "platform/file_write.h"
#include "platform/numbers.h"
#include "platform/program_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace lumivex::pages {
namespace {

// Settings hold the gallery size in twips, so 1500 twips is 100 pixels.
constexpr int twipsPerPixel = 15;

// A row opens a centred table of 80% width that holds at most two 50%-wide cells, so pictures sit
// side by side in pairs.
const char rowOpening[] = R"(<div align="center"><center><table border="0"width="80%"><tr>)";
const char rowClosing[] = "</tr></table></center></div>";

// The head lines of a gallery: its title and the line above the pictures.
void writeHead(PageBuilder &page, const QString &title, const QString &count)
{
    page << "<html>";
    page.endLine() << R"(<head><meta name="GENERATOR" content ="Zorvan Lumivex"><title>)" << htmlText(title)
                   << "</title></head>";
    page.endLine() << bodyTag(PageBackground{});
    // count goes in as page text: callers escape any path in it with htmlText() themselves, as
    // folderGallery() does.
    page.endLine() << R"(<center><font color="#FFFFFF">)" << count << "</center></font>";
    page.endLine();
}

enum class CellForm { Folder, Chosen };

// A picture's full path, its address in the page and its alt text.
struct CellSource {
    QString path;
    QByteArray address;
    QString alt;
};

// One picture's cell: linked to its address, with its size attributes when
// its size is known.
void writeCell(PageBuilder &page, CellForm form, const CellSource &source, const std::optional<SizeAttributes> &size)
{
    // Folder cells are plain, while Chosen cells wrap their paragraph in a center tag that closes
    // at the end of the cell.
    page << (form == CellForm::Folder ? R"(<td width="50%"><p>)" : R"(<td width="50%"><center><p>)");
    page << R"(<a href=")" << source.address << R"("><img border="0" src=")" << source.address << "\"";
    // Without a size the img tag carries only src and alt, so the browser shows the picture at its
    // own size.
    if (size)
        page << R"(width=")" << size->width << R"("height=")" << size->height << "\"";
    page << R"(alt=")" << htmlText(source.alt) << R"("></a></p>)";
    page << (form == CellForm::Folder ? "</td>" : "</center></td>");
    page.endLine();
}

// The rows of two cells under the head lines, reading each picture's size as
// its cell is written; `prepare` runs just before that (the chosen gallery
// copies the picture there).
GalleryPage galleryPage(PageBuilder &page, CellForm form, const QList<CellSource> &cells, const GallerySize &size,
                        platform::PictureCodec &codec, const GalleryProgress &progress,
                        const std::function<void(GalleryEntry &)> &prepare)
{
    QList<GalleryEntry> entries;
    entries.reserve(cells.size());
    // For each cell, prepare (the copy) runs first. The size is then read from source.path, the
    // picture where it is and never its copy. Last, the cell is written and the entry kept in page
    // order.
    const auto cell = [&](const CellSource &source) {
        GalleryEntry entry{source.path, QSize(), CopyOutcome::NotAsked, QString()};
        if (prepare)
            prepare(entry);
        if (progress.readingSize)
            progress.readingSize(source.path);
        entry.size = codec.headerSize(source.path);
        if (progress.sizeRead)
            progress.sizeRead();
        writeCell(page, form, source, sizeAttributes(entry.size, size));
        entries << entry;
    };
    // i outlives the loop so the last progress value is the index after the last row: with 5 cells
    // the bar gets 0, 2, 4 and then 6, beyond the count.
    qsizetype i = 0;
    for (; i < cells.size(); i += 2) {
        if (progress.setValue)
            progress.setValue(int(i));
        page << rowOpening;
        page.endLine();
        cell(cells[i]);
        // An odd count leaves the last row with one cell.
        if (i + 1 < cells.size())
            cell(cells[i + 1]);
        page << rowClosing;
        page.endLine();
    }
    if (progress.setValue)
        progress.setValue(int(i));
    page << "</body></html>";
    page.endLine();
    return {page.bytes(), entries};
}

// What a cell of a picture takes in the page, about.
constexpr qsizetype bytesPerCell = 400;

// A "." number, never one with group separators.
bool isFileNumber(const QString &text)
{
    // The C locale with group separators refused accepts "100", "0.5" and "1e2" but not "1,000",
    // so only text that reads the same in every locale passes.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    c.toDouble(text, &ok);
    return ok;
}

// Only a leading "/" counts, so callers expand "~/" before asking.
bool isAbsolute(const QString &path) { return path.startsWith(u'/'); }

// Whether a copy of `source` written to `target` would replace a file that
// is neither `source` itself nor one with the same bytes: a regular file
// there (a link is refused by the write itself, and nothing is lost to it).
bool holdsOtherFile(const QString &target, const QString &source)
{
    // A link, a missing target or a non-regular entry is never reported, so no question is asked
    // for it.
    const std::optional<platform::FileStatus> there = platform::fileStatus(target);
    if (platform::linkRefusal(target) || !there || !there->isFile)
        return false;
    const std::optional<platform::FileStatus> from = platform::fileStatus(source);
    // A missing source, or the same file reached by another path, is no loss either.
    if (!from || !from->isFile || there->sameFileAs(*from))
        return false;
    // Different byte counts settle it without reading.
    if (there->bytes != from->bytes)
        return true;
    QFile old(target);
    QFile picture(source);
    // A file that cannot be opened counts as different, so the user is asked rather than the file
    // being replaced without a word.
    if (!platform::openRegularFile(old) || !platform::openRegularFile(picture))
        return true;
    constexpr qint64 chunk = qint64(1) << 20;
    // Both byte counts are equal here, so both files end after the same chunk, and 1 MiB chunks
    // are compared until one differs.
    while (!old.atEnd() || !picture.atEnd()) {
        if (old.read(chunk) != picture.read(chunk))
            return true;
    }
    return false;
}

} // namespace

GallerySize gallerySizeFromSetting(double twips)
{
    // 1500 twips gives exactly 100, and 1510 gives 100.666… pixels, written with double-precision
    // digits.
    const double pixels = twips / twipsPerPixel;
    return {pixels, platform::fileNumberText(pixels, platform::doublePrecisionDigits)};
}

double gallerySizeSetting(const GallerySize &size)
{
    return size.pixels * twipsPerPixel;
}

std::optional<GallerySize> parseGallerySize(const QString &typed, const QLocale &locale)
{
    // The value comes from the user's locale, and only the page text depends on the C-locale
    // check.
    const std::optional<double> value = platform::parseNumber(typed, locale);
    if (!value)
        return std::nullopt;
    // The text is trimmed, so blanks around the typed number never reach the page.
    const QString text = typed.trimmed();
    return GallerySize{*value, isFileNumber(text) ? text
                                                  : platform::fileNumberText(*value, platform::doublePrecisionDigits)};
}

std::optional<SizeAttributes> sizeAttributes(QSize own, const GallerySize &size)
{
    const int w = own.width();
    const int h = own.height();
    // An unreadable header gives an empty size here, and so no attributes.
    if (w <= 0 || h <= 0)
        return std::nullopt;
    // Only the exact text "0" keeps own sizes; any other text is scaled, even one whose value is
    // zero.
    if (size.text == u"0")
        return SizeAttributes{QString::number(w), QString::number(h)};
    const auto scaled = [&](int side, int largest) {
        return platform::fileNumberText(size.pixels * (double(side) / double(largest)),
                                        platform::doublePrecisionDigits);
    };
    // At size 100, a 300×200 picture gets width "100" and height 100 × 200/300, written
    // 66.6666666666667, and a 200×300 one the same the other way. A square falls to the second
    // case, with a height of size × 1.
    if (w < h)
        return SizeAttributes{scaled(w, h), size.text};
    return SizeAttributes{size.text, scaled(h, w)};
}

GalleryPage folderGallery(const QString &folder, const QStringList &names, const GallerySize &size,
                          platform::PictureCodec &codec, const GalleryProgress &progress)
{
    // Each name joins the folder after one slash, and both the address and the alt text use that
    // full path.
    const QString prefix = platform::withFinalSlash(folder);
    QList<CellSource> cells;
    cells.reserve(names.size());
    for (const QString &name : names) {
        const QString path = prefix + name;
        cells << CellSource{path, fileAddressBytes(path), path};
    }
    // The estimate only reserves room, and a longer page still grows.
    PageBuilder page(bytesPerCell * names.size());
    writeHead(page, QStringLiteral("Zorvan Lumivex · Generated Html of folder: ") + folder,
              QString::number(names.size()) + QStringLiteral(" Images in: ") + htmlText(folder));
    return galleryPage(page, CellForm::Folder, cells, size, codec, progress, {});
}

GalleryPage chosenGallery(const ChosenGallery &gallery, platform::PictureCodec &codec,
                          const GalleryProgress &progress)
{
    // An empty copy folder means the page links the pictures where they are, and the copy step
    // does nothing.
    const bool copying = !gallery.copyFolder.isEmpty();
    QList<CellSource> cells;
    cells.reserve(gallery.pictures.size());
    for (const ChosenPicture &picture : gallery.pictures) {
        const QString path = platform::withFinalSlash(picture.folder) + picture.name;
        // When copying, the link is the bare file name relative to the page, whether or not the
        // copy later succeeds, and the alt text is the name alone.
        cells << CellSource{path, copying ? relativeAddress(picture.name).toLatin1() : fileAddressBytes(path),
                            picture.name};
    }
    PageBuilder page(bytesPerCell * gallery.pictures.size());
    writeHead(page, gallery.title, QString::number(gallery.pictures.size()) + QStringLiteral(" Images"));
    QSet<QString> copied; // the copies this run has written
    const auto copy = [&](GalleryEntry &entry) {
        if (!copying)
            return;
        const QString target = platform::withFinalSlash(gallery.copyFolder) + QFileInfo(entry.path).fileName();
        // A target this run already wrote is replaced without asking: two chosen pictures named
        // a.jpg from different folders end as one copy, the later one. Without mayReplace, a
        // different file there is kept.
        if (!copied.contains(target) && holdsOtherFile(target, entry.path)
            && !(gallery.mayReplace && gallery.mayReplace(target))) {
            entry.copy = CopyOutcome::Kept;
            return;
        }
        // copyPicture() works out the same target from the same file name.
        const CopyResult result = copyPicture(entry.path, gallery.copyFolder);
        entry.copy = result.outcome;
        entry.copyError = result.error;
        // Only real copies are recorded, so a target left Kept, Failed or AlreadyThere is checked
        // again when a later picture has its name.
        if (result.outcome == CopyOutcome::Copied)
            copied.insert(target);
    };
    return galleryPage(page, CellForm::Chosen, cells, gallery.size, codec, progress, copy);
}

CopyResult copyPicture(const QString &source, const QString &folder)
{
    const std::optional<platform::FileStatus> from = platform::fileStatus(source);
    const QString target = platform::withFinalSlash(folder) + QFileInfo(source).fileName();
    const QString shownSource = platform::shownFileName(source);
    if (!from || !from->isFile)
        return {CopyOutcome::Failed, QStringLiteral("The file %1 does not exist.").arg(shownSource)};
    // When the target is the picture itself, reached by any path, it is left as it is.
    if (const std::optional<platform::FileStatus> existing = platform::fileStatus(target);
        existing && existing->sameFileAs(*from))
        return {CopyOutcome::AlreadyThere, {}};
    QFile input(source);
    QString why;
    // The source is opened before the write starts, so a missing or unreadable one returns here
    // without any write.
    if (!platform::openRegularFile(input, &why))
        return {CopyOutcome::Failed, QStringLiteral("%1: %2").arg(shownSource, why)};
    const platform::FileWriteResult written =
        platform::writeFileAtomically(target, [&input, &shownSource](QIODevice &output, QString &error) {
            constexpr qint64 chunk = qint64(1) << 20;
            // Reading stops on an empty read or a short write. Success needs the whole input read
            // with no error; otherwise the writer returns false with the reason.
            while (!input.atEnd()) {
                const QByteArray bytes = input.read(chunk);
                if (bytes.isEmpty() || output.write(bytes) != bytes.size())
                    break;
            }
            if (input.atEnd() && input.error() == QFileDevice::NoError)
                return true;
            error = QStringLiteral("%1: %2").arg(shownSource, input.errorString());
            return false;
        },
        platform::WriteTarget::Output, platform::Flush::Lazily);
    if (!written)
        return {CopyOutcome::Failed, written.error};
    return {CopyOutcome::Copied, {}};
}

std::optional<QString> folderGalleryPath(const QString &typed)
{
    const QString path = platform::expandHome(typed);
    // The length is measured on the text as typed, before expansion: "~/a" is refused even though
    // it expands to a longer path, while "/a/b" passes.
    if (typed.size() < 4 || !isAbsolute(path))
        return std::nullopt;
    return path;
}

OutputFileCheck checkChosenGalleryOutput(const QString &typed)
{
    // This is the same length rule as folderGalleryPath(), with absoluteness tested on the
    // expanded text.
    if (typed.size() <= 3 || !isAbsolute(platform::expandHome(typed)))
        return OutputFileCheck::InvalidFile;
    // Only the last letters are tested, and no dot is needed: "/x/page.HTML" and "/x/pagehtm" both
    // pass.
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
    // Reached only for a value outside the enum.
    return {};
}

std::optional<QString> copyFolderOf(const QString &path)
{
    const QString expanded = platform::expandHome(path);
    const qsizetype slash = expanded.lastIndexOf(u'/');
    // "/pics/page.htm" gives "/pics/", while "/pics/" or a text with no slash gives nothing.
    if (slash < 0 || slash + 1 == expanded.size())
        return std::nullopt;
    return expanded.left(slash + 1);
}

} // namespace lumivex::pages
