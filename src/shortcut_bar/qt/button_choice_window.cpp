#include "button_choice_window.h"

#include "icons/icons.h"
#include "platform/qt/small_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace lumivex::shortcut_bar {

using platform::pixelRect;

namespace {

// The three columns: the first button of each, and where its icons and
// boxes stand (twips). The buttons added after the 35th go on in the third.
struct Column {
    int firstButton;
    int iconLeft;
    int boxLeft;
    int boxWidth;
};
constexpr Column columns[] = {{0, 135, 490, 1500}, {12, 2055, 2410, 2100}, {24, 4575, 4930, 1500}};
constexpr int rowTop = 360, rowStep = 255, iconSize = 240;
// The rows of the longest column the form was drawn for; each row more
// moves "&Select All", "&Ok" and "&Cancel" down by a row and the window
// grows with them.
constexpr int formRows = 12;

int rowsOfColumn(std::size_t column)
{
    const int last = column + 1 < std::size(columns) ? columns[column + 1].firstButton : shortcutButtonCount;
    return last - columns[column].firstButton;
}

int mostRows()
{
    int rows = 0;
    for (std::size_t column = 0; column < std::size(columns); ++column)
        rows = qMax(rows, rowsOfColumn(column));
    return rows;
}

} // namespace

QSize ButtonChoiceWindow::fixedSize()
{
    return pixelRect(0, 0, 6450, 4080).size();
}

ButtonChoiceWindow::ButtonChoiceWindow(ButtonChoice &choice, QWidget *owner)
    : QDialog(owner), m_choice(choice)
{
    platform::setUpSmallDialog(*this, ButtonChoice::title, owner);

    auto *prompt = new QLabel(ButtonChoice::prompt, this);
    prompt->move(pixelRect(120, 120, 0, 0).topLeft());
    prompt->adjustSize();

    const auto buttons = shortcutButtons();
    std::array<QLabel *, shortcutButtonCount> icons{};
    for (int index = 0; index < shortcutButtonCount; ++index) {
        const ShortcutButton &button = buttons[std::size_t(index)];
        if (button.icon != 0) {
            icons[std::size_t(index)] = new QLabel(this);
            icons[std::size_t(index)]->setPixmap(icons::lumivexIcon(button.icon).pixmap(pixelRect(0, 0, iconSize, iconSize).size()));
        }
        auto *box = new QCheckBox(QString::fromUtf8(button.choiceCaption), this);
        connect(box, &QCheckBox::toggled, this, [this, index](bool on) { m_choice.setChecked(index, on); });
        m_boxes[std::size_t(index)] = box;
    }

    // The columns stand at the form's places, each moved right as far as
    // the captions before it need in this font.
    int columnsRight = 0;
    for (std::size_t column = 0; column < std::size(columns); ++column) {
        const Column &at = columns[column];
        const int last = at.firstButton + rowsOfColumn(column);
        const QRect form = pixelRect(at.iconLeft, rowTop, at.boxLeft - at.iconLeft + at.boxWidth, rowStep);
        const int iconLeft = qMax(form.left(), columnsRight + 6);
        const int boxLeft = iconLeft + pixelRect(at.boxLeft - at.iconLeft, 0, 0, 0).left();
        int boxWidth = pixelRect(0, 0, at.boxWidth, 0).width();
        for (int index = at.firstButton; index < last; ++index)
            boxWidth = qMax(boxWidth, m_boxes[std::size_t(index)]->sizeHint().width());
        for (int index = at.firstButton; index < last; ++index) {
            const int top = pixelRect(0, rowTop + (index - at.firstButton) * rowStep, 0, 0).top();
            const int rowHeight = pixelRect(0, 0, 0, rowStep).height();
            m_boxes[std::size_t(index)]->setGeometry(boxLeft, top, boxWidth, rowHeight);
            if (QLabel *icon = icons[std::size_t(index)])
                icon->setGeometry(QRect(QPoint(iconLeft, top), pixelRect(0, 0, iconSize, iconSize).size()));
        }
        columnsRight = boxLeft + boxWidth;
    }
    const int rowsGrown = qMax(0, mostRows() - formRows) * rowStep;
    const QSize size(qMax(fixedSize().width(), columnsRight + 6),
                     fixedSize().height() + pixelRect(0, 0, 0, rowsGrown).height());
    setFixedSize(size);
    // The buttons keep their distance to the right edge.
    const int widthGrown = size.width() - fixedSize().width();

    auto *selectAll = new QCheckBox(QStringLiteral("&Select All"), this);
    selectAll->setGeometry(pixelRect(120, 3660 + rowsGrown, 2400, 255));
    connect(selectAll, &QCheckBox::toggled, this, [this](bool on) {
        m_choice.setSelectAll(on);
        sync();
    });

    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setGeometry(pixelRect(3840, 3600 + rowsGrown, 1215, 375).translated(widthGrown, 0));
    connect(ok, &QPushButton::clicked, this, [this] {
        m_choice.ok();
        accept();
    });
    // Enter on any box is Ok.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setGeometry(pixelRect(5160, 3600 + rowsGrown, 1215, 375).translated(widthGrown, 0));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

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
