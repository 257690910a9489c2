/*
 * Drives associateOnOk, the dialog's Ok step, with fake dialogs and a fake program runner in
 * temporary desktop folders. It checks which messages the step asks and in what order, what it
 * writes, and whether the dialog closes or stays open. expectMessage compares one recorded
 * question with the dialog's fixed title, and confirmation holds the warning asked before any
 * write. A write failure is forced by a plain file standing where the configuration folder should
 * be. Two smaller tests check editOptionAvailable and the order of the group captions.
 */
#include "association/association_command.h"
#include "association/association_texts.h"
#include "desktop_folders.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_program_runner.h"
#include "fakes/qt_printers.h"
#include "platform/file_write.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace lumivex;
using association::AssociationWriter;
using association::DialogOutcome;
using association::PictureGroup;
using fakes::Question;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// Every message of this dialog carries the same title, so only text, icon and buttons are passed
// per check.
void expectMessage(const Question &question, const QString &text, MessageIcon icon, MessageButtons buttons)
{
    EXPECT_EQ(question.kind, Question::Kind::Message);
    EXPECT_EQ(question.text, text);
    EXPECT_EQ(question.title, QStringLiteral("File Association..."));
    EXPECT_EQ(question.icon, icon);
    EXPECT_EQ(question.buttons, buttons);
}

// Compared exactly, carriage-return and line-feed pairs included.
const QString confirmation =
    QStringLiteral("The changes made cannot be undone within Lumivex!\r\n\r\nDo you wish to continue?");

} // namespace

TEST(AssociationOk, NoGroupChosenIsSaidAndNothingIsWritten)
{
    fixtures::DesktopFolders folders;
    fakes::FakeDialogs dialogs;
    fakes::FakeProgramRunner runner;
    // A single Ok answers the warning; no confirmation is asked when no group is chosen.
    dialogs.answerMessage(MessageAnswer::Ok);
    EXPECT_EQ(associateOnOk(dialogs, AssociationWriter(runner), folders.request({}, "/usr/bin/lumivex")),
              DialogOutcome::StayOpen);
    ASSERT_EQ(dialogs.asked.size(), 1);
    expectMessage(dialogs.asked[0], QStringLiteral("No file types selected"), MessageIcon::Exclamation,
                  MessageButtons::Ok);
    EXPECT_TRUE(QDir(folders.data()).isEmpty());
}

TEST(AssociationOk, NoToTheConfirmationWritesNothing)
{
    fixtures::DesktopFolders folders;
    fakes::FakeDialogs dialogs;
    fakes::FakeProgramRunner runner;
    // No to the confirmation keeps the dialog open, and neither the data nor the configuration
    // folder gets a file.
    dialogs.answerMessage(MessageAnswer::No);
    EXPECT_EQ(associateOnOk(dialogs, AssociationWriter(runner), folders.request({PictureGroup::Gif}, "/usr/bin/lumivex")),
              DialogOutcome::StayOpen);
    ASSERT_EQ(dialogs.asked.size(), 1);
    expectMessage(dialogs.asked[0], confirmation, MessageIcon::Exclamation, MessageButtons::YesNo);
    EXPECT_TRUE(QDir(folders.data()).isEmpty());
    EXPECT_TRUE(QDir(folders.config()).isEmpty());
}

TEST(AssociationOk, CompletionFollowsOnlyASuccessfulWrite)
{
    fixtures::DesktopFolders folders;
    fakes::FakeProgramRunner runner;
    // The same request serves both runs; only the configuration folder changes between them.
    const auto request = folders.request({PictureGroup::Jpg}, "/usr/bin/lumivex");

    fakes::FakeDialogs succeeding;
    // Yes to the confirmation, Ok to the completion message.
    succeeding.answerMessage(MessageAnswer::Yes);
    succeeding.answerMessage(MessageAnswer::Ok);
    EXPECT_EQ(associateOnOk(succeeding, AssociationWriter(runner), request), DialogOutcome::Close);
    ASSERT_EQ(succeeding.asked.size(), 2);
    expectMessage(succeeding.asked[1],
                  QStringLiteral("File Association completed sucessfully!\r\n\r\nYou may need to Restart your computer."),
                  MessageIcon::Information, MessageButtons::Ok);
    EXPECT_TRUE(QFile::exists(folders.data() + QStringLiteral("/applications/lumivex.desktop")));

    // The configuration folder cannot hold mimeapps.list: the failure names it.
    QDir(folders.config()).removeRecursively();
    // A plain file now stands at the configuration folder's path, so mimeapps.list cannot be
    // created under it; the second message gives its full path and the outcome keeps the dialog
    // open.
    ASSERT_TRUE(platform::replaceFileContents(folders.config(), "in the way\n"));
    fakes::FakeDialogs failing;
    failing.answerMessage(MessageAnswer::Yes);
    failing.answerMessage(MessageAnswer::Ok);
    EXPECT_EQ(associateOnOk(failing, AssociationWriter(runner), request), DialogOutcome::StayOpen);
    ASSERT_EQ(failing.asked.size(), 2);
    expectMessage(failing.asked[0], confirmation, MessageIcon::Exclamation, MessageButtons::YesNo);
    expectMessage(failing.asked[1],
                  folders.config() + QStringLiteral("/mimeapps.list could not be written.\r\n\r\n"
                                                    "The file association is not complete."),
                  MessageIcon::Critical, MessageButtons::Ok);
}

TEST(AssociationOk, EditOptionNeedsAnEditingProgram)
{
    // An empty name and the word none both mean no editing program; any other text, here a path,
    // offers the option.
    EXPECT_FALSE(association::editOptionAvailable(QString()));
    EXPECT_FALSE(association::editOptionAvailable(QStringLiteral("none")));
    EXPECT_TRUE(association::editOptionAvailable(QStringLiteral("/usr/bin/gimp")));
}

TEST(AssociationDialog, GroupCaptionsInTheDialogsOrder)
{
    QStringList captions;
    for (const auto &group : association::pictureGroups())
        captions.append(QString::fromLatin1(group.caption));
    // The captions keep their & access-key marks and come in the order Bitmap, Gif, Jpg, Meta
    // file.
    EXPECT_EQ(captions, (QStringList{"&Bitmap Images (*.bmp;*.dib)", "&Gif Images (*.gif)",
                                     "&Jpg Images (*.jfif;*.jif;*.jpg;*.jpe;*.jpeg)",
                                     "&Meta file Images (*.emf;*.wmf)"}));
}
