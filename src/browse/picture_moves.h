#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace lumivex::browse {

/// The main window's image area as the move rules see it, in twips: the outer
/// size W x H, the view top T and whether the open bar is shown.
struct ImageArea {
    double W = 0, H = 0, T = 0;
    bool openBarShown = true;
};

/// Wider than W - 130, or than W - 2170 while the open bar is shown: only
/// such a picture moves sideways.
bool tooWide(const ImageArea &area, double width);
/// Taller than H - 685 + T: only such a picture moves up and down.
bool tooTall(const ImageArea &area, double height);

/// One key step sideways (x) and up and down (y), in twips.
struct MoveStep {
    double x = 0, y = 0;
};

/// True for a key-move setting that is a fraction ("/4" or "\4").
bool isFractionStep(const QString &setting);

/// The key step of the setting `keyMoveStep`: a fraction "/D" (or "\D") is
/// the picture's width / D sideways and its height / D up and down; any other
/// text is a number of twips for both. A text that does not convert, or a
/// divisor of 0, gives 0. Both are multiplied by `zoomFactor`.
MoveStep keyMoveStep(const QString &setting, double width, double height, double zoomFactor);

// The file list's move keys. Each gives the new top or left after the move
// and its clamps.

/// "]" (delta = +step) and "'" (delta = -step): top + delta, kept between
/// H - height - 685 and T.
double keyMoveTop(const ImageArea &area, double top, double height, double delta);
/// "=": left + step, kept between W - width - 2170 and 2055 while the open
/// bar is shown, between W - width - 115 and 15 while it is hidden.
double keyMoveRight(const ImageArea &area, double left, double width, double step);
/// ";": left - step, kept between W - width - 115 and 15 in either state.
double keyMoveLeft(const ImageArea &area, double left, double width, double step);

// moveImageByStep (the actions' moves).

/// Up (delta = -sy) or down (+sy): top + delta, then H - height - 685 + T as
/// the lowest value and T as the highest.
double stepMoveTop(const ImageArea &area, double top, double height, double delta);
/// Left (delta = -sx) or right (+sx): left + delta, then W - width - 115 as
/// the lowest value and 15 as the highest, whatever the open bar's state.
double stepMoveLeft(const ImageArea &area, double left, double width, double delta);

// Dragging the picture with the mouse: x, y the pointer in window
// coordinates, grab the point inside the picture where it was taken.

/// x - grabX, no further right than the image area's left edge (2055 with
/// the open bar shown, 15 without) and no further left than W - width - 115.
double dragLeft(const ImageArea &area, double x, double grabX, double width);
/// y - grabY, between H - height - 685 and T.
double dragTop(const ImageArea &area, double y, double grabY, double height);

/// The full-screen copy's top or left after a move: kept in [screen - size, 0],
/// so that its far edge never lies inside the screen.
double clampToScreen(double position, double size, double screen);

// "Set value for key image moving...".

/// The prompt for the current setting (three paragraphs, CR LF CR LF between).
QString keyMovePrompt(const QString &setting);
/// The default answer: the fraction as stored, or the number of twips in pixels.
QString keyMoveDefaultAnswer(const QString &setting);
/// The setting an answer stores: a fraction as typed, a number of pixels as
/// the text of that number x 15 (twips); nothing for anything else (ask again).
/// The caller handles the empty answer (Cancel).
std::optional<QString> keyMoveSettingFromAnswer(const QString &answer, const QLocale &locale);

} // namespace lumivex::browse
