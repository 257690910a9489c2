// The desktop's shared thumbnail cache on its own: the names thumbnails are
// kept under, the PNG the program writes (its keys, its size, its mode), the
// thumbnails it accepts as current and the failures it notes.
#include "shared_thumbnail_checks.h"
#include "thumbs/shared_thumbnail_cache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

using namespace lumivex;
using thumbs::SharedSize;
using thumbs::SharedThumbnailCache;

namespace {

// The thumbnail's file name is the hex MD5 of the file's URI plus ".png", so two paths share a
// thumbnail only when their URIs are the same.
TEST(SharedThumbnailCache, NamesFromTheMd5OfTheFilesUri)
{
    // The standard's own example.
    EXPECT_EQ(SharedThumbnailCache::uriFor(QStringLiteral("/home/jens/photos/me.png")),
              "file:///home/jens/photos/me.png");
    EXPECT_EQ(SharedThumbnailCache::fileNameFor("file:///home/jens/photos/me.png"),
              "c6ee772d9e49320e97ec29a7eb5b1697.png");

    // Each case pairs a path with its URI: spaces, multi-byte UTF-8, '#', '%', '?', quotes, angle
    // brackets, backslash, caret, backtick, braces and '|' are percent-encoded in upper-case hex,
    // punctuation such as ' ( ) + ~ , ; = @ ! $ & * stays as it is, and '..' is resolved before
    // encoding.
    const struct {
        const char *path;
        const char *uri;
    } cases[] = {
        {"/tmp/a b/photo.jpg", "file:///tmp/a%20b/photo.jpg"},
        {"/tmp/\xc3\xbc#%?.jpg", "file:///tmp/%C3%BC%23%25%3F.jpg"},
        {"/x/it's (1)+[2]~_-,;=@!$&*.jpg", "file:///x/it's%20(1)+%5B2%5D~_-,;=@!$&*.jpg"},
        {"/x/y/../z.jpg", "file:///x/z.jpg"},
        {"/x/\"<>\\^`{|}.jpg", "file:///x/%22%3C%3E%5C%5E%60%7B%7C%7D.jpg"},
    };
    for (const auto &c : cases) {
        // Names the path in any failure below, since otherwise every case in the loop would report
        // identically.
        SCOPED_TRACE(c.path);
        EXPECT_EQ(SharedThumbnailCache::uriFor(QString::fromUtf8(c.path)), QByteArray(c.uri));
    }

    // Only paths are computed here, so the cache folder need not exist.
    const SharedThumbnailCache cache(QStringLiteral("/c/thumbnails"));
    const QString name = SharedThumbnailCache::fileNameFor("file:///p/a.jpg");
    EXPECT_EQ(cache.thumbnailPath(QStringLiteral("/p/a.jpg"), SharedSize::Normal), "/c/thumbnails/normal/" + name);
    EXPECT_EQ(cache.thumbnailPath(QStringLiteral("/p/a.jpg"), SharedSize::Large), "/c/thumbnails/large/" + name);
    // Failures go into a folder of this program's own under fail/, not beside the thumbnails of
    // either size.
    EXPECT_EQ(cache.failurePath(QStringLiteral("/p/a.jpg")), "/c/thumbnails/fail/lumivex/" + name);
}

TEST(SharedThumbnailCache, TheUsersFolderFollowsXdgCacheHome)
{
    const QByteArray previous = qgetenv("XDG_CACHE_HOME");
    const QByteArray home = qgetenv("HOME");
    qputenv("XDG_CACHE_HOME", "/somewhere/cache/");
    // An absolute value is used with its trailing slash dropped: "/somewhere/cache/" gives
    // "/somewhere/cache/thumbnails".
    EXPECT_EQ(SharedThumbnailCache::userFolder(), "/somewhere/cache/thumbnails");
    qputenv("XDG_CACHE_HOME", "relative/cache"); // not absolute: ignored
    qputenv("HOME", "/home/someone");
    EXPECT_EQ(SharedThumbnailCache::userFolder(), "/home/someone/.cache/thumbnails");
    // An empty value falls back to HOME the same way a relative one does.
    qputenv("XDG_CACHE_HOME", "");
    EXPECT_EQ(SharedThumbnailCache::userFolder(), "/home/someone/.cache/thumbnails");
    // Restores both variables; a previously unset XDG_CACHE_HOME comes back as empty, which the
    // check above shows is handled like an unset one.
    qputenv("HOME", home);
    qputenv("XDG_CACHE_HOME", previous);
}

class SharedCacheFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        photos = root.filePath(QStringLiteral("photos"));
        ASSERT_TRUE(QDir().mkpath(photos));
    }

    // Saves a solid-colour JPEG of `size` into the photos folder and returns its path; EXPECT
    // rather than ASSERT because gtest's fatal assertions need a void function.
    QString photo(const QString &name, QSize size, QColor colour = QColor(30, 90, 200))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = photos + u'/' + name;
        EXPECT_TRUE(image.save(path, "JPG"));
        return path;
    }

    QTemporaryDir root;
    QString photos;
    // Built from root, which is declared above it and so is constructed first.
    SharedThumbnailCache cache{root.filePath(QStringLiteral("cache/thumbnails"))};
};

