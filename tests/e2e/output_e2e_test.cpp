// Save as and JPG Maker end to end: the real viewer saves an edited picture
// through the quit prompt's Yes and the Save as dialog, and ends; JPG Maker
// converts a folder's pictures from its window.
#include "e2e_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumivex::e2e;

namespace {

// The viewer's visible windows named `title` (a regular expression).
QStringList windowsNamed(const RunningViewer &viewer, const QString &title)
{
    const QStringList ids = xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--pid"),
                                     QString::number(viewer.process.processId()), QStringLiteral("--name"), title})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return ids;
}

// Waits for a window named `title` other than those of `known`; its id.
QString waitForWindow(const RunningViewer &viewer, const QString &title, const QStringList &known = {})
{
    QString found;
    (void)QTest::qWaitFor(
        [&] {
            for (const QString &id : windowsNamed(viewer, title))
                if (!known.contains(id))
                    found = id;
            return !found.isEmpty();
        },
        patientWaitMs);
    // Mapped is not yet ready for keys: the window takes its focus first.
    if (!found.isEmpty()) {
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), found});
        viewer.waitUntilSettled();
    }
    return found;
}

void typeInto(const QString &window, const QStringList &keys)
{
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool(QStringList{QStringLiteral("key")} + keys);
}

// A folder of pictures that is the favorite directory of a program folder
// of its own.
class OutputEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(pictures));
        ASSERT_TRUE(writeOptionsOpening(config, pictures));
    }

    void writePicture(const QString &name, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(pictures + '/' + name, "BMP"));
    }

    QTemporaryDir root;
    const QString pictures = QDir::cleanPath(root.filePath(QStringLiteral("pictures")));
    const QString config = root.filePath(QStringLiteral("config"));
};

} // namespace

TEST_F(OutputEndToEnd, YesToTheQuitPromptSavesTheEditedPictureAndEndsTheProgram)
{
    const QString path = pictures + QStringLiteral("/block.bmp");
    writePicture(QStringLiteral("block.bmp"), {150, 100}, QColor(20, 210, 60));

    RunningViewer viewer(config);
    ASSERT_TRUE(viewer.start({path})) << viewer.process.errorString().toStdString();
    const QString normal = QStringLiteral("Zorvan Lumivex \u00b7 [") + path + QStringLiteral("] 1 of 1");
    ASSERT_TRUE(viewer.waitForTitle(normal)) << viewer.title().toStdString();

    // A crop to 50 pixels wide marks the picture as not saved.
    viewer.key(QStringLiteral("alt+t"));
    xdotool({QStringLiteral("key"), QStringLiteral("i")});
    xdotool({QStringLiteral("key"), QStringLiteral("c")});
    const QString crop = waitForWindow(viewer, QStringLiteral("^Crop\\.\\.\\.$"));
    ASSERT_FALSE(crop.isEmpty());
    typeInto(crop, {QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("5"), QStringLiteral("0"),
                    QStringLiteral("Return")});
    ASSERT_TRUE(viewer.waitForTitle(normal + QStringLiteral(" \u00b7 Cropped"))) << viewer.title().toStdString();

    // Closing asks to save; Yes opens Save as, proposing Image01.jpg in the
    // favorite directory.
    ASSERT_TRUE(viewer.close());
    const QString prompt = waitForWindow(viewer, QStringLiteral("^Save\\?$"));
    ASSERT_FALSE(prompt.isEmpty());
    typeInto(prompt, {QStringLiteral("Return")});
    const QString saveAs = waitForWindow(viewer, QStringLiteral("^Save as\\.\\.\\.$"));
    ASSERT_FALSE(saveAs.isEmpty());

    // Typed over the proposal, Enter saves; the report comes in a box of
    // the same title.
    const QString target = pictures + QStringLiteral("/cropped.jpg");
    typeInto(saveAs, {QStringLiteral("ctrl+a")});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), target});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    const QString report = waitForWindow(viewer, QStringLiteral("^Save as\\.\\.\\.$"), {saveAs});
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(QImage(target).size(), QSize(50, 100));
    typeInto(report, {QStringLiteral("Return")});

    // The save ends the program without asking again.
    ASSERT_TRUE(viewer.waitForExit(patientWaitMs));
    EXPECT_EQ(viewer.process.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(config + QStringLiteral("/bmp.tmp")));
}

TEST_F(OutputEndToEnd, JpgMakerConvertsAFoldersPicturesFromItsWindow)
{
    for (const char *name : {"one.bmp", "two.bmp", "three.bmp"})
        writePicture(QLatin1String(name), {120, 80}, QColor(200, 40, 40));

    RunningViewer viewer(config);
    ASSERT_TRUE(viewer.start({})) << viewer.process.errorString().toStdString();

    // File > JPG Maker..., Add All to List, Make, Yes.
    viewer.key(QStringLiteral("alt+f"));
    xdotool({QStringLiteral("key"), QStringLiteral("j")});
    const QString maker = waitForWindow(viewer, QStringLiteral("^JPG Maker\\.\\.\\.$"));
    ASSERT_FALSE(maker.isEmpty());
    typeInto(maker, {QStringLiteral("alt+t"), QStringLiteral("alt+m")});
    const QString question = waitForWindow(viewer, QStringLiteral("^JPG Maker\\.\\.\\.$"), {maker});
    ASSERT_FALSE(question.isEmpty());
    typeInto(question, {QStringLiteral("Return")});

    // The report, once every file is made.
    QString report;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QString &id : windowsNamed(viewer, QStringLiteral("^JPG Maker\\.\\.\\.$")))
                if (id != maker && id != question)
                    report = id;
            return !report.isEmpty();
        },
        patientWaitMs));
    for (const char *name : {"one.jpg", "two.jpg", "three.jpg"})
        EXPECT_EQ(QImage(pictures + '/' + QLatin1String(name)).size(), QSize(120, 80)) << name;
    typeInto(report, {QStringLiteral("Return")});
    EXPECT_EQ(QDir(pictures).entryList(QDir::Files | QDir::Hidden).size(), 6) << "no temporary file stays";
}
