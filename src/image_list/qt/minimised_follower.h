#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace lumivex::image_list {

/// Keeps a chooser window minimised exactly when its logic says so, both
/// ways: the user minimising or restoring the window tells the logic, and
/// the logic's requests (a run minimises the window and restores it after)
/// move the window. JPG Maker's and the chosen-images gallery's windows.
class MinimisedFollower final : public QObject {
public:
    /// `minimised` reads the logic's state; `setMinimised` tells it the
    /// window's.
    MinimisedFollower(QWidget *window, std::function<bool()> minimised, std::function<void(bool)> setMinimised);

    /// The logic asked for its state: the window takes it.
    void follow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    std::function<bool()> m_minimised;
    std::function<void(bool)> m_setMinimised;
};

} // namespace lumivex::image_list
