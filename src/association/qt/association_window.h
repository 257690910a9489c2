#pragma once

#include "association/association_choice.h"

#include <QDialog>

#include <array>

class QCheckBox;

namespace lumivex::association {

/// The file association dialog's window: the explanation, the four groups
/// with their types' icons, the Edit option, "&Select All", "&Ok" and
/// "&Cancel", over an AssociationChoice. Esc, Cancel or a double-click on
/// the background close it without writing; dragging the background moves it.
class AssociationWindow : public QDialog {
    Q_OBJECT
public:
    AssociationWindow(AssociationChoice &choice, QWidget *owner);

    /// The window's size in pixels where its texts fit their places; it
    /// grows where they need more lines.
    static QSize fixedSize();

private:
    void sync();

    AssociationChoice &m_choice;
    std::array<QCheckBox *, 4> m_groups{};
    QCheckBox *m_editOption = nullptr;
    QCheckBox *m_selectAll = nullptr;
};

} // namespace lumivex::association
