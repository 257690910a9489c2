// The program's message boxes and prompts as the platform code makes them:
// the real dialog, offscreen, read and answered while it waits for the user.
// A file name that looks like markup is shown as it is.
#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace lumivex::platform {
namespace {

// Once the platform code's dialog shows and waits, `answer` reads it and
// answers it.
void whenTheDialogWaits(std::function<void(QDialog &)> answer)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        answer(*dialog);
    });
    poll->start();
}

// The texts the user reads in a dialog, and whether each is plain text.
struct ShownText {
    QString text;
    bool plain = false;
};

QList<ShownText> labelsOf(const QDialog &dialog)
{
    QList<ShownText> shown;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        if (!label->text().isEmpty())
            shown.append({label->text(), label->textFormat() == Qt::PlainText});
    return shown;
}

const QString hostileNames[] = {
    QStringLiteral("<b>x.jpg"),
    QStringLiteral("<font color=red>Cancel</font>.bmp"),
    QStringLiteral("a &amp; b <br> c.gif"),
    QStringLiteral("<img src=\"/etc/x\">.jpg"),
};

TEST(QtDialogsTest, AMessageShowsAFileNameThatLooksLikeMarkupAsItIs)
{
    QtDialogs dialogs;
    for (const QString &name : hostileNames) {
        SCOPED_TRACE(name.toStdString());
        const QString text = QStringLiteral("Move \"/home/user/") + name + QStringLiteral("\" to the Trash?");
        QList<ShownText> shown;
        QString title;
        whenTheDialogWaits([&](QDialog &dialog) {
            shown = labelsOf(dialog);
            title = dialog.windowTitle();
            auto &box = static_cast<QMessageBox &>(dialog);
            box.button(QMessageBox::No)->click();
        });
        EXPECT_EQ(dialogs.messageBox(text, QStringLiteral("Zorvan Lumivex"), MessageIcon::Question,
                                     MessageButtons::YesNo),
                  MessageAnswer::No);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].text, text);
        EXPECT_TRUE(shown[0].plain) << "the text is read as markup";
        EXPECT_EQ(title, QStringLiteral("Zorvan Lumivex"));
    }
}

TEST(QtDialogsTest, APromptShowsAFileNameThatLooksLikeMarkupAsItIsAndGivesTheAnswer)
{
    QtDialogs dialogs;
    for (const QString &name : hostileNames) {
        SCOPED_TRACE(name.toStdString());
        const QString prompt = QStringLiteral("New name for ") + name + QStringLiteral(":");
        QList<ShownText> shown;
        QString offered;
        whenTheDialogWaits([&](QDialog &dialog) {
            shown = labelsOf(dialog);
            auto *edit = dialog.findChild<QLineEdit *>();
            ASSERT_NE(edit, nullptr);
            offered = edit->text();
            edit->setText(QStringLiteral("renamed ") + name);
            dialog.accept();
        });
        EXPECT_EQ(dialogs.inputBox(prompt, QStringLiteral("Rename"), name), QStringLiteral("renamed ") + name);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].text, prompt);
        EXPECT_TRUE(shown[0].plain) << "the prompt is read as markup";
        EXPECT_EQ(offered, name);
    }

    // Cancel gives no answer.
    whenTheDialogWaits([](QDialog &dialog) { dialog.reject(); });
    EXPECT_TRUE(dialogs.inputBox(QStringLiteral("<b>x</b>"), QStringLiteral("Rename"), QStringLiteral("x")).isNull());
}

} // namespace
} // namespace lumivex::platform
