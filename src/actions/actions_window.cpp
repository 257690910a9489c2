/*
 * Builds the Actions window, a fixed-size dialog with one button per entry of the action table, a
 * chain button, a list of the edited entries and four command buttons along the bottom. Every
 * button and shortcut calls the window's own ActionEditor and then sync. sync empties the list and
 * refills it from the editor's entries, then sets the title from the editor's caption, so after
 * each change the list is rebuilt rather than edited in place. Buttons are matched to their places
 * by index, so the action table's order must follow the rows of buttonPlaces. A middle press on
 * the list's viewport is caught by the event filter and only gives the list the focus.
 */
#include "actions_window.h"

#include "icons/icons.h"
#include "platform/qt/small_windows.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

namespace lumivex::actions {

namespace {

// Where each action's button lies, in the order of the action table.
constexpr int buttonPlaces[][4] = {
    {120, 360, 615, 375},   {720, 360, 615, 375},   {1320, 360, 615, 375},  // 25% 50% 75%
    {120, 720, 615, 375},   {720, 720, 615, 375},   {1320, 720, 615, 375},  // 100% 150% 200%
    {120, 1080, 615, 375},  {720, 1080, 615, 375},  {1320, 1080, 615, 375}, // 300% 400% 500%
    {120, 1440, 855, 375},  {960, 1440, 495, 375},  {1440, 1440, 495, 375}, // Best Fit + -
    {120, 2160, 495, 375},  {600, 2160, 495, 375},                          // up, down
    {1440, 2160, 495, 375}, {1920, 2160, 495, 375},                         // left, right
    {1080, 2160, 375, 375},                                                 // centre
    {120, 2880, 855, 495},  {960, 2880, 855, 495},                          // previous, next
};
// makeButtons reads buttonPlaces[i] for every index of actionTable() with no bound check, so the
// table may hold at most 19 actions. A new action needs a row here and a new count.
static_assert(std::size(buttonPlaces) == 19);

// Gives the style's standard arrow picture for a Move button's direction.
QStyle::StandardPixmap arrowPicture(browse::MoveDirection direction)
{
    switch (direction) {
    case browse::MoveDirection::Up: return QStyle::SP_ArrowUp;
    case browse::MoveDirection::Down: return QStyle::SP_ArrowDown;
    case browse::MoveDirection::Left: return QStyle::SP_ArrowLeft;
    case browse::MoveDirection::Right: return QStyle::SP_ArrowRight;
    }
    // Reached only for a value outside the four named directions, which then gets the up arrow.
    return QStyle::SP_ArrowUp;
}

} // namespace

// The editor is built over the caller's list and dialogs. Qt::Dialog makes the widget a window of
// its own even when it has a parent.
ActionsWindow::ActionsWindow(ActionList &list, platform::Dialogs &dialogs, QWidget *parent)
    : QWidget(parent, Qt::Dialog), m_editor(list, dialogs)
{
    // Sizes and places in this file are passed through pixelRect, which converts them; only the
    // size of this rect is used.
    setFixedSize(platform::pixelRect(0, 0, 5595, 4065).size());
    QFont font = this->font();
    font.setPointSizeF(8);
    setFont(font);

    const std::pair<const char *, QRect> labels[] = {{"Zoom:", platform::pixelRect(240, 120, 2000, 240)},
                                                     {"Image Movement:", platform::pixelRect(240, 1920, 2000, 240)},
                                                     {"Image selection:", platform::pixelRect(240, 2640, 2000, 240)}};
    for (const auto &[text, place] : labels)
        (new QLabel(QString::fromUtf8(text), this))->setGeometry(place);

    // The filter goes on the viewport rather than the list because the list's mouse presses arrive
    // at its viewport.
    m_list = new platform::ListWidgetWithoutAutoSelection(this);
    m_list->setGeometry(platform::pixelRect(2760, 120, 2775, 3375));
    m_list->viewport()->installEventFilter(this);
    makeButtons();

    // Makes a shortcut that fires while any part of this window is active and runs `run` when it
    // is activated.
    const auto shortcut = [this](const QKeySequence &keys, auto run) {
        auto *made = new QShortcut(keys, this);
        made->setContext(Qt::WindowShortcut);
        connect(made, &QShortcut::activated, this, run);
    };
    // remove returns the row to select afterwards. sync selects that row only if it is still in
    // range.
    shortcut(QKeySequence(Qt::Key_Delete), [this] { sync(m_editor.remove(platform::selectedRow(*m_list))); });
    // Does the same as the chain button: it chains the last entry and keeps the current selection.
    shortcut(QKeySequence(Qt::ALT | Qt::Key_6), [this] {
        m_editor.chainLast();
        sync(platform::selectedRow(*m_list));
    });
    shortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });
    platform::moveAndCloseByBackground(this);

    // Centred on the main window.
    if (parent)
        move(parent->frameGeometry().center() - rect().center());
    // First fill of the list, with no row selected.
    sync(-1);
}

