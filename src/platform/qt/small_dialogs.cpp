/*
 * Gives a dialog the frame, title, modality, small font and background handling shared by the
 * small dialogs; a null owner only leaves the icon unset.
 */
#include "small_dialogs.h"

#include <QDialog>

namespace lumivex::platform {

void setUpSmallDialog(QDialog &dialog, const QString &title, QWidget *owner)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(title);
    if (owner)
        dialog.setWindowIcon(owner->windowIcon());
    dialog.setModal(true);
    // The font is set on the dialog itself, so that the controls inside it inherit the 8-point
    // size.
    QFont small = dialog.font();
    small.setPointSizeF(8);
    dialog.setFont(small);
    moveAndCloseByBackground(&dialog);
}

} // namespace lumivex::platform
