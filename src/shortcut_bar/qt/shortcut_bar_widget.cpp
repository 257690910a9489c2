#include "shortcut_bar_widget.h"

#include "icons/icons.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>

namespace lumivex::shortcut_bar {

int ShortcutBarWidget::barHeight()
{
    return qRound(ShortcutBar::height / 15);
}

ShortcutBarWidget::ShortcutBarWidget(ShortcutBar &bar, const menus::MenuState &menus,
                                     std::function<QMenu *(menus::MenuItem)> menuOf, QWidget *parent)
    : QToolBar(parent), m_bar(bar), m_menus(menus), m_menuOf(std::move(menuOf))
{
    setMovable(false);
    setFloatable(false);
    setFocusPolicy(Qt::NoFocus);
    setIconSize(QSize(16, 16));
    setContentsMargins(0, 0, 0, 0);
    setFixedHeight(barHeight());
    setAutoFillBackground(true);
    setMouseTracking(true);
    // The window under the bar takes what is dropped on it.
    setAcceptDrops(false);

    // Separators also get an entry in m_actions, so an action's index matches the bar's button
    // index.
    const auto buttons = shortcutButtons();
    for (int index = 0; index < shortcutButtonCount; ++index) {
        const ShortcutButton &button = buttons[std::size_t(index)];
        QAction *action = nullptr;
        if (button.kind == ButtonKind::Separator) {
            action = addSeparator();
        } else {
            action = addAction(icons::lumivexIcon(button.icon), QString());
            action->setToolTip(QString::fromUtf8(button.toolTip));
            // The action reports only its index; the bar decides what the click does.
            connect(action, &QAction::triggered, this, [this, index] { m_bar.click(index); });
        }
        m_actions[std::size_t(index)] = action;
        // A disabled button takes the mouse for itself: its right button is
        // the bar's all the same.
        if (QWidget *buttonWidget = widgetForAction(action); buttonWidget && button.kind != ButtonKind::Separator)
            buttonWidget->installEventFilter(this);
    }

    connect(&bar, &ShortcutBar::buttonsChanged, this, &ShortcutBarWidget::syncButtons);
    connect(&bar, &ShortcutBar::dropDownRequested, this, &ShortcutBarWidget::dropDown);
    connect(&menus, &menus::MenuState::itemChanged, this, &ShortcutBarWidget::syncEnabled);
    // The constructor syncs once because the bar's state exists before any signal arrives.
    syncButtons();
    syncEnabled();
}

void ShortcutBarWidget::syncButtons()
{
    // Hidden actions drop out of the toolbar's layout, so the shown buttons close up.
    for (int index = 0; index < shortcutButtonCount; ++index)
        m_actions[std::size_t(index)]->setVisible(m_bar.buttonShown(index));
}

void ShortcutBarWidget::syncEnabled()
{
    // Separators are skipped because they have no enabled state to follow from the menus.
    for (int index = 0; index < shortcutButtonCount; ++index)
        if (shortcutButtons()[std::size_t(index)].kind != ButtonKind::Separator)
            m_actions[std::size_t(index)]->setEnabled(m_bar.buttonEnabled(index));
}

void ShortcutBarWidget::dropDown(int index, menus::MenuItem menu)
{
    // There is no drop-down when no menu lookup was installed or the lookup returns no menu for
    // the item.
    QMenu *shown = m_menuOf ? m_menuOf(menu) : nullptr;
    if (!shown)
        return;
    // Under the button, its left edge at the button's; a button that went to
    // the overflow arrow opens it at the pointer.
    const QWidget *button = widgetForAction(buttonAction(index));
    // The point is built in the bar's coordinates, taking the button's left edge and the bar's
    // bottom, and is then mapped to the screen.
    const QPoint at = button && button->isVisible() ? mapToGlobal(QPoint(button->x(), height()))
                                                    : QCursor::pos();
    shown->exec(at);
}

bool ShortcutBarWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Only right presses are taken over; every other event goes on to the button as usual.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        m_bar.rightButtonDown();
        // Returning true keeps the button from handling the right press as well.
        return true;
    }
    return QToolBar::eventFilter(watched, event);
}

void ShortcutBarWidget::mousePressEvent(QMouseEvent *event)
{
    // The bar takes every press on it: none reaches the image area.
    if (event->button() == Qt::RightButton)
        m_bar.rightButtonDown();
    event->accept();
}

void ShortcutBarWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Only a left double click reaches the bar; other double clicks are simply swallowed.
    if (event->button() == Qt::LeftButton)
        m_bar.doubleClick();
    event->accept();
}

void ShortcutBarWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Mouse tracking is on, so this runs on every move over the bar and not only while a button is
    // held.
    m_bar.mouseMove();
    event->accept();
}

void ShortcutBarWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // The release is accepted so that, like the press, it never reaches the widget beneath the
    // bar.
    event->accept();
}

} // namespace lumivex::shortcut_bar
