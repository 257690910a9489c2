#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace lumivex::app {

/// The small text files of the program folder: one item per line, CR LF line
/// ends when written, LF or CR LF accepted when read, UTF-8.

/// Reads `count` items: each line trimmed of blanks at both ends; a line the
/// file does not have (shorter file, missing file) is an empty item; lines
/// after the last expected one are ignored.
QStringList readItems(const QString &path, int count);

/// Writes every item followed by CR LF. The file is replaced only when the new
/// one is complete (temporary file renamed over it); the program folder is
/// created when missing. Returns false, leaving any previous file as it was,
/// when the write fails.
bool writeItems(const QString &path, const QStringList &items);

/// A numeric item: a blank before a non-negative number, a blank after it
/// (1000 -> " 1000 ", -5 -> "-5 ").
QString numericItem(qint64 value);
/// A Boolean item: "1" or "0".
QString booleanItem(bool value);
/// The value of a numeric item, or nothing when it does not convert.
std::optional<qint64> numericValue(const QString &item);
/// The value of a numeric item when it lies from `lowest` to `highest`;
/// nothing when it is out of that range or does not convert, so that a
/// damaged file gives the field its default rather than a value the
/// program cannot use.
std::optional<qint64> numericValueWithin(const QString &item, qint64 lowest, qint64 highest);

/// The ranges the numeric settings are read within.
namespace settingRange {
/// A window side or place on the screen, twips: the window system's 32767
/// pixels.
inline constexpr qint64 windowSide = 32767 * 15;
/// The slideshow's interval, milliseconds: what a timer of the settings'
/// first home could hold.
inline constexpr qint64 longestSlideInterval = 65535;
/// The largest side of a gallery's pictures, twips.
inline constexpr qint64 largestGallerySide = 65535 * 15;
} // namespace settingRange

/// Combined code of two check marks: "0" neither, "1" first only, "2" second
/// only, "3" both (fields 1 and 19 of options.ini).
QString pairCode(bool first, bool second);
struct CheckPair {
    bool first = false;
    bool second = false;
};
CheckPair pairFromCode(const QString &code);

/// Position-lock code of field 25 ("0" to "8").
struct PositionLocks {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
};
QString positionLockCode(const PositionLocks &locks);
/// Which lock commands the code runs (in the order Top, Bottom, Left, Right).
PositionLocks positionLocksFromCode(const QString &code);

/// position.ini: window state, then width, height, left, top in twips.
struct Placement {
    int state = 0; // 0 normal, 1 minimized, 2 maximized
    double width = 0, height = 0, left = 0, top = 0;
};
/// The five items as position.ini holds them (width..top written only when
/// the state is 0: a maximized or minimized window writes a single line).
QStringList placementItems(const Placement &placement);

/// options.ini: the 30 items of the settings record, in line order.
struct SettingsRecord {
    QString autohideAndShareColours;
    QString slideInterval;
    QString fileTypeKey;
    QString background;
    QString openAllFiles;
    QString openNoPreview;
    QString captureDelay;
    QString visibleFrame;
    QString startZoom;
    QString favoriteDirectory;
    QString editingProgram;
    QString fullScreenOnOpen;
    QString fullScreenTitle;
    QString logoImage;
    QString oneClickFolder;
    QString cornerPreview;
    QString bestFitOnStart;
    QString lastDirectoryMode;
    QString slideMode;
    QString listTextColour;
    QString listBackColour;
    QString keyMoveStep;
    QString galleryImageSize;
    QString alwaysShowMouse;
    QString positionLock;
    QString normalOpenDialog;
    QString middleButtonAction;
    QString autoGifViewer;
    QString loopInFolder;
    QString hideShortcutBar;

    static constexpr int itemCount = 30;
    static SettingsRecord fromItems(const QStringList &items);
    QStringList toItems() const;
};

inline const QString optionsFileName = QStringLiteral("options.ini");
inline const QString positionFileName = QStringLiteral("position.ini");

} // namespace lumivex::app