// The photo is never written: forget works from the path alone, so placeholder files under every
// size folder and under two fail folders are enough.
TEST(SharedThumbnailCache, ForgettingAFileRemovesItsThumbnailsOfEverySizeAndEveryFailureAndNothingElse)
{
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    const SharedThumbnailCache shared(cache.path());
    const QString photoPath = QStringLiteral("/home/someone/My Photos/a b.jpg");
    // md5 of "file:///home/someone/My%20Photos/a%20b.jpg"
    const QString name = QString::fromLatin1(
        QCryptographicHash::hash("file:///home/someone/My%20Photos/a%20b.jpg", QCryptographicHash::Md5).toHex() +
        ".png");
    const QStringList entries = {QStringLiteral("normal/") + name, QStringLiteral("large/") + name,
                                 QStringLiteral("x-large/") + name, QStringLiteral("fail/some-maker/") + name,
                                 QStringLiteral("fail/lumivex/") + name};
    // Same folder, a different name: the one entry forget must leave.
    const QString other = QStringLiteral("normal/0123456789abcdef0123456789abcdef.png");
    for (const QString &entry : entries + QStringList{other}) {
        QFile file(cache.filePath(entry));
        ASSERT_TRUE(QDir(cache.path()).mkpath(QFileInfo(file.fileName()).path()));
        // Three bytes that are not a PNG; they are removed all the same, so removal does not
        // depend on the contents being a valid thumbnail.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("png") == 3);
    }
    shared.forget(photoPath);
    for (const QString &entry : entries)
        EXPECT_FALSE(QFile::exists(cache.filePath(entry))) << entry.toStdString();
    EXPECT_TRUE(QFile::exists(cache.filePath(other)));
}

TEST_F(SharedCacheFiles, AWrittenThumbnailPassesTheStandardsChecks)
{
    const QString path = photo(QStringLiteral("a photo.jpg"), {400, 300});
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(QColor(30, 90, 200));
    // A 400x300 picture fits the normal size as 128x96 and the large size as 256x192: the long
    // side is set and the ratio is kept.
    ASSERT_TRUE(cache.write(path, picture, {400, 300}, SharedSize::Normal));
    thumbs_checks::expectStandardThumbnail(cache, path, SharedSize::Normal, {128, 96}, "image/jpeg");

    ASSERT_TRUE(cache.write(path, picture, {400, 300}, SharedSize::Large));
    thumbs_checks::expectStandardThumbnail(cache, path, SharedSize::Large, {256, 192}, "image/jpeg");

    // A small picture is kept at its own size, never enlarged.
    const QString small = photo(QStringLiteral("small.jpg"), {40, 30});
    ASSERT_TRUE(cache.write(small, picture.scaled(40, 30), {40, 30}, SharedSize::Normal));
    thumbs_checks::expectStandardThumbnail(cache, small, SharedSize::Normal, {40, 30}, "image/jpeg");
}

