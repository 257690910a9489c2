/*
 * Builds JPG Maker's window around an ImageListChooserWidget that fills the left side, and places
 * the right-hand controls at fixed pixel positions. Each edit or click is forwarded to the
 * JpgMaker, and sync() redraws every control whenever the maker emits changed(). A
 * MinimisedFollower keeps the window's minimised state and the maker's in step in both directions.
 * Closing asks the maker first; it can refuse during a run and later emit closeRequested. An event
 * filter adds select-all on focus for the output box and Enter handling on the slider.
 */
#include "jpg_maker_window.h"

#include "image_list/qt/image_list_chooser_widget.h"
#include "image_list/qt/minimised_follower.h"
#include "platform/qt/window_background.h"
#include "view/twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

namespace lumivex::jpgmaker {

using image_list::ImageListChooserWidget;

QSize JpgMakerWindow::windowSize()
{
    // The twip sizes 7710 by 5760 are turned into pixels by view::toPixels and rounded.
    return QSize(qRound(view::toPixels(7710)), qRound(view::toPixels(5760)));
}

JpgMakerWindow::JpgMakerWindow(JpgMaker &maker, QWidget *owner)
    : QWidget(owner, ImageListChooserWidget::windowFlags),
      m_maker(maker)
{
    m_chooser = ImageListChooserWidget::fillWindow(*this, owner, QString::fromLatin1(JpgMaker::title), windowSize(),
                                                   maker.chooser, ImageListChooserWidget::ChosenText::FullPaths,
                                                   QStringLiteral("Ma&ke Dir"));

    // The right-hand column starts at x = 270 and stops 8 pixels short of the right edge.
    const int left = 270, width = windowSize().width() - left - 8;
    auto *outputLabel = new QLabel(QStringLiteral("Output directory:"), this);
    outputLabel->setGeometry(left, 8, width, 18);
    m_output = new QLineEdit(this);
    // The box leaves 32 pixels on its right: 28 for the "..." button and a 4-pixel gap.
    m_output->setGeometry(left, 28, width - 32, 22);
    m_choose = new QPushButton(this);
    m_choose->setGeometry(left + width - 28, 28, 28, 22);
    m_choose->setToolTip(QString::fromLatin1(choose_path::ChoosePathButton::toolTip));
    auto *suffixLabel = new QLabel(QStringLiteral("Insert after image name:"), this);
    suffixLabel->setGeometry(left, 62, width, 18);
    m_suffix = new QLineEdit(this);
    m_suffix->setAlignment(Qt::AlignCenter);
    m_suffix->setGeometry(left, 82, width, 22);
    m_compressionLabel = new QLabel(this);
    m_compressionLabel->setGeometry(left, 116, width, 18);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setGeometry(left, 136, width, 28);
    m_slider->setRange(0, 100);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(5);
    m_slider->setTickInterval(10);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_make = new QPushButton(QStringLiteral("&Make"), this);
    // Make and Close each get (width - 8) / 2, with an 8-pixel gap; Close starts at left + (width
    // + 8) / 2.
    m_make->setGeometry(left, 328, (width - 8) / 2, 30);
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setGeometry(left + (width + 8) / 2, 328, (width - 8) / 2, 30);
    // With autoDefault off, Enter in a box does not press one of these buttons.
    for (QPushButton *button : {m_choose, m_make, m_close})
        button->setAutoDefault(false);

    using Shared = ImageListChooserWidget::Shared;
    // Each control is handed to the chooser widget with the key set named by its Shared value.
    m_chooser->share(m_output, Shared::Escape);
    m_chooser->share(m_slider, Shared::Escape);
    m_chooser->share(m_close, Shared::EscapeAndBackspace);
    m_chooser->share(m_choose, Shared::PointerOnly);
    m_chooser->share(m_make, Shared::PointerOnly);
    // The filter gives the output box select-all on focus and the slider its Enter handling.
    for (QWidget *watched : std::initializer_list<QWidget *>{m_output, m_slider})
        watched->installEventFilter(this);
    // The background's callback goes through close(), and so through closeEvent, which lets the
    // maker refuse while a run is converting.
    new platform::WindowBackground(this, [this] { close(); });
    // The pointer over the background hides the preview.
    setMouseTracking(true);
    m_chooser->share(this, Shared::PointerOnly);

    // textEdited, unlike textChanged, does not fire for sync()'s own setText, so a redraw is not
    // sent back to the maker.
    connect(m_output, &QLineEdit::textEdited, this, [this](const QString &text) { m_maker.setOutputFolder(text); });
    connect(m_suffix, &QLineEdit::textEdited, this, [this](const QString &text) { m_maker.setSuffix(text); });
    // valueChanged also fires on setValue, which is why sync() blocks the slider's signals.
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) { m_maker.setCompression(value); });
    connect(m_choose, &QPushButton::clicked, this, [this] { m_maker.chooseOutputFolder(); });
    connect(m_make, &QPushButton::clicked, this, [this] { m_maker.make(); });
    // QWidget::close leads to closeEvent, which asks the maker.
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_chooser, &ImageListChooserWidget::closeRequested, this, &QWidget::close);
    connect(&maker, &JpgMaker::changed, this, &JpgMakerWindow::sync);
    // The follower reads the maker's flag to minimise or restore the window, and reports the
    // user's own minimising or restoring back to the maker.
    auto *follower = new image_list::MinimisedFollower(
        this, [this] { return m_maker.minimised(); },
        [this](bool minimised) { minimised ? m_maker.minimise() : m_maker.restore(); });
    connect(&maker, &JpgMaker::windowStateRequested, follower, &image_list::MinimisedFollower::follow);
    // Queued, so the window closes after make() has returned rather than from inside it.
    connect(&maker, &JpgMaker::closeRequested, this, &QWidget::close, Qt::QueuedConnection);
    sync();
    // Centred on the screen.
    if (const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    m_chooser->fileList()->setFocus(Qt::OtherFocusReason);
}

JpgMakerWindow::~JpgMakerWindow()
{
    // The maker's signals are cut first, so a changed() emitted while this window is being torn
    // down does not reach sync().
    disconnect(&m_maker, nullptr, this, nullptr);
}

void JpgMakerWindow::sync()
{
    // The text is compared first, so a redraw while the user types does not reset the box and its
    // cursor.
    if (m_output->text() != m_maker.outputFolder())
        m_output->setText(m_maker.outputFolder());
    m_output->setToolTip(m_maker.outputFolder());
    if (m_suffix->text() != m_maker.suffix())
        m_suffix->setText(m_maker.suffix());
    m_choose->setText(m_maker.chooseCaption());
    {
        // Blocked so that setting the value does not call setCompression back.
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(m_maker.compression());
    }
    m_compressionLabel->setText(m_maker.compressionCaption());
    // A run takes no input.
    setEnabled(!m_maker.running());
}

bool JpgMakerWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The whole output folder is selected on focus, also after the click
    // that gave it (which places the cursor first).
    if (event->type() == QEvent::FocusIn && watched == m_output)
        QTimer::singleShot(0, m_output, &QLineEdit::selectAll);
    if (event->type() == QEvent::KeyPress && watched == m_slider) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter on the slider adds the selected files to the list as the
        // button does, which then has the focus.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The button is found by its caption; when none is found, the Enter is still consumed.
            if (QPushButton *add = m_chooser->button(QStringLiteral("&Add to List")))
                add->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void JpgMakerWindow::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open while the maker refuses.
    if (m_maker.close())
        event->accept();
    else
        event->ignore();
}

} // namespace lumivex::jpgmaker
