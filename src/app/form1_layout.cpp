#include "form1.h"


namespace lumivex::app {

void Form1::resized(double W, double H)
{
    view.W = W;
    view.H = H;
    view.Image1.visible = false;
    if (windowState == WindowState::Normal && !placementApplied) {
        windowTop = (screenHeight - H) / 2;
        windowLeft = (screenWidth - W) / 2;
    }
    placementApplied = true;
    const auto finish = [this] { view.changed(); emit layoutChanged(); };
    if (menus.checked(QStringLiteral("bestfit"))) {
        const bool narrow = menus.checked(QStringLiteral("autohide")) ? W <= 2000 : W <= 50;
        if (narrow || H <= 700)
            return finish();
        menus.setChecked(QStringLiteral("bestfit"), false);
        view.bestFit();
        view.Image1.visible = false;
    }
    if (W <= 2700 || H <= 5000)
        return finish();
    hidebar.height = H;
    zorvan.top = H - (zorvan.height + 750);
    zorvan.left = W - (zorvan.width + 130);
    zorvan.visible = !logoPicture.isNull() && !menus.checked(QStringLiteral("fpprev"));
    zorvan3.top = H - (zorvan3.height + 700);
    zorvan3.left = W - (zorvan3.width + 130);
    zorvan3.visible = menus.checked(QStringLiteral("fpprev"));
    File1Box.height = H - (File1Box.top + 685);
    if (menus.checked(QStringLiteral("todo")))
        view.Image1.setStretch(false);
    view.PlaceImage();
    view.Image1.visible = true;
    finish();
}

void Form1::setOpenBarLeft(double left)
{
    view.openBarLeft = left;
    Drive1Box.left = Dir1Box.left = Command1Box.left = File1Box.left = left;
    emit layoutChanged();
}

void Form1::anythingoes(int code)
{
    Q_UNUSED(code);
}

void Form1::openPopupMenu(bool fromFullScreen)
{
    Q_UNUSED(fromFullScreen);
}

void Form1::tmTick() {}

void Form1::toggleAutohide() {}

void Form1::hidebarMouseMove() {}

void Form1::backgroundMouseDown(Qt::MouseButton, Qt::KeyboardModifiers) {}

void Form1::backgroundMouseMove(Qt::MouseButtons) {}

void Form1::backgroundMouseUp(Qt::MouseButton) {}

void Form1::backgroundClick() {}

void Form1::backgroundDoubleClick() {}

void Form1::autohideOpenBarOnMove() {}

void Form1::registerLayoutCommands() {}

} // namespace lumivex::app
