#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace lumivex::platform {

/// The background of a dialog window as the program's windows share it:
/// dragging it with the left button moves the window (through the window
/// system, as dragging the caption would), and a double-click on it runs
/// `doubleClicked` (most windows close). Installed on the window itself, it
/// sees only what no control inside took.
class WindowBackground final : public QObject {
public:
    WindowBackground(QWidget *window, std::function<void()> doubleClicked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    std::function<void()> m_doubleClicked;
    bool m_pressed = false;
};

} // namespace lumivex::platform
