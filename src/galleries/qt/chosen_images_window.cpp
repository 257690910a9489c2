/*
 * Builds the chosen-images gallery window around the image list chooser, places its controls at
 * fixed pixel positions on the right, and wires each control to a ChosenImagesGallery call. Edits
 * flow from the boxes into the gallery. The gallery's changed signal flows back through sync(),
 * which rewrites only texts that differ and disables the window while a gallery runs. Every close
 * passes through closeEvent, which refuses it while a gallery runs. Minimising and restoring
 * follow the gallery both ways.
 */
#include "chosen_images_window.h"

#include "image_list/qt/image_list_chooser_widget.h"
#include "image_list/qt/minimised_follower.h"
#include "platform/qt/window_background.h"
#include "view/twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

namespace lumivex::galleries {

using image_list::ImageListChooserWidget;

QSize ChosenImagesWindow::windowSize()
{
    return QSize(qRound(view::toPixels(7710)), qRound(view::toPixels(5910)));
}

ChosenImagesWindow::ChosenImagesWindow(ChosenImagesGallery &gallery, QWidget *owner)
    : QWidget(owner, ImageListChooserWidget::windowFlags),
      m_gallery(gallery)
{
    m_chooser = ImageListChooserWidget::fillWindow(*this, owner, QString::fromLatin1(ChosenImagesGallery::title), windowSize(),
                                                   gallery.chooser, ImageListChooserWidget::ChosenText::NamesOnly,
                                                   QStringLiteral("&Make Dir"));

    // Each control on the right spans from x = 270 to 8 pixels short of the right edge. The output
    // box leaves 32 pixels free: the 28-pixel "..." button sits at its far end, with a 4-pixel
    // gap.
    const int left = 270, width = windowSize().width() - left - 8;
    const auto label = [this, left, width](const QString &text, int top) {
        auto *caption = new QLabel(text, this);
        caption->setGeometry(left, top, width, 18);
    };
    label(QStringLiteral("Output file name and directory:"), 8);
    m_output = new QLineEdit(this);
    m_output->setGeometry(left, 28, width - 32, 22);
    m_choose = new QPushButton(this);
    m_choose->setGeometry(left + width - 28, 28, 28, 22);
    m_choose->setToolTip(QString::fromLatin1(choose_path::ChoosePathButton::toolTip));
    label(QStringLiteral("Image largest part size, 0 for original size:"), 62);
    m_size = new QLineEdit(this);
    m_size->setGeometry(left, 82, width, 22);
    label(QStringLiteral("Html file Title:"), 116);
    m_title = new QLineEdit(this);
    m_title->setGeometry(left, 136, width, 22);
    m_copy = new QCheckBox(QStringLiteral("C&opy Images to Output Directory"), this);
    m_copy->setGeometry(left, 170, width, 20);
    m_generate = new QPushButton(QStringLiteral("&Generate"), this);
    m_generate->setGeometry(left, 270, width, 26);
    m_generateAndOpen = new QPushButton(QStringLiteral("Generate && &Open"), this);
    m_generateAndOpen->setGeometry(left, 302, width, 26);
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setGeometry(left, 334, width, 26);
    auto *credit = new QLabel(ChosenImagesGallery::sizeReaderCredit(), this);
    credit->setGeometry(left, 366, 90, 18);
    m_link = new QLabel(this);
    // The link text is HTML-escaped so its characters show as written. A click only emits
    // linkActivated, handled below; the label does not follow the href itself.
    m_link->setText(QStringLiteral("<a href=\"#\" style=\"color:#0000FF;font-weight:bold\">%1</a>")
                        .arg(ChosenImagesGallery::sizeReaderLink().toHtmlEscaped()));
    m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setGeometry(left + 92, 366, width - 92, 18);
    // No button becomes the default, so Enter does not press a focused button. Enter in the boxes
    // is handled by eventFilter instead.
    for (QPushButton *button : {m_choose, m_generate, m_generateAndOpen, m_close})
        button->setAutoDefault(false);

    using Shared = ImageListChooserWidget::Shared;
    // Esc closes from the output and size boxes; the title box keeps it.
    for (QWidget *box : std::initializer_list<QWidget *>{m_output, m_size})
        m_chooser->share(box, Shared::Escape);
    m_chooser->share(m_copy, Shared::EscapeAndBackspace);
    for (QPushButton *button : {m_generate, m_generateAndOpen, m_close})
        m_chooser->share(button, Shared::EscapeAndBackspace);
    m_chooser->share(m_choose, Shared::PointerOnly);
    for (QWidget *watched : std::initializer_list<QWidget *>{m_output, m_size, m_title})
        watched->installEventFilter(this);
    // The background's callback calls close(), so this path also goes through closeEvent and is
    // refused while a gallery runs.
    new platform::WindowBackground(this, [this] { close(); });
    setMouseTracking(true);
    m_chooser->share(this, Shared::PointerOnly);

    // textEdited fires only on user edits, not on setText, so sync() writing a box never sends the
    // text back into the gallery.
    connect(m_output, &QLineEdit::textEdited, this, [this](const QString &text) { m_gallery.setOutputFile(text); });
    connect(m_size, &QLineEdit::textEdited, this, [this](const QString &text) { m_gallery.setSizeText(text); });
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &text) { m_gallery.setPageTitle(text); });
    connect(m_copy, &QCheckBox::toggled, this, [this](bool on) { m_gallery.setCopyImages(on); });
    connect(m_choose, &QPushButton::clicked, this, [this] { m_gallery.chooseOutputFile(); });
    connect(m_generate, &QPushButton::clicked, this, [this] { m_gallery.generate(); });
    connect(m_generateAndOpen, &QPushButton::clicked, this, [this] { m_gallery.generateAndOpen(); });
    // Close and Esc call closeKeepingSize() before close(). A close from elsewhere skips it and
    // reaches only gallery.close() in closeEvent.
    connect(m_close, &QPushButton::clicked, this, [this] {
        m_gallery.closeKeepingSize();
        close();
    });
    connect(m_link, &QLabel::linkActivated, this, [this] { m_gallery.showSizeReaderNote(); });
    // Esc closes the window as Close does.
    connect(m_chooser, &ImageListChooserWidget::closeRequested, this, [this] {
        m_gallery.closeKeepingSize();
        close();
    });
    connect(&gallery, &ChosenImagesGallery::changed, this, &ChosenImagesWindow::sync);
    // The follower minimises or restores the gallery as the window's state changes. The gallery's
    // windowStateRequested makes the window follow in the other direction.
    auto *follower = new image_list::MinimisedFollower(
        this, [this] { return m_gallery.minimised(); },
        [this](bool minimised) { minimised ? m_gallery.minimise() : m_gallery.restore(); });
    connect(&gallery, &ChosenImagesGallery::windowStateRequested, follower, &image_list::MinimisedFollower::follow);
    sync();
    // The window is centred on the owner's screen, or on the primary screen when there is no
    // owner. With no screen at all, it stays where Qt placed it.
    if (const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    m_chooser->fileList()->setFocus(Qt::OtherFocusReason);
}

