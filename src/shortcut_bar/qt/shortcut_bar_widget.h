#pragma once

#include "shortcut_bar/shortcut_bar.h"

#include <QToolBar>

#include <array>
#include <functional>

class QMenu;

namespace lumivex::shortcut_bar {

/// The shortcut bar drawn inside the image area: a row of icon buttons that
/// cannot be moved, where hidden buttons take no room and the buttons that
/// do not fit go to an overflow arrow at the right end. Clicks go to the
/// ShortcutBar; its drop-downs open the menu bar's own menus under their
/// buttons. The right button opens the bar's menu, a double-click the
/// choice of buttons, and the mouse over it keeps the pointer from hiding.
/// Dropped files pass through to the window under it.
class ShortcutBarWidget : public QToolBar {
    Q_OBJECT
public:
    /// `menuOf` gives the menu bar's menu of an id.
    ShortcutBarWidget(ShortcutBar &bar, const menus::MenuState &menus,
                      std::function<QMenu *(menus::MenuItem)> menuOf, QWidget *parent);

    /// The action of the button at `index` (a separator's too).
    QAction *buttonAction(int index) const { return m_actions.at(std::size_t(index)); }

    /// The bar's height in pixels.
    static int barHeight();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void syncButtons();
    void syncEnabled();
    void dropDown(int index, menus::MenuItem menu);

    ShortcutBar &m_bar;
    const menus::MenuState &m_menus;
    std::function<QMenu *(menus::MenuItem)> m_menuOf;
    std::array<QAction *, shortcutButtonCount> m_actions{};
};

} // namespace lumivex::shortcut_bar
