#pragma once

#include "progress/progress.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace lumivex::progress {

/// The progress window: a borderless black strip above every window, at the
/// top edge of the screen and centred on it, not in the task bar and never
/// taking the focus; the bar fills its top, the line of the file being read
/// shows under it in small light red letters. It draws a Progress and closes
/// it when the window is closed from outside.
class ProgressWindow final : public QWidget {
    Q_OBJECT
public:
    /// A window of its own (no owner): it stays on show while the program's
    /// other windows are minimised.
    explicit ProgressWindow(Progress &progress);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void sync();

    Progress &m_progress;
    QProgressBar *m_bar = nullptr;
    QLabel *m_line = nullptr;
};

} // namespace lumivex::progress
