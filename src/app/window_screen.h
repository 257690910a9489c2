#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

namespace lumivex::app {

/// The screen the main window is on, kept in screen.ini beside position.ini
/// so that the next start opens on it: the screen's name as the window
/// system gives it ("HDMI-1") and its top-left corner on the desktop, in
/// twips. position.ini keeps its own lines; an installation without
/// screen.ini starts where position.ini says.
struct RememberedScreen {
    QString name;
    double left = 0, top = 0;

    static constexpr int itemCount = 3;
    /// From the file's items; an empty name when the file names no screen.
    static RememberedScreen fromItems(const QStringList &items);
    /// The name, then left and top as numeric items.
    QStringList toItems() const;
    bool operator==(const RememberedScreen &) const = default;
};

inline const QString screenFileName = QStringLiteral("screen.ini");

/// thumbnails.ini: one item, "0" when the thumbnails the browser makes are
/// not written to the desktop's shared cache, "1" (or no file) when they are.
inline const QString thumbnailsFileName = QStringLiteral("thumbnails.ini");

/// A screen of the desktop as the window's placement sees it, in logical
/// pixels of the desktop.
struct ScreenArea {
    QString name;
    QRect geometry;
    QRect available; // without the desktop's panels
};

/// Where the main window's frame goes at start (logical pixels). `frame` is
/// the place position.ini gives, or the built-in one when `placed` is false
/// (the window starts maximized or minimized). On the remembered screen when
/// it is still there: at the same offset from its corner, or at its corner
/// when the window starts maximized or minimized. A window whose middle
/// would show on no screen is brought inside the free area of the screen it
/// belongs to (the remembered one, else the one nearest, `screens` first
/// being the primary).
QPoint startPosition(const QRect &frame, bool placed, const RememberedScreen &remembered,
                     const QList<ScreenArea> &screens);

} // namespace lumivex::app