ChosenImagesWindow::~ChosenImagesWindow()
{
    // Only connections whose receiver is this window are cut, so sync() is no longer called once
    // the window is being destroyed.
    disconnect(&m_gallery, nullptr, this, nullptr);
}

void ChosenImagesWindow::sync()
{
    // Text is set only when it differs, so the cursor and selection of a box being typed in are
    // kept.
    const auto show = [](QLineEdit *box, const QString &text) {
        if (box->text() != text)
            box->setText(text);
    };
    show(m_output, m_gallery.outputFile());
    m_output->setToolTip(m_gallery.outputFile());
    show(m_size, m_gallery.sizeText());
    m_size->setToolTip(m_gallery.sizeText());
    show(m_title, m_gallery.pageTitle());
    {
        // Signals are blocked so that setting the box from the gallery does not call setCopyImages
        // back into it.
        const QSignalBlocker quiet(m_copy);
        m_copy->setChecked(m_gallery.copyImages());
    }
    m_choose->setText(m_gallery.chooseCaption());
    setEnabled(!m_gallery.running());
}

bool ChosenImagesWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A text box's whole text is selected on focus, also after the click
    // that gave it.
    if (event->type() == QEvent::FocusIn)
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    // Enter in a box generates the page.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_gallery.generate();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChosenImagesWindow::closeEvent(QCloseEvent *event)
{
    if (m_gallery.running()) {
        event->ignore();
        return;
    }
    m_gallery.close();
    event->accept();
}

} // namespace lumivex::galleries
