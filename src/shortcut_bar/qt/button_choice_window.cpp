#include "button_choice_window.h"

#include "icons/icons.h"
#include "platform/qt/window_background.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace lumivex::shortcut_bar {

namespace {

// A place given in twips, in pixels.
QRect pixels(int left, int top, int width, int height)
{
    return QRect(qRound(left / 15.0), qRound(top / 15.0), qRound(width / 15.0), qRound(height / 15.0));
}

// The three columns: the first button of each, and where its icons and
// boxes stand (twips).
struct Column {
    int firstButton;
    int iconLeft;
    int boxLeft;
    int boxWidth;
};
constexpr Column columns[] = {{0, 135, 490, 1500}, {12, 2055, 2410, 2100}, {24, 4575, 4930, 1500}};
constexpr int rowTop = 360, rowStep = 255, iconSize = 240;

} // namespace

QSize ButtonChoiceWindow::fixedSize()
{
    return pixels(0, 0, 6450, 4080).size();
}

ButtonChoiceWindow::ButtonChoiceWindow(ButtonChoice &choice, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_choice(choice)
{
    setWindowTitle(ButtonChoice::title);
    if (owner)
        setWindowIcon(owner->windowIcon());
    setModal(true);
    setFixedSize(fixedSize());

    auto *prompt = new QLabel(ButtonChoice::prompt, this);
    prompt->move(pixels(120, 120, 0, 0).topLeft());
    prompt->adjustSize();

    const auto buttons = shortcutButtons();
    for (int index = 0; index < shortcutButtonCount; ++index) {
        const Column &column = *std::find_if(std::rbegin(columns), std::rend(columns),
                                             [index](const Column &c) { return index >= c.firstButton; });
        const int top = rowTop + (index - column.firstButton) * rowStep;
        const ShortcutButton &button = buttons[std::size_t(index)];
        if (button.icon != 0) {
            auto *icon = new QLabel(this);
            icon->setGeometry(pixels(column.iconLeft, top, iconSize, iconSize));
            icon->setPixmap(icons::lumivexIcon(button.icon).pixmap(icon->size()));
        }
        auto *box = new QCheckBox(QString::fromUtf8(button.choiceCaption), this);
        box->setGeometry(pixels(column.boxLeft, top, column.boxWidth, rowStep));
        connect(box, &QCheckBox::toggled, this, [this, index](bool on) { m_choice.setChecked(index, on); });
        m_boxes[std::size_t(index)] = box;
    }

    auto *selectAll = new QCheckBox(QStringLiteral("&Select All"), this);
    selectAll->setGeometry(pixels(120, 3660, 2400, 255));
    connect(selectAll, &QCheckBox::toggled, this, [this](bool on) {
        m_choice.setSelectAll(on);
        sync();
    });

    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setGeometry(pixels(3840, 3600, 1215, 375));
    connect(ok, &QPushButton::clicked, this, [this] {
        m_choice.ok();
        accept();
    });
    // Enter on any box is Ok.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setGeometry(pixels(5160, 3600, 1215, 375));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    platform::moveAndCloseByBackground(this);
    sync();
}

void ButtonChoiceWindow::sync()
{
    for (int index = 0; index < shortcutButtonCount; ++index) {
        QCheckBox *box = m_boxes[std::size_t(index)];
        const QSignalBlocker quiet(box);
        box->setChecked(m_choice.checked(index));
    }
}

} // namespace lumivex::shortcut_bar
