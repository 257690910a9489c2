#pragma once

#include "image_list/image_list_chooser.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace lumivex::image_list {

/// The image list chooser's widgets, the left half of JPG Maker's window and
/// of the chosen-images gallery's: the drive list and its up arrow, the
/// folder list, the file list (several files selected at once), "Add to
/// List", "Add All to List", "Select All", "Select None", the chosen list
/// with its count, "Remove", "Remove All", "Make Dir", "Rename Dir", "Use to
/// set Output directory" and "No Preview". It draws an ImageListChooser and
/// forwards what the user does; its window lays it out.
class ImageListChooserWidget final : public QWidget {
    Q_OBJECT
public:
    /// How the chosen list shows its entries.
    enum class ChosenText { FullPaths, NamesOnly };

    /// `makeDirCaption`: the caption of "Make Dir", whose underlined letter
    /// differs between the windows ("Ma&ke Dir" beside JPG Maker's "&Make").
    ImageListChooserWidget(ImageListChooser &chooser, ChosenText shown, const QString &makeDirCaption,
                           QWidget *parent = nullptr);
    ~ImageListChooserWidget() override;

    /// The flags of a window that holds a chooser: a fixed-size window of
    /// its own with a system menu and a minimise button.
    static constexpr Qt::WindowFlags windowFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                                                   Qt::MSWindowsFixedSizeDialogHint;
    /// Sets up `window` (made with windowFlags) around a chooser in its left
    /// half: its title, its owner's icon, the 8-point font, its fixed size;
    /// returns the chooser's widget, placed.
    static ImageListChooserWidget *fillWindow(QWidget &window, QWidget *owner, const QString &title, QSize size,
                                              ImageListChooser &chooser, ChosenText shown,
                                              const QString &makeDirCaption);

    /// What a control of the window around the chooser shares with the
    /// chooser's own: the pointer over it hides the preview; Esc closes the
    /// window; Backspace opens the parent folder.
    enum class Shared { PointerOnly, Escape, EscapeAndBackspace };
    void share(QWidget *control, Shared shared);

    /// The lists and buttons, for the window's tab order and for tests.
    QComboBox *driveList() const { return m_driveList; }
    QToolButton *upArrow() const { return m_upArrow; }
    QListWidget *folderList() const { return m_folderList; }
    QListWidget *fileList() const { return m_fileList; }
    QListWidget *chosenList() const { return m_chosenList; }
    QLabel *countLabel() const { return m_count; }
    QPushButton *button(const QString &caption) const;
    QCheckBox *useForOutputBox() const { return m_useForOutput; }
    QCheckBox *noPreviewBox() const { return m_noPreview; }

signals:
    /// Esc in one of the chooser's controls: the window closes.
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *addButton(const QString &caption, const std::function<void()> &run);
    void sync();

    ImageListChooser &m_chooser;
    ChosenText m_shown;
    QComboBox *m_driveList = nullptr;
    QToolButton *m_upArrow = nullptr;
    QListWidget *m_folderList = nullptr;
    QListWidget *m_fileList = nullptr;
    QListWidget *m_chosenList = nullptr;
    QLabel *m_count = nullptr;
    QCheckBox *m_useForOutput = nullptr;
    QCheckBox *m_noPreview = nullptr;
    QList<QPushButton *> m_buttons;
    QHash<QWidget *, Shared> m_shared;
    int m_folderListShown = -1;
    int m_fileListShown = -1;
    bool m_syncing = false;
};

} // namespace lumivex::image_list
