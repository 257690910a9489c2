/*
 * Handles the picture's position-lock menu items: each side's lock toggles its own mark, clears
 * the opposite side and recentres the picture, and "poslocknone" clears all four. The picture's
 * mouse, drag and key-step handlers live here as well.
 */
#include "form1.h"


namespace lumivex::app {

void Form1::togglePositionLock(const QString &item, const QString &excluded)
{
    // Only turning a lock on clears the opposite side, so top and bottom (or left and right) are
    // not checked together through these commands.
    if (menus.toggle(item))
        menus.setChecked(excluded, false);
    RecentreImage();
}

void Form1::imageMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, double, double) {}

void Form1::imageMouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, double, double) {}

void Form1::imageMouseUp(Qt::MouseButton, Qt::KeyboardModifiers) {}

void Form1::imageClick() {}

void Form1::imageDoubleClick() {}

void Form1::dragOver(double, double) {}

void Form1::dragDrop(double, double) {}

void Form1::MoveImageByStep(int direction)
{
    Q_UNUSED(direction);
}

void Form1::registerMovementCommands()
{
    // Each command names its own item and the opposite one it clears.
    addCommand(QStringLiteral("poslocktop"), [this] { togglePositionLock(QStringLiteral("poslocktop"), QStringLiteral("poslockbottom")); });
    addCommand(QStringLiteral("poslockbottom"), [this] { togglePositionLock(QStringLiteral("poslockbottom"), QStringLiteral("poslocktop")); });
    addCommand(QStringLiteral("poslockleft"), [this] { togglePositionLock(QStringLiteral("poslockleft"), QStringLiteral("poslockright")); });
    addCommand(QStringLiteral("poslockright"), [this] { togglePositionLock(QStringLiteral("poslockright"), QStringLiteral("poslockleft")); });
    addCommand(QStringLiteral("poslocknone"), [this] {
        for (const char *item : {"poslocktop", "poslockbottom", "poslockleft", "poslockright"})
            menus.setChecked(QLatin1String(item), false);
        RecentreImage();
    });
}

} // namespace lumivex::app
