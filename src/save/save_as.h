#pragma once

#include "choose_path/choose_path_button.h"
#include "save_rules.h"

#include "platform/dialogs.h"
#include "platform/timer.h"
#include "view/picture_host.h"

#include <QLocale>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace lumivex::save {

/// What Save as needs from the rest of the program.
class SaveAsHost : public view::PictureHost {
public:
    /// The main window's title: a picture from the clipboard or a window
    /// capture cannot be saved to its file's name.
    virtual QString title() const = 0;
    /// The folder the proposed names and the path chooser start in.
    virtual QString favoriteDirectory() const = 0;
    /// The open folder and the selected file's name ("" when none).
    virtual QString currentFolder() const = 0;
    virtual QString currentFileName() const = 0;
    /// The file whose picture is on show as it was loaded; "" when the
    /// picture was edited, pasted or captured since.
    virtual QString pictureFilePath() const = 0;
    virtual bool fullScreenShows() const = 0;
    virtual void closeFullScreen() = 0;
    /// 1 while Save as runs because the quit prompt was answered Yes.
    virtual int &saveOnQuit() = 0;
    /// After a save the quit asked for: the bare title, then the program ends.
    virtual void quitAfterSave() = 0;
    virtual void giveFileListFocus() = 0;
    virtual platform::Dialogs &dialogs() = 0;
    /// The user's number format: the compression box reads it, the sizes in
    /// the messages are written in it.
    virtual const QLocale &numberLocale() const = 0;
    virtual std::unique_ptr<platform::Timer> makeTimer() = 0;
};

class SaveAs;

/// The Save as dialog while it is open, without widgets: the path box, its
/// two check boxes, the compression slider and box, the "..." button and
/// Save. The window shows it and forwards what the user does.
class SaveAsDialog : public QObject {
    Q_OBJECT
public:
    SaveAsDialog(SaveAs &saveAs, SaveAsHost &host);
    ~SaveAsDialog() override;

    // ---- what the window shows
    const QString &path() const { return m_path; }
    /// The part of the path box last selected by the dialog, and a number
    /// that grows every time the dialog selects (the window applies it then).
    TextSelection pathSelection() const { return m_pathSelection; }
    int pathSelectionCount() const { return m_pathSelectionCount; }
    bool pathReadOnly() const { return m_sameName; }
    bool sameName() const { return m_sameName; }
    bool sameNameEnabled() const { return m_sameNameEnabled; }
    bool bmp() const { return m_bmp; }
    /// ".jpg", or ".bmp" while "Save as BMP" is ticked.
    QString extension() const;
    int slider() const { return m_slider; }
    const QString &compressionText() const { return m_compressionText; }
    /// The compression box is selected whole: a number that grows every time.
    int compressionSelectionCount() const { return m_compressionSelectionCount; }
    /// The slider, the compression box and its label work for JPEG only.
    bool compressionEnabled() const { return !m_bmp; }
    /// False while a save runs: the dialog takes no input.
    bool enabled() const { return m_enabled; }
    QString chooseCaption() const { return m_chooseButton.caption(); }
    choose_path::ChoosePathButton &chooseButton() { return m_chooseButton; }
    bool isOpen() const { return m_open; }

    // ---- what the user does
    void typePath(const QString &text);
    /// The path box got the focus: the first time the selection made at
    /// load stays, afterwards the whole path is selected.
    void pathGotFocus();
    void setSameName(bool checked);
    void setBmp(bool checked);
    /// "...": the save-file dialog; a chosen file becomes the path.
    void choosePath();
    void moveSlider(int value);
    void typeCompression(const QString &text);
    void compressionGotFocus();
    /// Save, also Enter in the boxes, the check boxes and the slider.
    void save();
    /// Esc, the close box, a double-click on the background, or a save done.
    void close();

signals:
    /// Something the window shows changed.
    void changed();
    /// The path box takes the focus.
    void pathFocusRequested();
    void closed();

private:
    /// The proposed name in the path box, its name part selected.
    void putProposal();
    void selectPath(TextSelection selection);
    void selectAllCompression();
    void warn(const QString &text, platform::MessageIcon icon);

    SaveAs &m_saveAs;
    SaveAsHost &m_host;
    choose_path::ChoosePathButton m_chooseButton;
    QString m_path;
    TextSelection m_pathSelection;
    int m_pathSelectionCount = 0;
    bool m_pathFocusedBefore = false;
    bool m_sameName = false;
    bool m_sameNameEnabled = true;
    bool m_bmp = false;
    int m_slider = 0;
    QString m_compressionText = QStringLiteral("0");
    int m_compressionSelectionCount = 0;
    bool m_enabled = true;
    bool m_open = true;
};

/// Save as: writes the picture on show (as loaded, pasted, captured or
/// edited) to a JPEG or BMP file through its dialog, and counts the saves of
/// the session, which number the proposed names.
class SaveAs : public QObject {
    Q_OBJECT
public:
    explicit SaveAs(SaveAsHost &host, QObject *parent = nullptr);
    ~SaveAs() override;

    /// Successful saves since the program started.
    int savedCount = 0;

    /// Shows the open dialog modally and returns when it has closed. The
    /// main window installs it; unset, the dialog closes at once.
    std::function<void(SaveAsDialog &)> showDialog;

    /// File > Save as...: closes the full-screen view, then the dialog, or
    /// "No Image available to save." without a picture.
    void open();
    /// The dialog on show, none when closed.
    SaveAsDialog *dialog() const { return m_dialog.get(); }

private:
    SaveAsHost &m_host;
    std::unique_ptr<SaveAsDialog> m_dialog;
};

} // namespace lumivex::save
