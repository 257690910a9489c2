#pragma once

#include "website.h"

#include <QDialog>
#include <QString>

namespace lumivex::app {

/// The fixed text of the help window: the viewer's keys and mouse commands.
QString helpText();

/// The version line of the About window.
QString versionLine();

/// `Form3`: the help window, a fixed text.
class Form3 : public QDialog {
    Q_OBJECT
public:
    explicit Form3(QWidget *parent = nullptr);
};

/// `Form4`: the About window, the version line and the web site as a link.
class Form4 : public QDialog {
    Q_OBJECT
public:
    explicit Form4(QWidget *parent = nullptr);
};

} // namespace lumivex::app
