#pragma once

#include "appearance.h"

class QWidget;

namespace lumivex::appearance {

/// Gives a list, a text field or a combo box the list colours: its Base and
/// Text colours (a combo box also its Button and ButtonText), each the
/// application palette's where the colour is the default.
void colourList(QWidget *widget, const ListColours &colours);

/// "&Set this colors to all windows": while it is checked, every list, text
/// field and combo box of `window` takes the main lists' colours. A window
/// that copies them (the jump dialogs, the Open dialog, Save as, JPG Maker,
/// the chosen-images gallery, the Actions window, the Mini Web Browser's
/// address box) calls this once its widgets exist, when it opens; the main
/// window does it for the windows it makes (MainWindow::showWindow).
void shareListColours(QWidget *window, const Appearance &appearance);

} // namespace lumivex::appearance
