/*
 * Maps the program's dialog requests onto Qt's modal dialogs: message boxes, text input, opening
 * and saving files, and picking folders and colours. Each call first finds its parent with
 * owner(), then builds the Qt dialog, runs it with exec(), and turns the result back into the
 * program's own types. Cancelling gives a default answer: Cancel, an empty string or nullopt. The
 * open and save dialogs share their set-up in prepare(), and every file or folder dialog here uses
 * Qt's own widget dialog rather than the native one. Text that shows file names is set to plain
 * text.
 */
#include "qt_dialogs.h"

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace lumivex::platform {

namespace {

// Exclamation becomes Qt's Warning icon. None, and any value outside the switch, gives NoIcon.
QMessageBox::Icon toQt(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// A value outside the switch still gets an Ok button, so the box can be closed.
QMessageBox::StandardButtons toQt(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Set-up shared by openFile() and saveFile(), which set the accept and file modes afterwards.
// Empty fields of the request leave Qt's defaults in place.
void prepare(QFileDialog &dialog, const FileDialogRequest &request)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowTitle(request.title);
    if (!request.initDir.isEmpty())
        dialog.setDirectory(request.initDir);
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // Shows folders, so the user can walk into them, and executable files, but not the . and ..
    // entries.
    if (request.programsOnly)
        dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
    if (!request.defaultExt.isEmpty())
        dialog.setDefaultSuffix(request.defaultExt);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
}

} // namespace

// Looks for a parent in this order: the open modal dialog, then m_owner if setOwnWindow() was
// used, then the active window, then m_owner. For example, with no modal dialog open, no own
// window and no active window, m_owner is taken.
QWidget *QtDialogs::owner() const
{
    QWidget *window = QApplication::activeModalWidget();
    if (!window && m_ownerFirst)
        window = m_owner;
    if (!window)
        window = QApplication::activeWindow();
    if (!window)
        window = m_owner;
    // If the chosen window's top-level window is minimised, no parent is returned, so the dialog
    // opens as a top-level window of its own.
    return window && !window->window()->isMinimized() ? window : nullptr;
}

MessageAnswer QtDialogs::messageBox(const QString &text, const QString &title, MessageIcon icon,
                                    MessageButtons buttons)
{
    QMessageBox box(toQt(icon), title, text, toQt(buttons), owner());
    // File names and folder names are shown as they are: never read as markup.
    box.setTextFormat(Qt::PlainText);
    // exec() returns the standard button that was pressed. Any other result, including closing the
    // box without pressing a button, counts as Cancel.
    switch (box.exec()) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Retry: return MessageAnswer::Retry;
    default: return MessageAnswer::Cancel;
    }
}

QString QtDialogs::inputBox(const QString &prompt, const QString &title, const QString &defaultAnswer)
{
    QInputDialog dialog(owner());
    dialog.setWindowTitle(title);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultAnswer);
    // The prompt names files as they are: never read as markup.
    for (QLabel *label : dialog.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    // Cancelling and accepting an empty answer both return an empty string.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

std::optional<QString> QtDialogs::openFile(const FileDialogRequest &request)
{
    QFileDialog dialog(owner());
    prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // An accepted dialog with no selected file is treated the same as a cancelled one.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::saveFile(const FileDialogRequest &request)
{
    QFileDialog dialog(owner());
    prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The callers ask their own question about a file that exists.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

QString QtDialogs::pickFolder(const QString &prompt, const QString &startFolder)
{
    // Returns an empty string when the user cancels.
    return QFileDialog::getExistingDirectory(owner(), prompt, startFolder,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

std::optional<quint32> QtDialogs::pickColour(quint32 initial)
{
    // The colour is packed as 0x00BBGGRR: red is in the lowest byte and blue in bits 16 to 23, and
    // the top byte is ignored. For example, 0x0000FF80 gives red 0x80, green 0xFF and blue 0.
    const QColor start(int(initial & 0xff), int((initial >> 8) & 0xff), int((initial >> 16) & 0xff));
    const QColor chosen = QColorDialog::getColor(start, owner());
    if (!chosen.isValid())
        return std::nullopt;
    // Packs the colour back the same way. For example, red 255, green 128 and blue 0 give 255 +
    // 32768 = 33023, which is 0x80FF.
    return quint32(chosen.red()) + 256u * quint32(chosen.green()) + 65536u * quint32(chosen.blue());
}

} // namespace lumivex::platform
