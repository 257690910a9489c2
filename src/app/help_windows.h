#pragma once

#include "website.h"

#include <QDialog>
#include <QString>

namespace lumivex::app {

/// The fixed text of the help window: the viewer's keys and mouse commands.
QString helpText();

/// The version line of the About window.
QString versionLine();

/// The help window: a fixed text.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);
};

/// The About window: the version line and the web site as a link.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);
};

} // namespace lumivex::app
