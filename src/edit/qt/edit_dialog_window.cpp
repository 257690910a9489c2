/*
 * Builds the Qt window of an editing dialog around an EditDialog's logic. The constructor lays out
 * a grid for the operation: labelled text boxes, each with a partner scroll bar, in columns 0 to
 * 5, an optional check box, and buttons in column 6, each wired to the logic. Each user change
 * goes to the EditField or the dialog first. Then sync() copies the logic's texts, bar values and
 * box state back into the widgets with their signals blocked, so a shown value is not taken as a
 * new edit. The window ends itself with done() when the dialog emits closed, and every close
 * started from the window goes through m_dialog.close().
 */
#include "edit_dialog_window.h"

#include "view/twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QWindow>

namespace lumivex::edit {
namespace {

// Fields measured downwards (tops and heights) get a vertical bar; every other kind gets a
// horizontal one.
bool verticalBar(FieldKind kind)
{
    return kind == FieldKind::Top || kind == FieldKind::Height || kind == FieldKind::TargetTop
           || kind == FieldKind::ResizeHeight;
}

// The label has no parent until the grid adds it, and the dialog then owns it.
QLabel *underlined(const QString &text)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    return label;
}

} // namespace

QSize EditDialogWindow::sizeFor(EditOperation operation)
{
    // Sizes are in twips and converted to pixels. Clone's form is taller because it has two more
    // rows for the target.
    const double heightTwips = operation == EditOperation::Clone ? 2625 : 1905;
    return QSize(qRound(view::toPixels(4230)), qRound(view::toPixels(heightTwips)));
}

