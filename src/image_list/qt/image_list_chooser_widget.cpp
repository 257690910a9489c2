/*
 * Lays out the chooser's controls at fixed pixel positions, forwards each user action to the
 * ImageListChooser, and redraws everything from the chooser in sync whenever it emits changed.
 * While sync runs, m_syncing is set so that the signals the lists fire as they are refilled or
 * reselected are not sent back as user actions. A list is refilled only when its model's
 * generation or its texts differ from what is shown, so a mere highlight or selection change keeps
 * the list's items. One event filter serves every control: it turns Esc, Backspace and Space into
 * chooser actions, hides the preview by pointer position, and keeps middle and right clicks from
 * moving list selections.
 */
#include "image_list_chooser_widget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

namespace lumivex::image_list {

ImageListChooserWidget::ImageListChooserWidget(ImageListChooser &chooser, ChosenText shown,
                                               const QString &makeDirCaption, QWidget *parent)
    : QWidget(parent), m_chooser(chooser), m_shown(shown)
{
    // The controls below are placed by absolute geometry inside this area; the last row, the
    // output check box at y 346 and 20 high, ends exactly at 366.
    setFixedSize(254, 366);

    m_driveList = new QComboBox(this);
    m_driveList->setGeometry(0, 0, 226, 22);
    m_upArrow = new QToolButton(this);
    m_upArrow->setGeometry(230, 0, 24, 22);
    m_upArrow->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    m_upArrow->setAutoRaise(true);
    m_upArrow->setFocusPolicy(Qt::NoFocus);
    m_folderList = new QListWidget(this);
    m_folderList->setGeometry(0, 26, 124, 130);
    m_fileList = new QListWidget(this);
    m_fileList->setGeometry(128, 26, 126, 130);
    m_fileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_fileList->setUniformItemSizes(true);

    const auto place = [](QPushButton *button, int x, int y, int width) { button->setGeometry(x, y, width, 22); };
    place(addButton(QStringLiteral("&Add to List"), [this] { m_chooser.addToList(); }), 0, 160, 124);
    place(addButton(QStringLiteral("Add All &to List"), [this] { m_chooser.addAllToList(); }), 128, 160, 126);
    place(addButton(QStringLiteral("&Select All"), [this] { m_chooser.selectAll(); }), 0, 184, 124);
    place(addButton(QStringLiteral("Select &None"), [this] { m_chooser.selectNone(); }), 128, 184, 126);

    m_chosenList = new QListWidget(this);
    m_chosenList->setGeometry(0, 210, 254, 84);
    m_count = new QLabel(this);
    m_count->setGeometry(0, 298, 124, 20);
    // Wide enough for their captions also where the font is drawn with the
    // device pixels of a screen scaled to 200 %.
    place(addButton(QStringLiteral("&Remove"), [this] { m_chooser.remove(); }), 128, 298, 54);
    place(addButton(QStringLiteral("Remo&ve All"), [this] { m_chooser.removeAll(); }), 184, 298, 70);
    place(addButton(makeDirCaption, [this] { m_chooser.makeDir(); }), 0, 322, 64);
    place(addButton(QStringLiteral("Rename &Dir"), [this] { m_chooser.renameDir(); }), 68, 322, 76);
    m_noPreview = new QCheckBox(QStringLiteral("No &Preview"), this);
    m_noPreview->setGeometry(150, 322, 104, 20);
    m_useForOutput = new QCheckBox(QStringLiteral("&Use to set Output directory"), this);
    m_useForOutput->setGeometry(0, 346, 254, 20);
    m_useForOutput->setToolTip(QStringLiteral("\"a.k.a.\" Mouse Right Click on Directory"));

    connect(m_driveList, &QComboBox::activated, this,
            [this](int index) { m_chooser.driveChange(m_driveList->itemData(index).toString()); });
    connect(m_upArrow, &QToolButton::clicked, this, [this] { m_chooser.goToParent(); });
    // The rows above the sub-folders are shifted by depth, so with a depth of 3, row 2 is entry -1
    // (the open folder) and row 3 is sub-folder 0.
    connect(m_folderList, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row of -1, meaning no current row, is not forwarded.
        if (!m_syncing && row >= 0)
            m_chooser.highlightFolder(row - m_chooser.folderList.depth());
    });
    // Opened after the view has finished with the double-click: the opening
    // refills the list.
    connect(m_folderList, &QListWidget::itemDoubleClicked, this, [this] { m_chooser.openHighlightedFolder(); },
            Qt::QueuedConnection);
    connect(m_fileList, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_syncing)
            return;
        // The chooser is given the whole set of selected rows each time, not just what changed.
        QList<int> rows;
        for (const QModelIndex &index : m_fileList->selectionModel()->selectedRows())
            rows << index.row();
        m_chooser.setSelectedFiles(rows);
    });
    connect(m_fileList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { m_chooser.fileClicked(m_fileList->row(item)); });
    connect(m_fileList, &QListWidget::itemDoubleClicked, this, [this] { m_chooser.addToList(); });
    connect(m_chosenList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_syncing)
            m_chooser.setChosenIndex(row);
    });
    connect(m_useForOutput, &QCheckBox::clicked, this, [this](bool on) { m_chooser.setUseForOutput(on); });
    connect(m_noPreview, &QCheckBox::clicked, this, [this](bool on) { m_chooser.setNoPreview(on); });

    // The lists, check boxes, up arrow and buttons all take Esc and Backspace; controls of the
    // surrounding window can be registered through share with less.
    for (QWidget *list : {static_cast<QWidget *>(m_driveList), static_cast<QWidget *>(m_folderList),
                          static_cast<QWidget *>(m_fileList), static_cast<QWidget *>(m_chosenList)})
        share(list, Shared::EscapeAndBackspace);
    for (QWidget *control : std::initializer_list<QWidget *>{m_useForOutput, m_noPreview, m_upArrow})
        share(control, Shared::EscapeAndBackspace);
    for (QPushButton *button : m_buttons)
        share(button, Shared::EscapeAndBackspace);
    // Mouse events over a list arrive at its viewport, not at the list widget, so the viewports
    // are filtered.
    for (QListWidget *list : {m_folderList, m_fileList, m_chosenList})
        list->viewport()->installEventFilter(this);
    // The pointer over the background hides the preview.
    setMouseTracking(true);
    // Filtering its own events lets background pointer moves reach eventFilter with watched ==
    // this; mouse tracking delivers moves even with no button held.
    installEventFilter(this);

    connect(&chooser, &ImageListChooser::changed, this, &ImageListChooserWidget::sync);
    // The first sync shows the chooser's state as it stands when the widget is built.
    sync();
}

