/*
 * Builds the fixed-size Save as window with its widgets at fixed positions, passes every user
 * action to the SaveAsDialog and redraws itself from it. Widget signals and an event filter on
 * every widget call into the dialog; the dialog's changed signal runs sync, which copies its state
 * back, so the dialog alone holds the state. Closing goes the same way: Esc, the close box, a
 * double-click on the background and reject all call SaveAsDialog::close, whose closed signal ends
 * the window with done().
 */
#include "save_as_window.h"

#include "platform/qt/window_background.h"
#include "view/twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>

namespace lumivex::save {

QSize SaveAsWindow::windowSize()
{
    return QSize(qRound(view::toPixels(3600)), qRound(view::toPixels(2040)));
}

SaveAsWindow::SaveAsWindow(SaveAsDialog &dialog, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_dialog(dialog)
{
    setWindowTitle(QStringLiteral("Save as..."));
    if (owner)
        setWindowIcon(owner->windowIcon());
    setModal(true);
    QFont font = this->font();
    font.setPointSizeF(8);
    setFont(font);
    // A fixed size, so the hard-coded child geometries below always fit.
    setFixedSize(windowSize());

    m_path = new QLineEdit(this);
    m_path->setGeometry(6, 6, 196, 22);
    m_choose = new QPushButton(this);
    m_choose->setGeometry(206, 6, 28, 22);
    m_choose->setToolTip(QString::fromLatin1(choose_path::ChoosePathButton::toolTip));
    m_sameName = new QCheckBox(QStringLiteral("S&ave to same file name"), this);
    m_sameName->setGeometry(6, 32, 228, 18);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setGeometry(6, 52, 228, 24);
    m_slider->setRange(0, 100);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(5);
    m_slider->setTickInterval(10);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_compressionLabel = new QLabel(QStringLiteral("Compression: "), this);
    m_compressionLabel->setGeometry(6, 80, 80, 20);
    m_compression = new QLineEdit(this);
    m_compression->setAlignment(Qt::AlignRight);
    m_compression->setGeometry(88, 80, 34, 20);
    m_bmp = new QCheckBox(QStringLiteral("Save as &BMP"), this);
    m_bmp->setGeometry(130, 80, 104, 20);
    m_save = new QPushButton(QStringLiteral("&Save"), this);
    m_save->setGeometry(6, 104, 64, 26);
    m_credit = new QLabel(creditLine(), this);
    m_credit->setGeometry(74, 102, 162, 30);
    m_credit->setWordWrap(true);
    QFont small = m_credit->font();
    small.setPointSizeF(6.75);
    small.setBold(true);
    m_credit->setFont(small);
    QPalette blue = m_credit->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    m_credit->setPalette(blue);
    // Enter in the boxes runs Save through the event filter, never through a
    // default button.
    for (QPushButton *button : {m_choose, m_save}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    // textEdited fires for the user's typing only, so the setText calls in sync do not echo back
    // into the dialog.
    connect(m_path, &QLineEdit::textEdited, this, [this](const QString &text) { m_dialog.typePath(text); });
    connect(m_choose, &QPushButton::clicked, this, [this] { m_dialog.choosePath(); });
    connect(m_sameName, &QCheckBox::clicked, this, [this](bool on) { m_dialog.setSameName(on); });
    connect(m_bmp, &QCheckBox::clicked, this, [this](bool on) { m_dialog.setBmp(on); });
    // valueChanged fires on any change, including programmatic ones, which is why sync blocks the
    // slider's signals while it sets the value.
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) { m_dialog.moveSlider(value); });
    connect(m_compression, &QLineEdit::textEdited, this, [this](const QString &text) { m_dialog.typeCompression(text); });
    connect(m_save, &QPushButton::clicked, this, [this] { m_dialog.save(); });
    // The filter sees keys, mouse moves and focus changes on every widget before the widget itself
    // handles them.
    for (QWidget *watched : std::initializer_list<QWidget *>{m_path, m_choose, m_sameName, m_slider, m_compression,
                                                             m_bmp, m_save})
        watched->installEventFilter(this);

    new platform::WindowBackground(this, [this] { m_dialog.close(); });
    connect(&dialog, &SaveAsDialog::changed, this, &SaveAsWindow::sync);
    connect(&dialog, &SaveAsDialog::pathFocusRequested, this, [this] { m_path->setFocus(Qt::OtherFocusReason); });
    // The window is ended with Accepted on every close, whether or not anything was saved.
    connect(&dialog, &SaveAsDialog::closed, this, [this] { done(QDialog::Accepted); });
    // The first sync fills the widgets with the dialog's proposal before any change signal has
    // arrived.
    sync();
    // Centred on the screen.
    if (const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    // This first focus reaches pathGotFocus, which only records it, so the name part selected by
    // the proposal stays selected.
    m_path->setFocus(Qt::OtherFocusReason);
}

SaveAsWindow::~SaveAsWindow()
{
    // The widgets lose the focus as they go: nothing is forwarded any more.
    for (QWidget *watched : std::initializer_list<QWidget *>{m_path, m_choose, m_sameName, m_slider, m_compression,
                                                             m_bmp, m_save})
        watched->removeEventFilter(this);
}

void SaveAsWindow::sync()
{
    // A text set again, even unchanged, would move the cursor.
    if (m_path->text() != m_dialog.path())
        m_path->setText(m_dialog.path());
    m_path->setReadOnly(m_dialog.pathReadOnly());
    // The dialog counts its selection requests; comparing counts applies each new request once,
    // even for the same range, while a later sync leaves the user's own selection alone.
    if (m_pathSelectionShown != m_dialog.pathSelectionCount()) {
        m_pathSelectionShown = m_dialog.pathSelectionCount();
        const TextSelection selection = m_dialog.pathSelection();
        m_path->setSelection(selection.start, selection.length);
    }
    m_choose->setText(m_dialog.chooseCaption());
    {
        // Signals are blocked so these setters do not call back into the dialog; a slider
        // valueChanged here would run moveSlider and overwrite the compression text with the
        // slider's number.
        const QSignalBlocker quietSameName(m_sameName), quietBmp(m_bmp), quietSlider(m_slider);
        m_sameName->setChecked(m_dialog.sameName());
        m_sameName->setEnabled(m_dialog.sameNameEnabled());
        m_bmp->setChecked(m_dialog.bmp());
        m_slider->setValue(m_dialog.slider());
    }
    if (m_compression->text() != m_dialog.compressionText())
        m_compression->setText(m_dialog.compressionText());
    if (m_compressionSelectionShown != m_dialog.compressionSelectionCount()) {
        m_compressionSelectionShown = m_dialog.compressionSelectionCount();
        m_compression->selectAll();
    }
    // The slider, the box and its label are enabled together, following the dialog's
    // compressionEnabled.
    for (QWidget *part : std::initializer_list<QWidget *>{m_slider, m_compression, m_compressionLabel})
        part->setEnabled(m_dialog.compressionEnabled());
    // While a save runs, the dialog reports itself disabled, which greys the whole window.
    setEnabled(m_dialog.enabled());
}

bool SaveAsWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            m_dialog.close();
            return true;
        }
        // Enter saves from the boxes, the check boxes and the slider, but not from the two
        // buttons.
        const bool savesOnEnter = watched == m_path || watched == m_compression || watched == m_sameName
                                  || watched == m_bmp || watched == m_slider;
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && savesOnEnter) {
            m_dialog.save();
            return true;
        }
        // The filter runs before the slider acts on the key, so this forwards the value the slider
        // had; a key that moves it arrives afterwards through valueChanged.
        if (watched == m_slider)
            m_dialog.moveSlider(m_slider->value());
        break;
    }
    case QEvent::MouseMove:
        // A move over the slider writes its value into the box again.
        if (watched == m_slider)
            m_dialog.moveSlider(m_slider->value());
        break;
    case QEvent::FocusIn: {
        // The window coming back to the front (after a message, say) is no
        // new focus for its box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (watched == m_path)
            m_dialog.pathGotFocus();
        else if (watched == m_compression)
            m_dialog.compressionGotFocus();
        break;
    }
    default:
        break;
    }
    // Forwarded events still reach the widget; only Esc and a saving Enter are consumed.
    return QDialog::eventFilter(watched, event);
}

void SaveAsWindow::closeEvent(QCloseEvent *event)
{
    // Routed through the dialog so its cleanup runs; SaveAsDialog::close returns at once when
    // already closed.
    m_dialog.close();
    QDialog::closeEvent(event);
}

void SaveAsWindow::reject()
{
    // QDialog::reject is not called: closing goes through the dialog, whose closed signal then
    // ends the window.
    m_dialog.close();
}

} // namespace lumivex::save
