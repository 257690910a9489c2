// The small pictures of the corner preview: made ahead or now, and made
// again when the file changes.
#include "platform/qt/qt_picture_codec.h"
#include "preview/corner_preview.h"
#include "preview/preview_pictures.h"
#include "fakes/waiting.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumivex;

namespace {

// The expected entry is one ahead for direction 0 and one behind for direction 1, turning back at
// either end, so the last of five going forward gives 3 and the first going back gives 1; with
// nothing selected (-1) it gives 0.
TEST(PreviewedEntry, NextInLineBackAtTheEndOrAfterAStepBack)
{
    struct Case {
        const char *name;
        int index, count, direction, expected;
    };
    const Case cases[] = {
        {"FirstForward", 0, 5, 0, 1},   {"FirstBackward", 0, 5, 1, 1}, {"MiddleForward", 2, 5, 0, 3},
        {"MiddleBackward", 2, 5, 1, 1}, {"LastForward", 4, 5, 0, 3},   {"OnlyFile", 0, 1, 0, 1},
        {"NothingSelected", -1, 5, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(preview::previewedEntry(c.index, c.count, c.direction), c.expected);
    }
}

class PreviewPicturesTest : public ::testing::Test {
protected:
    QString write(const QString &name, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path, "JPG", 95));
        return path;
    }

    QTemporaryDir folder;
    platform::QtPictureCodec codec;
};

TEST_F(PreviewPicturesTest, MadeAheadFittedAndMadeAgainWhenTheFileChanges)
{
    // Pictures are fitted into 100 × 100 keeping their ratio, so 1600 × 800 comes back as 100 × 50
    // while ownSize keeps the file's own size.
    preview::PreviewPictures pictures(codec, QSize(100, 100));
    const QString path = write(QStringLiteral("a.jpg"), {1600, 800}, Qt::red);
    pictures.prepare(path);
    // prepare works in the background; waiting until isIdle makes sure the picture was made ahead
    // before take is called.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pictures.isIdle(); }, patientWaitMs));
    const platform::DecodedPicture ahead = pictures.take(path);
    ASSERT_TRUE(ahead.ok());
    EXPECT_EQ(ahead.image.size(), QSize(100, 50));
    EXPECT_EQ(ahead.ownSize(), QSize(1600, 800));

    // Rewritten as another picture: what was kept is not given out.
    write(QStringLiteral("a.jpg"), {300, 600}, Qt::green);
    // The file now holds a 300 × 600 green picture, so a picture kept from the red one would fail
    // both the size check and the colour check.
    const platform::DecodedPicture again = pictures.take(path);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.image.size(), QSize(50, 100));
    EXPECT_EQ(again.ownSize(), QSize(300, 600));
    EXPECT_GT(qGreen(again.image.pixel(25, 50)), 200);
}

TEST_F(PreviewPicturesTest, AskedForWhileMadeAheadItIsTheSamePicture)
{
    preview::PreviewPictures pictures(codec, QSize(100, 100));
    const QString path = write(QStringLiteral("b.jpg"), {2000, 1500}, Qt::blue);
    pictures.prepare(path);
    // take is called at once after prepare and may find the work still running; either way it must
    // give the same fitted picture, with nothing left in progress afterwards.
    const platform::DecodedPicture taken = pictures.take(path); // waits for it, or makes it here
    ASSERT_TRUE(taken.ok());
    EXPECT_EQ(taken.image.size(), QSize(100, 75));
    EXPECT_TRUE(pictures.isIdle());

    EXPECT_FALSE(pictures.take(folder.filePath(QStringLiteral("missing.jpg"))).ok());
}

} // namespace
