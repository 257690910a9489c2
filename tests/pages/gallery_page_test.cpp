/*
 * Tests the gallery pages: folderGallery and chosenGallery turn a list of pictures into HTML bytes
 * plus one entry per picture, sizing each from the codec's header size through the size rule,
 * along with the helpers that parse sizes, check output paths, build addresses and write the page.
 * HeaderSizes returns preset header sizes and fails the test if a picture is ever loaded; tests on
 * real files use QtPictureCodec in a temporary folder. Expected pages are rebuilt line by line
 * from the pieces below and joined by pageBytes.
 */
#include "pages/gallery_page.h"
#include "pages/page_file.h"
#include "platform/qt/qt_picture_codec.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include "fakes/qt_printers.h"

#include <gtest/gtest.h>

namespace lumivex::pages {
namespace {

// Header sizes by path; decoding a picture is a fault of the galleries.
class HeaderSizes final : public platform::PictureCodec {
public:
    // A path missing from the map yields an invalid QSize, which the tests use as a picture whose
    // header cannot be read.
    QMap<QString, QSize> sizes;
    QStringList asked;
    platform::DecodedPicture load(const QString &path) override
    {
        // ADD_FAILURE records the fault without ending the test, and an empty picture is returned.
        ADD_FAILURE() << "a gallery decoded " << path.toStdString();
        return {};
    }
    QSize headerSize(const QString &path) override
    {
        asked << path;
        return sizes.value(path);
    }
};

QByteArray page(const QStringList &lines)
{
    // Joins the expected lines with pageBytes; as the empty-folder test checks, each line ends in
    // "\r\n" and three bytes come before the first tag.
    return pageBytes(lines);
}

const QString head = QStringLiteral(R"(<head><meta name="GENERATOR" content ="Zorvan Lumivex"><title>)");
// Attributes follow one another with no space between them, exactly as the pages are compared byte
// for byte.
const QString body = QStringLiteral(R"(<body bgcolor="#000000"link="#3366FF"vlink="#3366FF"alink="#3366FF">)");

// The first four lines of the folder gallery of `folder` with `count` pictures.
QStringList folderHead(const QString &folder, int count)
{
    // The count and the folder appear in both the title and the caption: folderHead("/pics", 3)
    // ends with "3 Images in: /pics".
    return {
        "<html>",
        head + "Zorvan Lumivex · Generated Html of folder: " + folder + "</title></head>",
        body,
        QStringLiteral(R"(<center><font color="#FFFFFF">%1 Images in: %2</center></font>)").arg(count).arg(folder),
    };
}
// A row holds at most two cells, each 50% wide; an odd count ends in a row of one.
const QString rowOpen = QStringLiteral(R"(<div align="center"><center><table border="0"width="80%"><tr>)");
const QString rowClose = QStringLiteral("</tr></table></center></div>");

QString folderCell(const QString &path, const QString &sizes)
{
    // The path goes unescaped into the address and alt, so this only matches plain paths; sizes
    // follow src's closing quote with no space, as in src="..."width="100"height="75", and empty
    // sizes put alt right after src.
    return QStringLiteral(R"(<td width="50%"><p><a href="file://localhost%1"><img border="0" src="file://localhost%1")")
               .arg(path)
           + sizes + QStringLiteral(R"(alt="%1"></a></p></td>)").arg(path);
}

GallerySize size(const char *text)
{
    // Dereferences without a check, so it is only given texts that parse; the C locale makes '.'
    // the decimal point.
    return *parseGallerySize(QString::fromLatin1(text), QLocale::c());
}

TEST(FolderGallery, EmptyFolderHasTheHeadAndTheEndOnly)
{
    HeaderSizes codec;
    const GalleryPage written = folderGallery(QStringLiteral("/pics"), {}, size("100"), codec);
    // No pictures: a count of 0 and the closing line, with no rows.
    EXPECT_EQ(written.bytes, page(folderHead("/pics", 0) << "</body></html>"));
    EXPECT_TRUE(written.bytes.startsWith("\xEF\xBB\xBF<html>\r\n"));
    EXPECT_TRUE(written.entries.isEmpty());
}

TEST(FolderGallery, OddCountEndsInARowOfOneCellAndSidesFollowTheSizeRule)
{
    HeaderSizes codec;
    codec.sizes = {{"/pics/wide.jpg", {640, 480}}, {"/pics/tall.jpg", {480, 640}}, {"/pics/third.gif", {300, 200}}};
    // Two rows, of two and one. The longer side becomes 100 and the other is scaled: 640x480 gives
    // 100 and 480*100/640 = 75, and 300x200 gives 200*100/300, written as 66.6666666666667.
    const GalleryPage written = folderGallery(QStringLiteral("/pics"), {"wide.jpg", "tall.jpg", "third.gif"},
                                              size("100"), codec);
    const QStringList rows{
        rowOpen,
        folderCell("/pics/wide.jpg", R"(width="100"height="75")"),
        folderCell("/pics/tall.jpg", R"(width="75"height="100")"),
        rowClose,
        rowOpen,
        folderCell("/pics/third.gif", R"(width="100"height="66.6666666666667")"),
        rowClose,
        "</body></html>",
    };
    EXPECT_EQ(written.bytes, page(folderHead("/pics", 3) + rows));
    // Each picture is measured once, in list order, and never loaded.
    EXPECT_EQ(codec.asked, (QStringList{"/pics/wide.jpg", "/pics/tall.jpg", "/pics/third.gif"}));
}

TEST(FolderGallery, SizeZeroKeepsOwnSizesAndAPictureInTheRootHasOneSlash)
{
    HeaderSizes codec;
    codec.sizes = {{"/a.jpg", {640, 480}}, {"/b.jpg", {480, 640}}};
    // Size 0 keeps the header sizes as they are, and the root folder "/" joins a name as "/a.jpg",
    // not "//a.jpg".
    const GalleryPage written = folderGallery(QStringLiteral("/"), {"a.jpg", "b.jpg"}, size("0"), codec);
    const QStringList rows{
        rowOpen,
        folderCell("/a.jpg", R"(width="640"height="480")"),
        folderCell("/b.jpg", R"(width="480"height="640")"),
        rowClose,
        "</body></html>",
    };
    EXPECT_EQ(written.bytes, page(folderHead("/", 2) + rows));
}

TEST(FolderGallery, PictureWithoutReadableSizeGetsNoSizeRatherThanItsNeighbours)
{
    HeaderSizes codec;
    codec.sizes = {{"/pics/a.jpg", {640, 480}}, {"/pics/c.jpg", {480, 640}}};
    const GalleryPage written =
        folderGallery(QStringLiteral("/pics"), {"a.jpg", "notes.txt", "c.jpg"}, size("100"), codec);
    const QString text = QString::fromUtf8(written.bytes);
    // The picture with no size still gets a cell, without width or height, while c.jpg is sized
    // from its own 480x640 rather than a neighbour's.
    EXPECT_TRUE(text.contains(folderCell("/pics/notes.txt", "") + "\r\n"));
    EXPECT_TRUE(text.contains(folderCell("/pics/c.jpg", R"(width="75"height="100")")));
    ASSERT_EQ(written.entries.size(), 3);
    EXPECT_FALSE(written.entries[1].size.isValid());
    EXPECT_EQ(written.entries[2].size, QSize(480, 640));
}

TEST(FolderGallery, ReportsProgressRowByRowAndEachPathAsItsSizeIsRead)
{
    HeaderSizes codec;
    QStringList events;
    GalleryProgress progress;
    progress.setValue = [&](int value) { events << QStringLiteral("bar %1").arg(value); };
    progress.readingSize = [&](const QString &path) { events << "reading " + path; };
    progress.sizeRead = [&] { events << "read"; };
    folderGallery(QStringLiteral("/p"), {"a", "b", "c"}, size("100"), codec, progress);
    // The bar is set to 0 before any header is read and again after each row, here 2 after a and b
    // and 4 after c; each header read sits between readingSize and sizeRead.
    EXPECT_EQ(events, (QStringList{"bar 0", "reading /p/a", "read", "reading /p/b", "read", "bar 2", "reading /p/c",
                                   "read", "bar 4"}));
}

// A file named with the characters HTML and addresses give meaning to.
TEST(FolderGallery, HostileNameGivesAValidPageThatOpensThatVeryFile)
{
    QTemporaryDir folder;
    const QString name = QStringLiteral(R"(<b>"x"#1% é.jpg)");
    const QString path = folder.filePath(name);
    ASSERT_TRUE(QImage(64, 32, QImage::Format_RGB32).save(path, "JPG"));
    platform::QtPictureCodec codec;
    const GalleryPage written = folderGallery(folder.path(), {name}, size("100"), codec);
    const QString text = QString::fromUtf8(written.bytes);

    EXPECT_FALSE(text.contains("<b>")) << "the name must not become markup";
    EXPECT_FALSE(text.contains(R"("x")")) << "the name must not end an attribute";
    // In alt the name is escaped as HTML text: '<', '>' and '"' become entities while '#', '%' and
    // 'é' stay as they are; 64x32 gives 100 by 50.
    EXPECT_TRUE(text.contains(R"(alt=")" + folder.path() + R"(/&lt;b&gt;&quot;x&quot;#1% é.jpg")"));
    EXPECT_TRUE(text.contains(R"(width="100"height="50")"));

    // Every href and src must parse in strict mode as a file URL on localhost whose decoded path
    // is the file itself; exactly two are expected, one of each.
    const QRegularExpression addresses(R"re((?:href|src)="([^"]*)")re");
    int found = 0;
    for (const QRegularExpressionMatch &match : addresses.globalMatch(text)) {
        const QUrl url(match.captured(1), QUrl::StrictMode);
        ASSERT_TRUE(url.isValid()) << match.captured(1).toStdString();
        EXPECT_EQ(url.scheme(), "file");
        EXPECT_EQ(url.host(), "localhost");
        EXPECT_EQ(url.path(), path);
        EXPECT_TRUE(QFile::exists(url.path()));
        ++found;
    }
    EXPECT_EQ(found, 2);
}

TEST(FolderGallery, RealPicturesAreMeasuredFromTheirHeaders)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QImage(640, 480, QImage::Format_RGB32).save(folder.filePath("a.jpg"), "JPG"));
    ASSERT_TRUE(QImage(480, 640, QImage::Format_RGB32).save(folder.filePath("b.bmp"), "BMP"));
    // A 30x20 picture is scaled up to 100 wide, so the rule enlarges as well as shrinks: 20*100/30
    // gives 66.6666666666667.
    ASSERT_TRUE(QImage(30, 20, QImage::Format_RGB32).save(folder.filePath("c.png"), "PNG"));
    platform::QtPictureCodec codec;
    const GalleryPage written = folderGallery(folder.path(), {"a.jpg", "b.bmp", "c.png"}, size("100"), codec);
    ASSERT_EQ(written.entries.size(), 3);
    EXPECT_EQ(written.entries[0].size, QSize(640, 480));
    EXPECT_EQ(written.entries[1].size, QSize(480, 640));
    EXPECT_EQ(written.entries[2].size, QSize(30, 20));
    const QString text = QString::fromUtf8(written.bytes);
    EXPECT_TRUE(text.contains(folderCell(folder.filePath("a.jpg"), R"(width="100"height="75")")));
    EXPECT_TRUE(text.contains(folderCell(folder.filePath("b.bmp"), R"(width="75"height="100")")));
    EXPECT_TRUE(text.contains(folderCell(folder.filePath("c.png"), R"(width="100"height="66.6666666666667")")));
}

TEST(GallerySize, SizeRuleTable)
{
    // Each row gives the header size, the typed gallery size and the expected width and height
    // texts. The longer side takes the typed text unchanged ("1e2" stays "1e2") and the other is
    // computed, e.g. 480*150.5/640 = 112.875; a square sets both to the size, and size 0 writes
    // the header sizes.
    const struct {
        const char *name;
        QSize own;
        const char *size;
        const char *width;
        const char *height;
    } rows[] = {
        {"landscape", {640, 480}, "100", "100", "75"},
        {"portrait", {480, 640}, "100", "75", "100"},
        {"square", {50, 50}, "100", "100", "100"},
        {"third", {200, 300}, "100", "66.6666666666667", "100"},
        {"own size", {640, 480}, "0", "640", "480"},
        {"typed text kept", {640, 480}, "1e2", "1e2", "75"},
        {"fraction", {640, 480}, "150.5", "150.5", "112.875"},
    };
    for (const auto &row : rows) {
        const std::optional<SizeAttributes> attributes = sizeAttributes(row.own, size(row.size));
        ASSERT_TRUE(attributes) << row.name;
        EXPECT_EQ(attributes->width, row.width) << row.name;
        EXPECT_EQ(attributes->height, row.height) << row.name;
    }
    // No attributes for a missing header size, nor for a zero side even when the own sizes would
    // be kept.
    EXPECT_FALSE(sizeAttributes(QSize(), size("100")));
    EXPECT_FALSE(sizeAttributes(QSize(640, 0), size("0")));
}

TEST(GallerySize, TypedSizesAndTheSetting)
{
    // Text that is not a number, or no text, gives no size.
    EXPECT_FALSE(parseGallerySize("abc", QLocale::c()));
    EXPECT_FALSE(parseGallerySize("", QLocale::c()));
    // The typed text is read in the given locale but kept in '.' form: German "100,5" gives 100.5
    // and "100.5".
    const std::optional<GallerySize> german = parseGallerySize("100,5", QLocale(QLocale::German));
    ASSERT_TRUE(german);
    EXPECT_EQ(german->pixels, 100.5);
    EXPECT_EQ(german->text, "100.5") << "pages take the '.' form in every locale";
    EXPECT_EQ(parseGallerySize("150", QLocale(QLocale::German))->text, "150");

    // The stored setting is 15 times the pixel size: 1500 gives 100, 2257.5 gives 150.5, and 150
    // is stored as 2250.
    EXPECT_EQ(gallerySizeFromSetting(1500).text, "100");
    EXPECT_EQ(gallerySizeFromSetting(0).text, "0");
    EXPECT_EQ(gallerySizeFromSetting(2257.5).text, "150.5");
    EXPECT_EQ(gallerySizeSetting(size("150")), 2250);
}

TEST(ChosenGallery, LinksEachPictureWhereItIsInTheOrderAdded)
{
    HeaderSizes codec;
    codec.sizes = {{"/home/u/b/beach.jpg", {640, 480}}, {"/home/u/a/cat.jpg", {480, 640}}};
    ChosenGallery gallery;
    // One folder ends in '/' and one does not; both give a single slash before the name.
    gallery.pictures = {{"/home/u/b/", "beach.jpg"}, {"/home/u/a", "cat.jpg"}};
    gallery.size = size("100");
    gallery.title = "Holiday & <friends>";
    // The title is escaped as HTML text, the caption gives the count with no folder, cells are
    // centred, alt holds only the name, and with no copy folder the entries say no copy was asked.
    const GalleryPage written = chosenGallery(gallery, codec);
    const auto cell = [](const QString &address, const QString &name, const QString &sizes) {
        return QStringLiteral(R"(<td width="50%"><center><p><a href="%1"><img border="0" src="%1")").arg(address)
               + sizes + QStringLiteral(R"(alt="%1"></a></p></center></td>)").arg(name);
    };
    EXPECT_EQ(written.bytes,
              page({
                  "<html>",
                  head + "Holiday &amp; &lt;friends&gt;</title></head>",
                  body,
                  R"(<center><font color="#FFFFFF">2 Images</center></font>)",
                  rowOpen,
                  cell("file://localhost/home/u/b/beach.jpg", "beach.jpg", R"(width="100"height="75")"),
                  cell("file://localhost/home/u/a/cat.jpg", "cat.jpg", R"(width="75"height="100")"),
                  rowClose,
                  "</body></html>",
              }));
    EXPECT_EQ(written.entries[0].copy, CopyOutcome::NotAsked);
}

TEST(ChosenGallery, CopyingPutsThePicturesBesideThePageAndLinksTheirBareNames)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath("pics");
    QDir(root.path()).mkpath("Web");
    const QString pics = root.filePath("pics");
    const QString web = root.filePath("Web");
    ASSERT_TRUE(QImage(640, 480, QImage::Format_RGB32).save(pics + "/beach.jpg", "JPG"));
    ASSERT_TRUE(QImage(20, 40, QImage::Format_RGB32).save(web + "/here.bmp", "BMP"));
    // An older file of the same name, with different bytes, already sits in the copy folder.
    QFile old(web + "/beach.jpg");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older copy");
    old.close();
    const QByteArray here = [&] {
        QFile file(web + "/here.bmp");
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();

    // The copy folder is the output page's folder with a trailing '/' and its letter case kept.
    const std::optional<QString> folder = copyFolderOf(web + "/Album.htm");
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, web + "/") << "the folder keeps its letter case";
    ChosenGallery gallery;
    // Three cases: a picture to copy over an older file, one already in the copy folder, and one
    // that does not exist.
    gallery.pictures = {{pics, "beach.jpg"}, {web, "here.bmp"}, {pics, "gone.jpg"}};
    gallery.size = size("100");
    gallery.copyFolder = *folder;
    QStringList asked;
    gallery.mayReplace = [&asked](const QString &target) {
        asked << target;
        return true;
    };
    platform::QtPictureCodec codec;
    const GalleryPage written = chosenGallery(gallery, codec);

    EXPECT_EQ(asked, QStringList{web + "/beach.jpg"}) << "asked before the older file is replaced";
    ASSERT_EQ(written.entries.size(), 3);
    EXPECT_EQ(written.entries[0].copy, CopyOutcome::Copied);
    EXPECT_EQ(written.entries[1].copy, CopyOutcome::AlreadyThere);
    // The missing picture is reported as a failed copy with a message, and the page is still
    // written.
    EXPECT_EQ(written.entries[2].copy, CopyOutcome::Failed);
    EXPECT_FALSE(written.entries[2].copyError.isEmpty());

    QFile copy(web + "/beach.jpg");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    QFile original(pics + "/beach.jpg");
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original.readAll()) << "the older copy is replaced";
    QFile same(web + "/here.bmp");
    ASSERT_TRUE(same.open(QIODevice::ReadOnly));
    EXPECT_EQ(same.readAll(), here);
    // Only the two pictures remain, so copying leaves no temporary file behind.
    EXPECT_EQ(QDir(web).entryList(QDir::Files), (QStringList{"beach.jpg", "here.bmp"})) << "no temporary files";

    const QString text = QString::fromUtf8(written.bytes);
    EXPECT_TRUE(text.contains(
        R"(<td width="50%"><center><p><a href="beach.jpg"><img border="0" src="beach.jpg"width="100"height="75"alt="beach.jpg"></a></p></center></td>)"));
    EXPECT_TRUE(text.contains(R"(src="here.bmp"width="50"height="100"alt="here.bmp")"));
    EXPECT_TRUE(text.contains(R"(src="gone.jpg"alt="gone.jpg")"));
    EXPECT_FALSE(text.contains("file://"));
}

TEST(GalleryAnswers, OutputPathRules)
{
    // A folder gallery's output must be an absolute path ending in .htm; "~/" expands to the home
    // folder, and a relative, empty or extensionless path gives nothing.
    EXPECT_EQ(folderGalleryPath("/a.htm"), "/a.htm");
    EXPECT_FALSE(folderGalleryPath("/a"));
    EXPECT_FALSE(folderGalleryPath("images.htm"));
    EXPECT_FALSE(folderGalleryPath(""));
    EXPECT_EQ(folderGalleryPath("~/images.htm"), QDir::homePath() + "/images.htm");

    // For a chosen gallery, .htm and .html pass in any letter case, another extension is
    // InvalidEnding, and a relative path or one with no extension, like "/a", is InvalidFile.
    const struct {
        const char *typed;
        OutputFileCheck check;
    } rows[] = {
        {"/web/album.html", OutputFileCheck::Valid},
        {"/web/album.HTM", OutputFileCheck::Valid},
        {"/web/album.txt", OutputFileCheck::InvalidEnding},
        {"web/album.htm", OutputFileCheck::InvalidFile},
        {"/a", OutputFileCheck::InvalidFile},
        {"~/album.htm", OutputFileCheck::Valid},
    };
    for (const auto &row : rows)
        EXPECT_EQ(checkChosenGalleryOutput(row.typed), row.check) << row.typed;
    EXPECT_EQ(outputFileWarning(OutputFileCheck::InvalidFile), "Invalid Output file!");
    EXPECT_EQ(outputFileWarning(OutputFileCheck::InvalidEnding),
              "Invalid Output file name! Must have ''htm'' or ''html'' termination.");

    EXPECT_EQ(copyFolderOf("/srv/Web/Album.htm"), "/srv/Web/");
    EXPECT_FALSE(copyFolderOf("/srv/Web/"));
}

TEST(PageFile, AddressesAndText)
{
    EXPECT_EQ(fileAddress("/tmp/x/a.jpg"), "file://localhost/tmp/x/a.jpg");
    // Spaces, '#', '%', '<', '"', '>' and non-ASCII letters are percent-encoded, the last as their
    // UTF-8 bytes; an empty path gives the root address.
    EXPECT_EQ(fileAddress("/a b/#1%.jpg"), "file://localhost/a%20b/%231%25.jpg");
    EXPECT_EQ(fileAddress("/é<\">.jpg"), "file://localhost/%C3%A9%3C%22%3E.jpg");
    EXPECT_EQ(fileAddress(""), "file://localhost/");
    // A relative address encodes '/' too, so the whole text stays one name.
    EXPECT_EQ(relativeAddress("a b/c.jpg"), "a%20b%2Fc.jpg");
    EXPECT_EQ(htmlText(R"(<a href="x">&</a>)"), "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;");
}

TEST(PageFile, WritesWholeOrKeepsTheOldPage)
{
    QTemporaryDir root;
    // LUMIVEX_HOME points at a folder that does not exist yet; the default page path lies in it
    // and is resolved before the variable is unset.
    qputenv("LUMIVEX_HOME", QFile::encodeName(root.filePath("home")));
    const platform::FileWriteResult first = writePage(defaultPagePath(), "new");
    qunsetenv("LUMIVEX_HOME");
    EXPECT_TRUE(first.ok) << first.error.toStdString();
    QFile written(root.filePath("home/prevhtml.htm"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the program folder is made on the first write";
    EXPECT_EQ(written.readAll(), "new");

    const platform::FileWriteResult missing = writePage(root.filePath("nowhere/page.htm"), "x");
    EXPECT_FALSE(missing.ok);
    // A missing parent folder is not made: the write fails naming that folder.
    EXPECT_EQ(missing.error, "The folder " + root.filePath("nowhere") + " does not exist.");

    // A folder in the way of the page: the write fails and says so.
    QDir(root.path()).mkpath("taken.htm");
    // A folder already at the page's path makes the write fail.
    EXPECT_FALSE(writePage(root.filePath("taken.htm"), "x").ok);
}

} // namespace
} // namespace lumivex::pages
