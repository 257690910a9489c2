#include "qt_printer.h"

#include <QPainter>
#include <QPrintDialog>

namespace lumivex::platform {

namespace {

constexpr double twipsPerInch = 1440;

} // namespace

bool QtPrinter::setUp()
{
    QPrintDialog dialog(&m_printer, m_owner);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinter::printPicture(const QImage &picture, QSizeF sizeTwips, QPageLayout::Orientation orientation,
                             QString &error)
{
    m_printer.setPageOrientation(orientation);
    QPainter painter;
    if (!painter.begin(&m_printer)) {
        error = m_printer.outputFormat() == QPrinter::PdfFormat
                    ? QStringLiteral("The file %1 could not be written.").arg(m_printer.outputFileName())
                    : QStringLiteral("The printer %1 could not be started.").arg(m_printer.printerName());
        return false;
    }
    // The painter's origin is the top-left corner of the printable area.
    const double dotsPerTwip = m_printer.resolution() / twipsPerInch;
    const QRectF target(0, 0, sizeTwips.width() * dotsPerTwip, sizeTwips.height() * dotsPerTwip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    if (!painter.end()) {
        error = QStringLiteral("The page could not be finished.");
        return false;
    }
    return true;
}

} // namespace lumivex::platform
