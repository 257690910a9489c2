#pragma once

#include "picture_details.h"

#include <QWidget>

class QFormLayout;
class QLabel;

namespace lumivex::details {

/// The Picture Details window: a label and a value per line, the GPS
/// position as a link that opens the map.
class PictureDetailsWindow : public QWidget {
    Q_OBJECT
public:
    explicit PictureDetailsWindow(PictureDetails &details, QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void sync();

    PictureDetails &m_details;
    QFormLayout *m_lines = nullptr;
};

} // namespace lumivex::details