// The window flags give a title bar and a close box only, and a fixed-size frame on Windows.
EditDialogWindow::EditDialogWindow(EditDialog &dialog, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_dialog(dialog)
{
    const OperationTexts &texts = dialog.texts();
    setWindowTitle(QString::fromUtf8(texts.dialogCaption));
    // Without an owner the window keeps the default icon.
    if (owner)
        setWindowIcon(owner->windowIcon());
    setModal(true);
    QFont font = this->font();
    // Set before any child is made, so the labels, boxes and buttons all inherit the 8-point font.
    font.setPointSizeF(8);
    setFont(font);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    auto *imageSize = new QLabel(dialog.imageSize());
    const QString manualCaption = QStringLiteral("&Manual...");
    const QString action = QString::fromUtf8(texts.actionCaption);
    const QString cancel = QString::fromUtf8(texts.cancelCaption);
    // Shared by the action and Cancel buttons of every layout; they capture this, so they must
    // only run while the window lives.
    const auto runAction = [this] { m_dialog.runAction(); };
    const auto runCancel = [this] { m_dialog.cancel(); };

    switch (dialog.operation()) {
    case EditOperation::Resize:
        // Buttons go in rows 1 to 4, beside the field rows, and the size label spans the six field
        // columns.
        grid->addWidget(imageSize, 0, 0, 1, 6);
        addField(grid, 1, 0, FieldKind::ResizeWidth, QStringLiteral("Width"));
        addField(grid, 1, 3, FieldKind::ResizeHeight, QStringLiteral("Height"));
        m_box = new QCheckBox(QStringLiteral("&Maintain Width/Height ratio"));
        connect(m_box, &QCheckBox::toggled, this, [this](bool on) { m_dialog.setMaintainRatio(on); });
        grid->addWidget(m_box, 2, 0, 1, 6);
        addButton(grid, 1, action, {}, runAction);
        addButton(grid, 2, cancel, {}, runCancel);
        break;
    case EditOperation::Clone:
        grid->addWidget(underlined(QStringLiteral("Source:")), 0, 0, 1, 2);
        grid->addWidget(imageSize, 0, 2, 1, 4);
        addField(grid, 1, 0, FieldKind::Left, QStringLiteral("Left"));
        addField(grid, 1, 3, FieldKind::Top, QStringLiteral("Top"));
        addField(grid, 2, 0, FieldKind::Width, QStringLiteral("Width"));
        addField(grid, 2, 3, FieldKind::Height, QStringLiteral("Height"));
        grid->addWidget(underlined(QStringLiteral("Target:")), 3, 0, 1, 2);
        addField(grid, 4, 0, FieldKind::TargetLeft, QStringLiteral("Left"));
        addField(grid, 4, 3, FieldKind::TargetTop, QStringLiteral("Top"));
        addButton(grid, 1, action, {}, runAction);
        // Source and target each have a Manual button; the flag passed to manual() tells the logic
        // which rectangle to set.
        addButton(grid, 2, manualCaption, QStringLiteral("Manual set source"), [this] { m_dialog.manual(false); });
        addButton(grid, 3, cancel, {}, runCancel);
        addButton(grid, 4, QStringLiteral("Ma&nual..."), QStringLiteral("Manual set target"),
                  [this] { m_dialog.manual(true); });
        break;
    // Crop, Invert Colours and Flip share this layout, and only Flip adds the Vertical box.
    default:
        grid->addWidget(imageSize, 0, 0, 1, 6);
        addField(grid, 1, 0, FieldKind::Left, QStringLiteral("Left"));
        addField(grid, 1, 3, FieldKind::Top, QStringLiteral("Top"));
        addField(grid, 2, 0, FieldKind::Width, QStringLiteral("Width"));
        addField(grid, 2, 3, FieldKind::Height, QStringLiteral("Height"));
        if (dialog.operation() == EditOperation::Flip) {
            m_box = new QCheckBox(QStringLiteral("&Vertical"));
            connect(m_box, &QCheckBox::toggled, this, [this](bool on) { m_dialog.setVertical(on); });
            grid->addWidget(m_box, 3, 0, 1, 6);
        }
        addButton(grid, 1, action, {}, runAction);
        addButton(grid, 2, cancel, {}, runCancel);
        addButton(grid, 3, manualCaption, {}, [this] { m_dialog.manual(false); });
        break;
    }
    // An empty stretching row below the last used one keeps the contents at the top of the
    // fixed-size window.
    grid->setRowStretch(grid->rowCount(), 1);
    setFixedSize(sizeFor(dialog.operation()));

    // done() ends exec() if the window runs modally, and hides it otherwise.
    connect(&dialog, &EditDialog::closed, this, [this] { done(QDialog::Accepted); });
    // Fills the new widgets from the logic before they are shown.
    sync();
    // m_fields keeps the order the fields were added in, so the first field of the layout gets the
    // focus, for Resize its Width. No field gets it when the dialog made none.
    if (!m_fields.empty())
        m_fields.front().text->setFocus(Qt::OtherFocusReason);
}

EditDialogWindow::~EditDialogWindow()
{
    // The fields lose the focus as they go: nothing is forwarded any more.
    for (const FieldWidgets &widgets : m_fields) {
        // Removed here, while this object is still an EditDialogWindow; the widgets themselves are
        // deleted later by the base class destructor.
        widgets.text->removeEventFilter(this);
        widgets.bar->removeEventFilter(this);
    }
}

void EditDialogWindow::addField(QGridLayout *grid, int row, int column, FieldKind kind, const QString &label)
{
    // A kind the dialog has no field for is skipped: no widgets and no entry in m_fields.
    EditField *field = m_dialog.field(kind);
    if (!field)
        return;
    auto *text = new QLineEdit;
    text->setAlignment(Qt::AlignRight);
    text->setFixedWidth(40);
    auto *bar = new QScrollBar(verticalBar(kind) ? Qt::Vertical : Qt::Horizontal);
    // The bar's range and value are the field's own; moveBar() and barValue() translate between
    // the bar and the field's text.
    bar->setRange(field->barMinimum(), field->barMaximum());
    bar->setSingleStep(1);
    bar->setPageStep(10);
    // A scroll bar's keys run as on a page: Down makes a vertical bar's
    // value larger, and so, unless told otherwise, would Left a horizontal
    // one's. Right makes it larger.
    if (!verticalBar(kind))
        bar->setInvertedControls(false);
    // Clicked, a bar takes the focus and its keys (Esc, Enter, the arrows);
    // the Tab key goes from text box to text box.
    bar->setFocusPolicy(Qt::ClickFocus);
    if (verticalBar(kind))
        bar->setFixedSize(14, text->sizeHint().height());
    else
        bar->setFixedSize(28, 14);
    grid->addWidget(new QLabel(label), row, column);
    grid->addWidget(text, row, column + 1);
    grid->addWidget(bar, row, column + 2);
    // Kept so that sync() and eventFilter() can find a field's widgets.
    m_fields.push_back({field, text, bar});

    // textEdited fires only for the user's typing, never for setText(), so sync() writing the text
    // back starts no new edit.
    connect(text, &QLineEdit::textEdited, this, [this, field](const QString &typed) {
        field->setText(typed);
        sync();
    });
    // valueChanged also fires for setValue(), which is why sync() blocks the bar's signals while
    // it writes.
    connect(bar, &QScrollBar::valueChanged, this, [this, field](int value) {
        field->moveBar(value);
        sync();
    });
    // Both widgets are watched for Esc, Enter and focus changes; the destructor removes these
    // filters again.
    text->installEventFilter(this);
    bar->installEventFilter(this);
}

void EditDialogWindow::addButton(QGridLayout *grid, int row, const QString &caption, const QString &toolTip,
                                 const std::function<void()> &pressed)
{
    auto *button = new QPushButton(caption);
    button->setToolTip(toolTip);
    button->setFixedWidth(64);
    // With this as the context, the connection goes when the window does.
    connect(button, &QPushButton::clicked, this, pressed);
    grid->addWidget(button, row, 6);
}

void EditDialogWindow::sync()
{
    for (const FieldWidgets &widgets : m_fields) {
        // A text set again, even unchanged, would move the cursor.
        if (widgets.text->text() != widgets.field->text())
            widgets.text->setText(widgets.field->text());
        // Without the blocker, setValue() would call moveBar() again and sync() would recurse.
        const QSignalBlocker quiet(widgets.bar);
        widgets.bar->setValue(widgets.field->barValue());
    }
    // Only Resize and Flip create the box, and the operation decides which setting it shows.
    if (m_box) {
        const QSignalBlocker quiet(m_box);
        m_box->setChecked(m_dialog.operation() == EditOperation::Resize ? m_dialog.maintainRatio()
                                                                         : m_dialog.vertical());
    }
}

bool EditDialogWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Consumed here, so QDialog's own Esc handling does not act as well.
        if (key == Qt::Key_Escape) {
            m_dialog.close();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Consumed so that no default button fires too; sync() then shows whatever the fields
            // hold after the action.
            m_dialog.runAction();
            sync();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (auto *text = qobject_cast<QLineEdit *>(watched)) {
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, text, &QLineEdit::selectAll);
        }
        break;
    case QEvent::FocusOut:
        for (const FieldWidgets &widgets : m_fields) {
            // Only text boxes pass this test, and only while the dialog is open, so a close that
            // takes the focus away sends nothing.
            if (widgets.text == watched && m_dialog.isOpen()) {
                widgets.field->loseFocus();
                sync();
            }
        }
        break;
    default:
        break;
    }
    // Events handled above still go on to their widgets, so the focus still moves and the key
    // press still reaches nothing else.
    return QDialog::eventFilter(watched, event);
}

void EditDialogWindow::closeEvent(QCloseEvent *event)
{
    m_dialog.close();
    // Accepted so that the close box closes the window once the logic has been told.
    event->accept();
}

// QDialog::reject() is not called, so this alone does not hide the window.
void EditDialogWindow::reject()
{
    // Esc where no field has the focus closes as the close box does.
    m_dialog.close();
}

void EditDialogWindow::mousePressEvent(QMouseEvent *event)
{
    // Any other button clears the flag, so only a left press can start a move.
    m_pressedOnBackground = event->button() == Qt::LeftButton;
}

void EditDialogWindow::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging the background moves the window.
    if (m_pressedOnBackground && (event->buttons() & Qt::LeftButton)) {
        // Cleared so that one press starts one system move.
        m_pressedOnBackground = false;
        // The native window may not exist yet, and then nothing moves.
        if (QWindow *handle = windowHandle())
            handle->startSystemMove();
    }
}

void EditDialogWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Only a left double-click closes.
    if (event->button() == Qt::LeftButton)
        m_dialog.close();
}

} // namespace lumivex::edit
