#pragma once

#include "jpgmaker/jpgmaker.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace lumivex::image_list {
class ImageListChooserWidget;
}

namespace lumivex::jpgmaker {

/// JPG Maker's window: the image list chooser on the left; the output
/// folder box with its "..." button, the suffix box, the compression slider,
/// Make and Close on the right. Not resizable, no maximise button. It draws
/// a JpgMaker, forwards what the user does, follows its minimising and
/// restoring both ways, and closes when the logic lets it.
class JpgMakerWindow final : public QWidget {
    Q_OBJECT
public:
    JpgMakerWindow(JpgMaker &maker, QWidget *owner);
    ~JpgMakerWindow() override;

    /// The window's size in pixels.
    static QSize windowSize();

    image_list::ImageListChooserWidget *chooserWidget() const { return m_chooser; }
    QLineEdit *outputBox() const { return m_output; }
    QLineEdit *suffixBox() const { return m_suffix; }
    QSlider *slider() const { return m_slider; }
    QLabel *compressionLabel() const { return m_compressionLabel; }
    QPushButton *chooseButton() const { return m_choose; }
    QPushButton *makeButton() const { return m_make; }
    QPushButton *closeButton() const { return m_close; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void sync();
    /// Minimises or restores the window as the logic says.
    void followState();

    JpgMaker &m_maker;
    image_list::ImageListChooserWidget *m_chooser = nullptr;
    QLineEdit *m_output = nullptr;
    QPushButton *m_choose = nullptr;
    QLineEdit *m_suffix = nullptr;
    QLabel *m_compressionLabel = nullptr;
    QSlider *m_slider = nullptr;
    QPushButton *m_make = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace lumivex::jpgmaker
