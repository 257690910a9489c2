/*
 * Holds the Open dialog's state apart from its widgets: a folder browser, a file list model
 * filtered by a pattern, the chosen path, and the texts of the information line and the tooltips.
 * The browser's folder-change callback clears the choice and points the file list at the new
 * folder, so a chosen file always belongs to the folder on show. chooseFile drives the hover
 * preview and builds the information line from the preview's size, the header size and the file
 * length; open hands the chosen path and the path box's text to FileOpening.
 */
#include "open_dialog.h"

#include "platform/file_names.h"
#include "platform/program_folder.h"

#include <QFileInfo>

namespace lumivex::open_file {

OpenDialog::OpenDialog(FileOpening &opening, PreviewWindow &preview, const QLocale &locale)
    : m_opening(opening), m_preview(preview), m_locale(locale)
{
    // The two flags live in FileOpening as 0 or 1, so the dialog starts from whatever the settings
    // last kept.
    files.setPattern(allFiles() ? allFilesPattern : picturesPattern);
    browser.onFolderChange = [this] { folderChange(); };
    const QString favorite = platform::expandHome(opening.host().favoriteDirectory());
    // A relative or unreadable favorite folder falls back to the home folder.
    if (!favorite.startsWith(QLatin1Char('/')) || !browser.open(favorite))
        browser.open(platform::homeFolder());
}

void OpenDialog::setAllFiles(bool on)
{
    m_opening.allFiles = on ? 1 : 0;
    files.setPattern(on ? allFilesPattern : picturesPattern);
}

void OpenDialog::setNoPreview(bool on)
{
    m_opening.noPreview = on ? 1 : 0;
}

bool OpenDialog::typed(const QString &text)
{
    // Typing anything other than the chosen path drops the choice, so Open then goes by what the
    // box says.
    if (text != chosenPath)
        chosenPath.clear();
    return browser.typed(text);
}

void OpenDialog::folderChange()
{
    fileClicked = false;
    // The path box names the folder now: a file chosen in another folder is
    // no longer what Open would open.
    chosenPath.clear();
    folderListToolTip = browser.highlightedPath();
    files.setFolder(browser.folder());
}

void OpenDialog::folderListHighlight(int index)
{
    browser.highlight(index);
}

void OpenDialog::folderListMouseUp(Qt::MouseButton button)
{
    browser.mouseUp(button, m_opening.host().oneClickFolderChange());
    folderListToolTip = browser.highlightedPath();
}

void OpenDialog::folderListPointerMoved()
{
    m_preview.hidePreview();
    folderListToolTip = browser.highlightedPath();
}

void OpenDialog::chooseFile(int index)
{
    files.setListIndex(index);
    // When no entry is current after setting the index, the previous choice, path box and
    // information line stay untouched.
    if (files.listIndex() < 0)
        return;
    fileClicked = true;
    fileListToolTip = files.selectedName();
    // The path box is set to the chosen file too, so open() passes the same path as both
    // chosenPath and pathText.
    chosenPath = files.fullPath(index);
    browser.pathText = chosenPath;
    if (noPreview())
        return;
    const QSize own = m_preview.showPreview(chosenPath);
    const std::optional<platform::FileStatus> status = platform::fileStatus(chosenPath);
    const QString size = kilobytes(status ? status->bytes : 0, m_locale);
    if (!own.isValid()) {
        information = QStringLiteral("Not a valid image \u00b7 ") + size + QStringLiteral(" KB");
        // Replacing the path with "error" makes openFromDialog keep the dialog open and the main
        // picture unchanged.
        chosenPath = QStringLiteral("error");
        return;
    }
    // Icons are measured as shown (their largest image); other pictures by
    // their header.
    QSize measured = own;
    // Only the ending is tested, case-insensitively: "x.ICO" keeps the preview's size, and so does
    // any file whose header size comes back invalid.
    if (!chosenPath.endsWith(QLatin1String("ico"), Qt::CaseInsensitive)) {
        const QSize header = m_opening.host().codec().headerSize(chosenPath);
        if (header.isValid())
            measured = header;
    }
    information = QString::number(measured.width()) + QStringLiteral("\u00d7") + QString::number(measured.height()) +
                  QStringLiteral(" \u00b7 ") + size + QStringLiteral(" KB");
}

void OpenDialog::fileListPointerMoved()
{
    fileListToolTip = files.selectedName();
    if (!noPreview() && fileClicked)
        m_preview.showPreviewAgain();
}

QString OpenDialog::kilobytes(qint64 bytes, const QLocale &locale)
{
    // Example: 1536 bytes is 1.5 and rounds to 2; 511 bytes rounds to 0 and gives ""; 2500000
    // bytes gives 2441, "2,441" in an English locale.
    const qint64 whole = qRound64(double(bytes) / 1024.0);
    return whole == 0 ? QString() : locale.toString(whole);
}

} // namespace lumivex::open_file
