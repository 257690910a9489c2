/*
 * Holds the Save as logic apart from any window: SaveAs opens one SaveAsDialog at a time, and the
 * dialog keeps the path, the options and the compression, changes them on the user's actions and
 * emits changed for a window to redraw. save() checks the compression text, the path, links and an
 * existing file in that order, then writes the picture with savePicture and reports the outcome.
 * close() does its work once and gives the focus back to the file list; SaveAs::open closes and
 * destroys the dialog after showDialog returns.
 */
#include "save_as.h"

#include "platform/file_write.h"
#include "platform/program_folder.h"

#include <QFileInfo>

namespace lumivex::save {

using platform::MessageIcon;

SaveAsDialog::SaveAsDialog(SaveAs &saveAs, SaveAsHost &host)
    : m_saveAs(saveAs), m_host(host), m_chooseButton(host.makeTimer())
{
    // The choose button's caption changes also redraw the window.
    m_chooseButton.onCaptionChanged = [this] { emit changed(); };
    putProposal();
    // A picture from the clipboard or a window capture has no file's name.
    m_sameNameEnabled = sameNameAllowed(host.title());
}

SaveAsDialog::~SaveAsDialog() = default;

QString SaveAsDialog::extension() const
{
    return kindExtension(m_bmp ? PictureFileKind::Bmp : PictureFileKind::Jpeg);
}

void SaveAsDialog::putProposal()
{
    // proposedPath is given savedCount, the number of successful saves counted by this SaveAs,
    // with the favourite folder and the extension of the current kind.
    m_path = proposedPath(m_host.favoriteDirectory(), m_saveAs.savedCount, extension());
    selectPath(namePart(m_path));
}

void SaveAsDialog::selectPath(TextSelection selection)
{
    m_pathSelection = selection;
    // Each call bumps the counter, so the window applies the selection again even when the range
    // is unchanged.
    ++m_pathSelectionCount;
    emit changed();
}

void SaveAsDialog::selectAllCompression()
{
    ++m_compressionSelectionCount;
    emit changed();
}

void SaveAsDialog::typePath(const QString &text)
{
    // Typing is ignored while same name is on; an unchanged text emits nothing.
    if (m_sameName || text == m_path)
        return;
    m_path = text;
    emit changed();
}

void SaveAsDialog::pathGotFocus()
{
    // The first focus, given by the window as it opens, keeps the name part selected; each later
    // one selects the whole path.
    if (!m_pathFocusedBefore) {
        m_pathFocusedBefore = true;
        return;
    }
    selectPath({0, int(m_path.size())});
}

void SaveAsDialog::setSameName(bool checked)
{
    // An unchanged state, or turning same name on when the picture's title does not allow it, is
    // ignored.
    if (checked == m_sameName || (checked && !m_sameNameEnabled))
        return;
    m_sameName = checked;
    if (checked) {
        // A name too short to take the extension leaves the path as it was.
        if (const std::optional<QString> same =
                sameNamePath(m_host.currentFolder(), m_host.currentFileName(), extension()))
            m_path = *same;
        selectPath({0, int(m_path.size())});
    } else {
        // Clearing same name goes back to a fresh proposal, not to the path typed before.
        putProposal();
    }
}

void SaveAsDialog::setBmp(bool checked)
{
    if (checked == m_bmp)
        return;
    m_bmp = checked;
    // The path keeps its name; only its extension follows the kind.
    m_path = withExtension(m_path, extension());
    emit changed();
}

void SaveAsDialog::choosePath()
{
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Choose path...");
    request.initDir = m_host.favoriteDirectory();
    if (m_bmp) {
        request.defaultExt = QStringLiteral("bmp");
        request.filter = QStringLiteral("BMP Image (*.bmp)|*.bmp");
    } else {
        request.defaultExt = QStringLiteral("jpg");
        request.filter = QStringLiteral("JPG Image (*.jpg)|*.jpg");
    }
    const std::optional<QString> chosen = m_host.dialogs().saveFile(request);
    // A cancelled or empty choice leaves the path as it was.
    if (!chosen || chosen->isEmpty())
        return;
    m_path = *chosen;
    // The chosen name stays when "Save to same file name" is cleared.
    m_sameName = false;
    emit changed();
    emit pathFocusRequested();
}

void SaveAsDialog::moveSlider(int value)
{
    m_slider = value;
    m_compressionText = QString::number(value);
    emit changed();
}

void SaveAsDialog::typeCompression(const QString &text)
{
    // compressionChanged decides the text kept, whether the slider follows and whether the box
    // text is selected again.
    const CompressionChange change = compressionChanged(text, m_slider, m_host.numberLocale());
    m_compressionText = change.text;
    if (change.slider)
        m_slider = *change.slider;
    emit changed();
    if (change.selectAll)
        selectAllCompression();
}

void SaveAsDialog::compressionGotFocus()
{
    selectAllCompression();
}

void SaveAsDialog::warn(const QString &text, MessageIcon icon)
{
    m_host.dialogs().messageBox(text, QString::fromLatin1(saveAsTitle), icon, platform::MessageButtons::Ok);
}

void SaveAsDialog::save()
{
    // m_enabled is false for the whole write below, so Enter or Save while its messages are open
    // does nothing; after close, every call does nothing.
    if (!m_enabled || !m_open)
        return;
    // An empty box is refused and filled again from the slider.
    if (m_compressionText.isEmpty()) {
        warn(QString::fromLatin1(invalidCompression), MessageIcon::Exclamation);
        m_compressionText = QString::number(m_slider);
        emit changed();
        return;
    }
    const QString ending = extension();
    const SavePathCheck check = checkSavePath(m_path, ending);
    if (check != SavePathCheck::Valid) {
        // An invalid path is replaced by a fresh proposal before the warning explains why.
        putProposal();
        warn(savePathWarning(check, ending), MessageIcon::Exclamation);
        return;
    }
    const QString target = platform::expandHome(m_path);
    // A link there is never written through: asked about the link, the
    // user would replace whatever it points at.
    if (const std::optional<QString> refusal = platform::linkRefusal(target)) {
        warn(*refusal, MessageIcon::Exclamation);
        return;
    }
    const QFileInfo existing(target);
    if (existing.exists()) {
        const platform::MessageAnswer answer =
            m_host.dialogs().messageBox(replaceQuestion(target, existing.size(), m_host.numberLocale()),
                                        QString::fromLatin1(saveAsTitle), MessageIcon::Exclamation,
                                        platform::MessageButtons::OkCancel);
        if (answer != platform::MessageAnswer::Ok)
            return;
    }

    // From here on the window is disabled; each failure path below calls enableAgain, and success
    // closes the dialog instead.
    m_enabled = false;
    emit changed();
    const auto enableAgain = [this] {
        m_enabled = true;
        emit changed();
    };
    const PictureFileKind kind = m_bmp ? PictureFileKind::Bmp : PictureFileKind::Jpeg;
    view::ImageView &view = m_host.view();
    // A picture decoded smaller for the view is saved whole.
    view.ensureFullPicture();
    const QString loadedFrom = m_host.pictureFilePath();
    const PictureOrigin origin = loadedFrom.isEmpty() ? PictureOrigin::Raster : pictureOriginOf(loadedFrom);
    // A refusal for the file the picture came from is checked before writing; a picture with no
    // file path counts as raster.
    std::optional<Report> refused = encoderRefuses(origin, kind);
    // A file changed on disk since it was shown cannot give its whole picture
    // any more: its reduced one is not saved in its place.
    if (!refused && view.image.reduced())
        refused = cannotCreateFromThisImage(kind);
    if (refused) {
        warn(refused->text, refused->icon);
        enableAgain();
        return;
    }
    // The slider holds the compression, so slider 25 writes JPEG quality 75.
    const SaveResult result = savePicture(view.image.picture, target, kind, jpegQuality(m_slider));
    const Report report = saveReport(result, kind, target, m_host.numberLocale());
    // The report is shown for success and failure alike; only a success is counted and closes the
    // dialog.
    warn(report.text, report.icon);
    if (!result.ok()) {
        enableAgain();
        return;
    }
    ++m_saveAs.savedCount;
    if (m_host.saveOnQuit() == 1)
        m_host.quitAfterSave();
    close();
}

void SaveAsDialog::close()
{
    // Returns at once when already closed, so the several ways the window closes run this only
    // once.
    if (!m_open)
        return;
    m_open = false;
    m_chooseButton.timer().stop();
    // saveOnQuit is reset on every close, whether or not a file was saved.
    m_host.saveOnQuit() = 0;
    m_host.giveFileListFocus();
    emit closed();
}

SaveAs::SaveAs(SaveAsHost &host, QObject *parent) : QObject(parent), m_host(host) {}

SaveAs::~SaveAs() = default;

void SaveAs::open()
{
    // A dialog already open is not opened a second time.
    if (m_dialog)
        return;
    if (m_host.fullScreenShows())
        m_host.closeFullScreen();
    if (m_host.view().image.picture.isNull()) {
        m_host.dialogs().messageBox(QString::fromLatin1(noImageToSave), QString::fromLatin1(saveAsTitle),
                                    MessageIcon::Critical, platform::MessageButtons::Ok);
        return;
    }
    m_dialog = std::make_unique<SaveAsDialog>(*this, m_host);
    if (showDialog)
        showDialog(*m_dialog);
    // After showDialog returns, close runs the cleanup in case the dialog is still open, and then
    // the dialog is destroyed.
    m_dialog->close();
    m_dialog.reset();
}

} // namespace lumivex::save