ImageListChooserWidget *ImageListChooserWidget::fillWindow(QWidget &window, QWidget *owner, const QString &title,
                                                           QSize size, ImageListChooser &chooser, ChosenText shown,
                                                           const QString &makeDirCaption)
{
    // Gives the window its title, its owner's icon if an owner is passed, an 8-point font and a
    // fixed size, then builds the chooser widget inside it at offset (6, 8).
    window.setWindowTitle(title);
    if (owner)
        window.setWindowIcon(owner->windowIcon());
    // The font is set before the widget is created, so the widget inherits it.
    QFont font = window.font();
    font.setPointSizeF(8);
    window.setFont(font);
    window.setFixedSize(size);
    auto *widget = new ImageListChooserWidget(chooser, shown, makeDirCaption, &window);
    widget->move(6, 8);
    return widget;
}

ImageListChooserWidget::~ImageListChooserWidget()
{
    // Nothing is forwarded while the widgets go.
    disconnect(&m_chooser, nullptr, this, nullptr);
    // With m_syncing set, the list handlers that check it ignore any signals the lists fire while
    // they are destroyed.
    m_syncing = true;
}

QPushButton *ImageListChooserWidget::addButton(const QString &caption, const std::function<void()> &run)
{
    auto *button = new QPushButton(caption, this);
    // Without this, the focused button could become the default button and react to Enter.
    button->setAutoDefault(false);
    m_buttons << button;
    // The lambda captures button and run by value, because it is called long after addButton has
    // returned.
    connect(button, &QPushButton::clicked, this, [button, run] {
        // Each button takes no second press while it runs, and keeps the focus.
        button->setEnabled(false);
        run();
        button->setEnabled(true);
        // Disabling the focused button moves the focus away, so the focus is handed back once the
        // button is enabled again.
        button->setFocus(Qt::OtherFocusReason);
    });
    return button;
}

// Matches the exact caption, including its & marker (for example "&Remove", not "Remove"), and
// returns the first match, or nullptr when there is none.
QPushButton *ImageListChooserWidget::button(const QString &caption) const
{
    for (QPushButton *candidate : m_buttons)
        if (candidate->text() == caption)
            return candidate;
    return nullptr;
}

void ImageListChooserWidget::share(QWidget *control, Shared shared)
{
    control->installEventFilter(this);
    // Sharing a control again replaces its earlier Shared value, because QHash::insert overwrites
    // an existing key.
    m_shared.insert(control, shared);
}

