#pragma once

#include "gif_viewer.h"
#include "mini_browser.h"

#include <QComboBox>
#include <QPushButton>
#include <QWidget>

namespace lumivex::browser {

class WebPage;

/// The animated-GIF viewer's window: borderless, always on top, out of the
/// task bar; the web view framed by four thin bars that drag the window,
/// close it (right button, double-click, the "X" at the right bar's top)
/// and show the viewer's colour. Drawn from a GifViewer.
class GifViewerWindow : public QWidget {
    Q_OBJECT
public:
    explicit GifViewerWindow(GifViewer &viewer, QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void sync();

    GifViewer &m_viewer;
    WebPage *m_page = nullptr;
    QWidget *m_bars[4] = {};
};

/// The Mini Web Browser's window: maximised, Back, Next and the address box
/// across the top, the web view below. Drawn from a MiniBrowser.
class MiniBrowserWindow : public QWidget {
    Q_OBJECT
public:
    explicit MiniBrowserWindow(MiniBrowser &browser, QWidget *parent = nullptr);
    ~MiniBrowserWindow() override;

    QComboBox &addressBox() { return *m_address; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sync();
    void layOut();
    /// Shown in its normal state (a window system that does not maximise
    /// it, or the user restoring it), its frame lies on the screen.
    void keepOnScreen();

    MiniBrowser &m_browser;
    WebPage *m_page = nullptr;
    QWidget *m_view = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_next = nullptr;
    QComboBox *m_address = nullptr;
};

} // namespace lumivex::browser
