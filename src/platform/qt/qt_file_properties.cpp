/*
 * Shows a file's properties, asking the desktop's file manager over the D-Bus session bus first
 * and falling back to the program's own dialog. showFileProperties() sends ShowItemProperties
 * asynchronously. Only when the bus is not connected, or the call finishes with an error or
 * timeout, does showOwnWindow() build a FilePropertiesWindow from the facts fileFacts() gathers.
 * That window is a child of the owner and deletes itself when closed.
 */
#include "qt_file_properties.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace lumivex::platform {

namespace {

// A file manager being started for the request may take a while to answer.
constexpr int fileManagerTimeoutMs = 10000;

void showOwnWindow(const QString &path, QWidget *owner, PictureCodec &codec)
{
    auto *window = new FilePropertiesWindow(fileFacts(path, codec), owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

FilePropertiesWindow::FilePropertiesWindow(const FileFacts &facts, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(facts.name + QStringLiteral(" Properties"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    for (const auto &[label, value] : factLines(facts)) {
        auto *text = new QLabel(value, this);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Values such as file names are shown as plain text, never read as markup.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        form->addRow(label, text);
    }
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

void showFileProperties(const QString &path, QWidget *owner, PictureCodec &codec)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        showOwnWindow(path, owner, codec);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItemProperties"));
    // The arguments are the file URLs, here just one, and a startup id, which is left empty.
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    // If there is no answer within fileManagerTimeoutMs, the call finishes with an error, and the
    // program's own window opens.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, fileManagerTimeoutMs));
    // The owner may be destroyed before the answer arrives. The QPointer then becomes null, and
    // the fallback window opens without a parent.
    const QPointer<QWidget> guardedOwner(owner);
    // The watcher is the connection's context and deletes itself after answering. codec is
    // captured by reference, so it must live until the answer arrives.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, path, guardedOwner, &codec] {
                         if (watcher->isError())
                             showOwnWindow(path, guardedOwner, codec);
                         watcher->deleteLater();
                     });
}

} // namespace lumivex::platform