void ImageListChooserWidget::sync()
{
    m_syncing = true;
    const QStringList roots = m_chooser.driveEntries();
    QStringList shown;
    for (int i = 0; i < m_driveList->count(); ++i)
        shown << m_driveList->itemData(i).toString();
    // The drive entries are compared by their item data (the roots), and the combo box is rebuilt
    // only when they differ.
    if (shown != roots) {
        m_driveList->clear();
        for (const QString &root : roots)
            m_driveList->addItem(root, root);
    }
    // When the drive is not among the entries, indexOf gives -1, and the combo box then shows no
    // current item.
    m_driveList->setCurrentIndex(int(roots.indexOf(m_chooser.drive)));

    // The folder list: the open folder's ancestors from the root down, the
    // open folder, its sub-folders; row r is entry r - depth.
    const browse::FolderListModel &folders = m_chooser.folderList;
    // The list is rebuilt only when the model reports a generation other than the one last drawn.
    if (m_folderListShown != folders.generation()) {
        m_folderListShown = folders.generation();
        m_folderList->clear();
        m_folderList->addItems(folders.rowTexts());
    }
    // This is the inverse of the row mapping: with a depth of 3, listIndex -1 selects row 2.
    m_folderList->setCurrentRow(folders.listIndex() + folders.depth());
    m_folderList->setToolTip(m_chooser.folderListToolTip());

    if (m_fileListShown != m_chooser.fileList.generation()) {
        m_fileListShown = m_chooser.fileList.generation();
        m_fileList->clear();
        m_fileList->addItems(m_chooser.fileList.entries());
    }
    // Each row's selection is copied from the chooser; m_syncing keeps itemSelectionChanged from
    // echoing it back.
    for (int row = 0; row < m_fileList->count(); ++row)
        m_fileList->item(row)->setSelected(m_chooser.fileSelected(row));

    const QStringList chosen = m_shown == ChosenText::FullPaths ? m_chooser.chosen() : m_chooser.chosenNames();
    QStringList listed;
    for (int row = 0; row < m_chosenList->count(); ++row)
        listed << m_chosenList->item(row)->text();
    // The chosen list is refilled only when its texts differ from the chooser's, so a selection
    // change alone keeps the existing items.
    if (listed != chosen) {
        m_chosenList->clear();
        m_chosenList->addItems(chosen);
    }
    // A chosen index of -1 leaves the list with no current row.
    m_chosenList->setCurrentRow(m_chooser.chosenIndex());
    m_chosenList->setToolTip(m_chooser.chosenToolTip());
    m_count->setText(m_chooser.countText());
    m_useForOutput->setChecked(m_chooser.useForOutput());
    m_noPreview->setChecked(m_chooser.noPreview());
    m_syncing = false;
}

bool ImageListChooserWidget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // A control that was never registered, such as a list viewport or this widget, counts as
        // PointerOnly, so Esc and Backspace pass through it.
        const Shared shared = m_shared.value(static_cast<QWidget *>(watched), Shared::PointerOnly);
        if (key == Qt::Key_Escape && shared != Shared::PointerOnly) {
            emit closeRequested();
            return true;
        }
        if (key == Qt::Key_Backspace && shared == Shared::EscapeAndBackspace) {
            m_chooser.goToParent();
            return true;
        }
        // Space is consumed here, so the folder list does not also run its own handling of the
        // key.
        if (key == Qt::Key_Space && watched == m_folderList) {
            m_chooser.openHighlightedFolder();
            return true;
        }
        break;
    }
    case QEvent::Enter:
        // Over the buttons, the check boxes and the folder list the preview hides.
        if (watched == m_folderList->viewport() || qobject_cast<QAbstractButton *>(watched))
            m_chooser.pointerLeftFiles();
        break;
    case QEvent::MouseMove:
        // Child widgets get their own move events, so this fires only over the background.
        if (watched == this)
            m_chooser.pointerLeftFiles();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        // The middle button gives the list under it the focus; neither it nor
        // the right one moves a list's selection.
        for (QListWidget *list : {m_folderList, m_fileList, m_chosenList}) {
            if (watched != list->viewport() || button == Qt::LeftButton)
                continue;
            if (button == Qt::MiddleButton)
                list->setFocus(Qt::MouseFocusReason);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // The release is passed on, not consumed; folderListMouseUp decides what each button does.
        if (watched == m_folderList->viewport())
            m_chooser.folderListMouseUp(static_cast<QMouseEvent *>(event)->button());
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lumivex::image_list
