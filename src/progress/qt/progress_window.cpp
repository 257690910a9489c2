/*
 * Draws a Progress as a small always-on-top strip: the constructor builds the bar and the line
 * label and connects to changed, and sync copies the bar's range, the value and the line, then
 * resizes and recentres the strip. Closing the window from outside closes the Progress too.
 */
#include "progress_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <cmath>

namespace lumivex::progress {
namespace {

// At 15 twips a pixel, 3855 twips give 257 pixels and 255 give 17.
int pixels(double twips) { return int(std::lround(twips / 15)); }

} // namespace

ProgressWindow::ProgressWindow(Progress &progress)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_progress(progress)
{
    // Together with WindowDoesNotAcceptFocus and NoFocus, showing the strip leaves the focus on
    // the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    m_bar = new QProgressBar(this);
    m_bar->setTextVisible(false);
    m_bar->setGeometry(0, 0, pixels(Progress::widthTwips), pixels(Progress::barHeightTwips));

    m_line = new QLabel(this);
    // The black of the window shows through around the letters.
    m_line->setAttribute(Qt::WA_TranslucentBackground);
    QPalette lightRed = m_line->palette();
    lightRed.setColor(QPalette::WindowText, QColor(255, 128, 128));
    m_line->setPalette(lightRed);
    QFont small = m_line->font();
    small.setPointSizeF(6.75);
    m_line->setFont(small);
    m_line->setGeometry(0, pixels(Progress::lineTopTwips), pixels(Progress::widthTwips),
                        pixels(Progress::withLineHeightTwips - Progress::lineTopTwips));

    // Only changed is followed; showing and hiding the window on openChanged is left to its owner.
    connect(&progress, &Progress::changed, this, &ProgressWindow::sync);
    sync();
}

void ProgressWindow::sync()
{
    m_bar->setMaximum(m_progress.maximum());
    m_bar->setValue(m_progress.value());
    m_line->setText(m_progress.line());
    m_line->setVisible(!m_progress.line().isEmpty());
    // The height follows the line: 17 pixels for the bar alone, 27 with the line.
    const QSize size(pixels(Progress::widthTwips), pixels(m_progress.heightTwips()));
    setFixedSize(size);
    // At the top edge of the screen, centred on it.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - size.width()) / 2, area.top());
    }
}

void ProgressWindow::closeEvent(QCloseEvent *event)
{
    // The Progress is closed first so that openChanged reaches whoever shows the window.
    m_progress.close();
    QWidget::closeEvent(event);
}

} // namespace lumivex::progress
