#include "form1.h"


namespace lumivex::app {

namespace {

const QString bareTitle = QStringLiteral("Zorvan Lumivex");

} // namespace

void Form1::selectFile(int index)
{
    File1.setListIndex(index);
    emit listsChanged();
    OpenSelectedFile();
}

void Form1::OpenSelectedFile()
{
    view::ImageControl &image = view.Image1;
    File1ToolTip = File1.selectedName();
    slidePosition = File1.listIndex();
    image.visible = false;
    if (view.fullScreenOpen) {
        view.fullScreenImage.visible = false;
        view.fullScreenImage.setStretch(false);
    }
    view.imageMoved = false;
    image.setStretch(false);
    if (File1.selectedName().isEmpty()) {
        view.changed();
        return;
    }
    view.uncheckZoomItems();
    const bool locked = menus.checked(QStringLiteral("zlock"));
    if (!locked)
        menus.setChecked(QStringLiteral("todo"), true);

    const int index = File1.listIndex();
    const platform::DecodedPicture picture = m_services.codec.load(File1.fullPath(index));
    if (!picture.ok()) {
        setTitle(bareTitle + QStringLiteral(" \u00b7 Not a valid Image  \u00b7 [") + File1.fullPath(index) +
                 QStringLiteral("] ") + QString::number(index + 1) + QStringLiteral(" of ") +
                 QString::number(File1.count()));
        image.clear();
        if (view.fullScreenOpen) {
            view.fullScreenImage.visible = false;
            view.fullScreenImage.clear();
            view.PlaceFullScreenImage();
        }
        view.PlaceImage();
        return;
    }
    image.setPicture(picture.image);
    setTitle(normalTitle(index));
    if (view.fullScreenOpen)
        view.fullScreenImage.setPicture(picture.image);
    if (!locked)
        menus.setChecked(QStringLiteral("todo"), true);
    else
        view.runZoom(view.zoomName);
    if (view.fullScreenOpen)
        view.PlaceFullScreenImage();
    image.visible = false;
    view.PlaceImage();
    image.visible = true;
    view.changed();
}

void Form1::RecentreImage()
{
    view.imageMoved = false;
    view.Image1.visible = false;
    if (view.fullScreenOpen)
        view.PlaceFullScreenImage();
    view.PlaceImage();
    view.Image1.visible = true;
    view.changed();
}

QString Form1::currentFilePath() const
{
    const int index = File1.listIndex();
    return index < 0 ? QString() : File1.fullPath(index);
}

void Form1::PlaceLogo()
{
    zorvan.top = view.H - (zorvan.height + 750);
    zorvan.left = view.W - (zorvan.width + 130);
    zorvan.visible = !logoPicture.isNull() && !menus.checked(QStringLiteral("fpprev"));
    emit layoutChanged();
}

void Form1::SetBackgroundColour(quint32 colour)
{
    backgroundColourText = QString::number(colour);
    backgroundImagePath.clear();
    backgroundTile = QImage();
    emit backgroundChanged();
}

} // namespace lumivex::app
