/*
 * Builds the association dialog's widgets at fixed form positions and keeps them in step with an
 * AssociationChoice. Each check box change goes to the choice at once. sync() reads the group and
 * Edit states back with signals blocked, both after construction and after Select All, whose
 * change the choice spreads to the groups. A wrapped label that outgrows its place pushes every
 * later widget down and enlarges the fixed size by the same amount.
 */
#include "association_window.h"

#include "association/association_texts.h"
#include "icons/icons.h"
#include "platform/qt/small_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

namespace lumivex::association {

using platform::pixelRect;

namespace {

// These are form coordinates passed to pixelRect. The four rows are 480 apart.
constexpr int groupLeft = 2005, groupWidth = 4200, groupHeight = 495;
constexpr int groupTops[] = {960, 1440, 1920, 2400};
constexpr int iconWidth = 480, iconHeight = 495;

// The caption of a check box whose text takes two lines, beside the box: a
// click on it or its access key work the box as they would on the box's own.
class CheckBoxCaption final : public QLabel {
public:
    CheckBoxCaption(const QString &text, QCheckBox *box, QWidget *parent) : QLabel(text, parent), m_box(box)
    {
        setWordWrap(true);
        setBuddy(box);
    }

protected:
    bool event(QEvent *event) override
    {
        // The label's access key arrives here and is handled in place, so it both focuses the box
        // and clicks it.
        if (event->type() == QEvent::Shortcut) {
            workBox();
            return true;
        }
        return QLabel::event(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Only a left-button release inside the label counts, so a press that is dragged off the
        // label does nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            workBox();
    }

private:
    void workBox()
    {
        // A disabled box is left alone, as a click on the box itself would be.
        if (!m_box->isEnabled())
            return;
        m_box->setFocus(Qt::ShortcutFocusReason);
        m_box->click();
    }

    QCheckBox *m_box;
};

} // namespace

QSize AssociationWindow::fixedSize()
{
    return pixelRect(0, 0, 6390, 4080).size();
}

AssociationWindow::AssociationWindow(AssociationChoice &choice, QWidget *owner)
    : QDialog(owner), m_choice(choice)
{
    platform::setUpSmallDialog(*this, texts::dialogTitle, owner);

    // The places are the form's; a text that needs more lines than its place
    // holds in this font moves what lies below it down, the window growing.
    int down = 0;
    const auto place = [&](QWidget *widget, QRect at) { widget->setGeometry(at.translated(0, down)); };
    const auto placeText = [&](QLabel *label, QRect at) {
        place(label, at);
        // heightForWidth gives the height the wrapped text needs at the width just placed.
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height()) {
            label->resize(label->width(), needed);
            // Example: a place 615 high whose text needs 700 adds 85 to down. That shifts every
            // later widget and the window's height.
            down += needed - at.height();
        }
    };

    auto *explanation = new QLabel(texts::explanation, this);
    explanation->setWordWrap(true);
    explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeText(explanation, pixelRect(188, 120, 6015, 615));

    // Each group's box with its types' icons to its left, side by side.
    const auto groups = pictureGroups();
    for (std::size_t row = 0; row < groups.size(); ++row) {
        const PictureGroupEntry &entry = groups[row];
        const int top = groupTops[row];
        // The icons end 80 units left of the box. With two types, iconLeft starts at 2005 - 80 -
        // 960 = 965 and then moves to 1445.
        int iconLeft = groupLeft - 80 - int(entry.types.size()) * iconWidth;
        for (const AssociatedType &type : entry.types) {
            auto *icon = new QLabel(this);
            place(icon, pixelRect(iconLeft, top, iconWidth, iconHeight));
            const QImage picture =
                icons::renderSvg(icons::fileTypeIconPath(QLatin1String(type.iconName)), icon->width());
            if (!picture.isNull())
                icon->setPixmap(QPixmap::fromImage(picture));
            icon->setAlignment(Qt::AlignCenter);
            iconLeft += iconWidth;
        }
        auto *box = new QCheckBox(QString::fromLatin1(entry.caption), this);
        place(box, pixelRect(groupLeft, top, groupWidth, groupHeight));
        const PictureGroup group = entry.group;
        // group is copied so each lambda keeps its own row's group.
        connect(box, &QCheckBox::toggled, this, [this, group](bool on) { m_choice.setGroupChecked(group, on); });
        // m_groups has four places, matching the four table rows and the four groupTops.
        m_groups[row] = box;
    }

    // A check box's own caption does not wrap: this one's is beside it.
    m_editOption = new QCheckBox(this);
    place(m_editOption, pixelRect(308, 2880, 300, 255));
    auto *editText = new CheckBoxCaption(texts::editOption, m_editOption, this);
    editText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeText(editText, pixelRect(308 + 300, 2880, 5775 - 300, 435));
    // The box and its caption are both enabled from editOptionEnabled, which is read only once,
    // here.
    m_editOption->setEnabled(choice.editOptionEnabled());
    editText->setEnabled(choice.editOptionEnabled());
    connect(m_editOption, &QCheckBox::toggled, this, [this](bool on) { m_choice.setEditOption(on); });

    m_selectAll = new QCheckBox(texts::selectAll, this);
    place(m_selectAll, pixelRect(308, 3660, 2400, 255));
    // Select All changes several groups inside the choice, so all the boxes are read again
    // afterwards.
    connect(m_selectAll, &QCheckBox::toggled, this, [this](bool on) {
        m_choice.setSelectAll(on);
        sync();
    });

    auto *ok = new QPushButton(texts::ok, this);
    place(ok, pixelRect(3960, 3600, 1095, 375));
    connect(ok, &QPushButton::clicked, this, [this] {
        // Any other outcome leaves the dialog open.
        if (m_choice.ok() == DialogOutcome::Close)
            accept();
    });
    auto *cancel = new QPushButton(texts::cancel, this);
    place(cancel, pixelRect(5160, 3600, 1095, 375));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter is no shortcut for either button here.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    // The window grows by the total amount that wrapped texts pushed down.
    setFixedSize(fixedSize() + QSize(0, down));

    sync();
}

void AssociationWindow::sync()
{
    const auto groups = pictureGroups();
    for (std::size_t row = 0; row < groups.size(); ++row) {
        // Signals are blocked so setChecked does not send the value back to the choice through
        // toggled.
        const QSignalBlocker quiet(m_groups[row]);
        m_groups[row]->setChecked(m_choice.groupChecked(groups[row].group));
    }
    const QSignalBlocker quiet(m_editOption);
    m_editOption->setChecked(m_choice.editOption());
}

} // namespace lumivex::association
