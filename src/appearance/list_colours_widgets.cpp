/*
 * Sets list colours on widgets through their palette's Text and Base roles (Button roles too for
 * combo boxes) and spreads them over a window's lists and text fields while sharing is on; editors
 * inside combo and spin boxes are skipped.
 */
#include "list_colours_widgets.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace lumivex::appearance {

void colourList(QWidget *widget, const ListColours &colours)
{
    if (!widget)
        return;
    // Each colour left unset takes the application palette's colour for this widget, so a default
    // undoes an earlier custom colour rather than keeping it.
    const QPalette standard = QApplication::palette(widget);
    QPalette palette = widget->palette();
    const QColor text = colours.text.value_or(standard.color(QPalette::Text));
    const QColor back = colours.back.value_or(standard.color(QPalette::Base));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, back);
    // A closed combo box draws its face with the Button roles, so they follow too.
    if (qobject_cast<QComboBox *>(widget)) {
        palette.setColor(QPalette::ButtonText, colours.text.value_or(standard.color(QPalette::ButtonText)));
        palette.setColor(QPalette::Button, colours.back.value_or(standard.color(QPalette::Button)));
    }
    widget->setPalette(palette);
}

namespace {

// The line edit of a combo box or a spin box takes its colours from it.
bool partOfAField(const QWidget *widget)
{
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const QComboBox *>(up) || qobject_cast<const QAbstractSpinBox *>(up))
            return true;
    return false;
}

} // namespace

void shareListColours(QWidget *window, const Appearance &appearance)
{
    const std::optional<ListColours> colours = appearance.coloursForOtherWindows();
    if (!window || !colours)
        return;
    // findChildren searches recursively, so nested widgets are reached too.
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (partOfAField(child))
            continue;
        if (qobject_cast<QAbstractItemView *>(child) || qobject_cast<QLineEdit *>(child) ||
            qobject_cast<QAbstractSpinBox *>(child) || qobject_cast<QComboBox *>(child) ||
            qobject_cast<QTextEdit *>(child) || qobject_cast<QPlainTextEdit *>(child))
            colourList(child, *colours);
    }
}

} // namespace lumivex::appearance