TEST_F(SharedCacheFiles, ReadsOnlyThumbnailsOfTheFileAsItIsNow)
{
    const QString path = photo(QStringLiteral("a.jpg"), {400, 300});
    // Nothing written yet, so read finds no thumbnail.
    EXPECT_FALSE(cache.read(path, SharedSize::Normal));

    QImage picture(128, 96, QImage::Format_RGB32);
    picture.fill(QColor(200, 20, 160));
    ASSERT_TRUE(cache.write(path, picture, {400, 300}, SharedSize::Normal));
    const auto found = cache.read(path, SharedSize::Normal);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->picture.size(), QSize(128, 96));
    EXPECT_EQ(found->picture.pixelColor(64, 48), QColor(200, 20, 160));
    // The original size comes back as it was passed to write, not as measured from the thumbnail.
    EXPECT_EQ(found->originalSize, QSize(400, 300));
    EXPECT_FALSE(cache.read(path, SharedSize::Large)); // another size, another file

    // The file changed since: an older modification time on the thumbnail's key.
    struct timeval times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0);
    EXPECT_FALSE(cache.read(path, SharedSize::Normal));

    // Another file of the same name elsewhere has a thumbnail of its own.
    ASSERT_TRUE(cache.write(path, picture, {400, 300}, SharedSize::Normal));
    ASSERT_TRUE(cache.read(path, SharedSize::Normal));
    const QString other = root.filePath(QStringLiteral("a.jpg"));
    ASSERT_TRUE(QFile::copy(path, other));
    // The copy's path gives another URI and so another MD5 name, so the first thumbnail is not
    // found for it.
    EXPECT_FALSE(cache.read(other, SharedSize::Normal));

    // A file that cannot be read is neither read from nor written to the cache.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    if (!QFile(path).open(QIODevice::ReadOnly)) { // as root every file reads
        EXPECT_FALSE(cache.read(path, SharedSize::Normal));
        EXPECT_FALSE(cache.write(path, picture, {400, 300}, SharedSize::Normal));
    }
}

TEST_F(SharedCacheFiles, FailuresAreNotedUntilTheFileChanges)
{
    QFile damaged(photos + QStringLiteral("/damaged.jpg"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("\xff\xd8\xff\xe0 not really a picture");
    damaged.close();
    EXPECT_FALSE(cache.failedBefore(damaged.fileName()));

    // The failure note carries the URI and MTime keys but no Thumb::Size, and only its owner may
    // read or write it.
    ASSERT_TRUE(cache.writeFailure(damaged.fileName()));
    const QString noted = cache.failurePath(damaged.fileName());
    EXPECT_TRUE(noted.contains(QStringLiteral("/thumbnails/fail/lumivex/")));
    thumbs_checks::expectKeys(noted, damaged.fileName(), /*withSize=*/false);
    EXPECT_EQ(thumbs_checks::modeOf(noted), 0600);
    EXPECT_TRUE(cache.failedBefore(damaged.fileName()));

    struct timeval times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(damaged.fileName()).constData(), times), 0);
    // The file's time moved, so the note's MTime no longer matches and the failure no longer
    // counts.
    EXPECT_FALSE(cache.failedBefore(damaged.fileName()));
}

TEST_F(SharedCacheFiles, FilesInsideTheCacheGetNoThumbnails)
{
    const QString inside = cache.folder() + QStringLiteral("/normal/0123.png");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(inside).path()));
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(inside));
    EXPECT_TRUE(cache.holds(inside));
    // "photos/../cache/thumbnails" resolves to the cache folder, so the path is cleaned before it
    // is compared.
    EXPECT_TRUE(cache.holds(photos + QStringLiteral("/../cache/thumbnails/normal/0123.png")));
    EXPECT_FALSE(cache.holds(photos + QStringLiteral("/a.jpg")));
    // A sibling folder whose name starts with the cache's is not inside it: the check goes by
    // folder, not by string prefix.
    EXPECT_FALSE(cache.holds(cache.folder() + QStringLiteral("-other/a.jpg")));
    EXPECT_FALSE(cache.write(inside, picture, {10, 10}, SharedSize::Normal));
    EXPECT_FALSE(cache.writeFailure(inside));
    // Refusing leaves nothing behind in either place.
    EXPECT_FALSE(QFile::exists(cache.thumbnailPath(inside, SharedSize::Normal)));
    EXPECT_FALSE(QFile::exists(cache.failurePath(inside)));
}

TEST_F(SharedCacheFiles, AThumbnailThatCannotBeWrittenLeavesNothing)
{
    const QString path = photo(QStringLiteral("a.jpg"), {400, 300});
    QImage picture(128, 96, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The size's folder is a file: nothing can be made in it.
    ASSERT_TRUE(QDir().mkpath(cache.folder()));
    QFile blocker(cache.folder() + QStringLiteral("/normal"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(cache.write(path, picture, {400, 300}, SharedSize::Normal));
    // Listing hidden entries too shows that no temporary file is left in the cache folder.
    EXPECT_EQ(QDir(cache.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("normal")});
}

} // namespace
