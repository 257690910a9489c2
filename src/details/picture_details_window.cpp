/*
 * A top-level window that rebuilds its form of label and value rows from PictureDetails on each
 * changed signal. When the user closes it, by the close button or Escape, it tells PictureDetails.
 */
#include "picture_details_window.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>

namespace lumivex::details {

PictureDetailsWindow::PictureDetailsWindow(PictureDetails &details, QWidget *parent)
    : QWidget(parent, Qt::Window), m_details(details)
{
    setWindowTitle(QStringLiteral("Picture Details"));
    setObjectName(QStringLiteral("pictureDetails"));
    m_lines = new QFormLayout(this);
    m_lines->setLabelAlignment(Qt::AlignRight);
    connect(&details, &PictureDetails::changed, this, &PictureDetailsWindow::sync);
    sync();
}

void PictureDetailsWindow::sync()
{
    // All rows are removed before rebuilding. removeRow deletes each row's widgets, so old labels
    // do not pile up.
    while (m_lines->rowCount() > 0)
        m_lines->removeRow(0);
    if (m_details.path().isEmpty()) {
        m_lines->addRow(new QLabel(QStringLiteral("No picture on show.")));
        return;
    }
    for (const auto &[label, value] : detailLines(m_details.facts())) {
        auto *shown = new QLabel(value);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        shown->setObjectName(label);
        // This text must equal the label detailLines gives the GPS line. That line exists only
        // when facts().gps is set, which is what makes the dereference below hold.
        if (label == QStringLiteral("GPS position")) {
            // A link the desktop's map handler opens, through the platform.
            shown->setText(QStringLiteral("<a href=\"map\">%1</a>").arg(value.toHtmlEscaped()));
            shown->setTextFormat(Qt::RichText);
            shown->setTextInteractionFlags(Qt::TextBrowserInteraction);
            shown->setOpenExternalLinks(false);
            shown->setToolTip(geoUri(*m_details.facts().gps).toString());
            connect(shown, &QLabel::linkActivated, this, [this] { m_details.openMap(); });
        } else {
            shown->setTextFormat(Qt::PlainText);
        }
        m_lines->addRow(label + QLatin1Char(':'), shown);
    }
}

void PictureDetailsWindow::closeEvent(QCloseEvent *event)
{
    m_details.close();
    event->accept();
}

void PictureDetailsWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace lumivex::details