// Previous and Next get tool buttons with the program's picture above their caption; every other
// action gets a push button.
void ActionsWindow::makeButtons()
{
    const std::span<const Action> table = actionTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Action &action = table[i];
        const QRect place = platform::pixelRect(buttonPlaces[i][0], buttonPlaces[i][1], buttonPlaces[i][2], buttonPlaces[i][3]);
        QAbstractButton *button = nullptr;
        if (action.kind == ActionKind::Previous || action.kind == ActionKind::Next) {
            auto *tool = new QToolButton(this);
            tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            tool->setIcon(icons::lumivexIcon(action.kind == ActionKind::Previous ? icons::Icon::PreviousImage
                                                                                  : icons::Icon::NextImage));
            button = tool;
        } else {
            auto *push = new QPushButton(this);
            push->setAutoDefault(false);
            button = push;
        }
        button->setText(QString::fromUtf8(action.button));
        // Move captions may be empty, with only the arrow shown, so the action's text is given as
        // the accessible name instead.
        if (action.kind == ActionKind::Move) {
            button->setIcon(style()->standardIcon(arrowPicture(action.direction)));
            button->setAccessibleName(QString::fromUtf8(action.text));
        } else if (action.kind == ActionKind::CenterImage) {
            QFont large = button->font();
            large.setPointSize(18);
            button->setFont(large);
            button->setToolTip(QString::fromUtf8(action.text));
        }
        button->setGeometry(place);
        // The lambda holds a reference into the table, so the storage that actionTable() spans
        // must outlive the button.
        connect(button, &QAbstractButton::clicked, this, [this, &action] {
            m_editor.append(action);
            sync(platform::selectedRow(*m_list));
        });
    }

    // The chain button shows the mark itself, not an access key.
    auto *chain = new QPushButton(QStringLiteral("&&"), this);
    chain->setAutoDefault(false);
    QFont underlined = chain->font();
    underlined.setUnderline(true);
    chain->setFont(underlined);
    chain->setToolTip(QStringLiteral("Action after action with this simbol will be done at the same time"));
    chain->setGeometry(platform::pixelRect(2160, 2880, 495, 495));
    connect(chain, &QPushButton::clicked, this, [this] {
        m_editor.chainLast();
        sync(platform::selectedRow(*m_list));
    });

    // A bottom-row command: its caption (the & marks its access key), the left edge of its button,
    // and what it runs.
    struct Command {
        const char *caption;
        int left;
        std::function<void()> run;
    };
    // Remove All leaves nothing selected, since the list is empty. Remove selects the row the
    // editor returns, and Save as keeps the selection.
    const Command commands[] = {
        {"R&emove", 120, [this] { sync(m_editor.remove(platform::selectedRow(*m_list))); }},
        {"Remove &All", 1200,
         [this] {
             m_editor.removeAll();
             sync(-1);
         }},
        {"&Save as...", 3480,
         [this] {
             m_editor.saveAs();
             sync(platform::selectedRow(*m_list));
         }},
        {"&Close", 4560, [this] { close(); }},
    };
    for (const Command &command : commands) {
        auto *button = new QPushButton(QString::fromUtf8(command.caption), this);
        button->setAutoDefault(false);
        // The four buttons share their top edge and size; only the left edge differs.
        button->setGeometry(platform::pixelRect(command.left, 3600, 975, 375));
        connect(button, &QPushButton::clicked, this, command.run);
    }
}

// Clearing drops the old selection. An index out of range selects nothing: after the last of 3
// entries is removed, a `selected` of 3 leaves no row selected, as does -1.
void ActionsWindow::sync(int selected)
{
    setWindowTitle(m_editor.caption());
    const QStringList &entries = m_editor.entries();
    m_list->clear();
    m_list->addItems(entries);
    if (selected >= 0 && selected < entries.size())
        m_list->setCurrentRow(selected);
}

// Only a middle press on the list's viewport is handled here; every other event goes on to the
// base filter.
bool ActionsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A middle click gives the list the focus.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton) {
        m_list->setFocus(Qt::MouseFocusReason);
        // Returning true consumes the press, so the list neither selects nor scrolls on it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lumivex::actions
