#pragma once

#include "galleries/chosen_images_gallery.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lumivex::image_list {
class ImageListChooserWidget;
}

namespace lumivex::galleries {

/// The chosen-images gallery's window: the image list chooser on the left
/// (its chosen list shows bare file names); the output file box with its
/// "..." button, the size box, the title box, "Copy Images to Output
/// Directory", Generate, Generate & Open, Close and the credit of the size
/// reader on the right. Not resizable, no maximise button. It draws a
/// ChosenImagesGallery, forwards what the user does and follows its
/// minimising and restoring both ways.
class ChosenImagesWindow final : public QWidget {
    Q_OBJECT
public:
    ChosenImagesWindow(ChosenImagesGallery &gallery, QWidget *owner);
    ~ChosenImagesWindow() override;

    /// The window's size in pixels.
    static QSize windowSize();

    image_list::ImageListChooserWidget *chooserWidget() const { return m_chooser; }
    QLineEdit *outputBox() const { return m_output; }
    QLineEdit *sizeBox() const { return m_size; }
    QLineEdit *titleBox() const { return m_title; }
    QCheckBox *copyBox() const { return m_copy; }
    QPushButton *chooseButton() const { return m_choose; }
    QPushButton *generateButton() const { return m_generate; }
    QPushButton *generateAndOpenButton() const { return m_generateAndOpen; }
    QPushButton *closeButton() const { return m_close; }
    QLabel *readerLink() const { return m_link; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void sync();

    ChosenImagesGallery &m_gallery;
    image_list::ImageListChooserWidget *m_chooser = nullptr;
    QLineEdit *m_output = nullptr;
    QPushButton *m_choose = nullptr;
    QLineEdit *m_size = nullptr;
    QLineEdit *m_title = nullptr;
    QCheckBox *m_copy = nullptr;
    QPushButton *m_generate = nullptr;
    QPushButton *m_generateAndOpen = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_link = nullptr;
};

} // namespace lumivex::galleries
