#pragma once

#include "shortcut_bar/button_choice.h"

#include <QDialog>

#include <array>

class QCheckBox;

namespace lumivex::shortcut_bar {

/// The window that chooses the shortcut bar's buttons: a check box per
/// button in three columns, each beside the button's icon, "&Select All",
/// "&Ok" (also Enter) and "&Cancel", over a ButtonChoice. Esc, Cancel or a
/// double-click on the background close it without changes; dragging the
/// background moves it.
class ButtonChoiceWindow : public QDialog {
    Q_OBJECT
public:
    ButtonChoiceWindow(ButtonChoice &choice, QWidget *owner);

    /// The form's size in pixels; the window grows as wide as the captions
    /// need and a row taller for each box its longest column holds beyond
    /// twelve.
    static QSize fixedSize();

    QCheckBox *buttonBox(int index) const { return m_boxes.at(std::size_t(index)); }

private:
    void sync();

    ButtonChoice &m_choice;
    std::array<QCheckBox *, shortcutButtonCount> m_boxes{};
};

} // namespace lumivex::shortcut_bar
