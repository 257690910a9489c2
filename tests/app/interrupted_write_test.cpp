// A write that is cut off never leaves a user's file half-written: the
// writer of the settings files, the bookmarks, an action list, a saved
// picture and a JPG Maker output is killed (SIGKILL) at many moments, and
// every file is then the old version or the new one, byte for byte.
#include "fakes/waiting.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <map>

namespace {

const QString writer = QStringLiteral(LUMIVEX_INTERRUPTED_WRITER);

bool runOnce(const QString &version, const QString &folder)
{
    QProcess process;
    process.start(writer, {QStringLiteral("once"), version, folder});
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The files of a folder (the JPG Maker source left out) with their bytes.
std::map<QString, QByteArray> filesOf(const QString &folder)
{
    std::map<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(folder + u'/' + name);
        files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    return files;
}

} // namespace

TEST(InterruptedWrite, EveryFileIsTheOldOrTheNewOneWhereverTheWriterIsKilled)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString versionA = root.filePath(QStringLiteral("a"));
    const QString versionB = root.filePath(QStringLiteral("b"));
    const QString work = root.filePath(QStringLiteral("work"));
    ASSERT_TRUE(runOnce(QStringLiteral("A"), versionA));
    ASSERT_TRUE(runOnce(QStringLiteral("B"), versionB));
    ASSERT_TRUE(runOnce(QStringLiteral("A"), work));
    const std::map<QString, QByteArray> filesA = filesOf(versionA);
    const std::map<QString, QByteArray> filesB = filesOf(versionB);
    ASSERT_EQ(filesA.size(), 6u);
    for (const auto &[name, bytes] : filesA)
        ASSERT_NE(bytes, filesB.at(name)) << name.toStdString();

    // The same moments on every run, spread over a few rounds of writing.
    QRandomGenerator moments(20261213);
    int sawB = 0;
    for (int run = 0; run < 25; ++run) {
        QProcess process;
        process.start(writer, {QStringLiteral("loop"), work});
        ASSERT_TRUE(process.waitForReadyRead(patientWaitMs));
        QTest::qWait(int(moments.bounded(1, 400)));
        ::kill(pid_t(process.processId()), SIGKILL);
        ASSERT_TRUE(process.waitForFinished(patientWaitMs));

        // A killed write may leave its temporary file behind; never a
        // user's file in part.
        const std::map<QString, QByteArray> files = filesOf(work);
        for (const auto &[name, bytesA] : filesA) {
            SCOPED_TRACE("run " + std::to_string(run) + ", " + name.toStdString());
            ASSERT_TRUE(files.count(name));
            const QByteArray &now = files.at(name);
            EXPECT_TRUE(now == bytesA || now == filesB.at(name)) << "a file of " << now.size() << " bytes";
            sawB += now == filesB.at(name);
        }
    }
    // The kills did fall while the new versions were being written.
    EXPECT_GT(sawB, 0);
}
