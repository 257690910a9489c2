/*
 * Prints one picture per call on a QPrinter that is made once and then kept, so the choices made
 * in the print dialog carry over to later prints. setUp() runs that dialog, hasDestination() says
 * whether output has somewhere to go, and printPicture() draws the picture at a size given in
 * twips.
 */
#include "qt_printer.h"

#include <QPainter>
#include <QPrintDialog>

namespace lumivex::platform {

namespace {

constexpr double twipsPerInch = 1440;

} // namespace

QPrinter &QtPrinter::printer()
{
    // The printer is made on first use and kept, so setUp() and printPicture() act on the same
    // printer.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool QtPrinter::setUp()
{
    QPrintDialog dialog(&printer(), m_owner);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinter::hasDestination()
{
    // Without any printer Qt's choice is a PDF file that has no name yet.
    const QPrinter &target = printer();
    return target.outputFormat() == QPrinter::PdfFormat ? !target.outputFileName().isEmpty()
                                                        : !target.printerName().isEmpty();
}

bool QtPrinter::printPicture(const QImage &picture, QSizeF sizeTwips, QPageLayout::Orientation orientation,
                             QString &error)
{
    QPrinter &target = printer();
    target.setPageOrientation(orientation);
    QPainter painter;
    if (!painter.begin(&target)) {
        // The error names the file for PDF output and the printer otherwise.
        error = target.outputFormat() == QPrinter::PdfFormat
                    ? QStringLiteral("The file %1 could not be written.").arg(target.outputFileName())
                    : QStringLiteral("The printer %1 could not be started.").arg(target.printerName());
        return false;
    }
    // The painter's origin is the top-left corner of the printable area.
    const double dotsPerTwip = target.resolution() / twipsPerInch;
    const QRectF area(0, 0, sizeTwips.width() * dotsPerTwip, sizeTwips.height() * dotsPerTwip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, picture);
    if (!painter.end()) {
        error = QStringLiteral("The page could not be finished.");
        return false;
    }
    return true;
}

} // namespace lumivex::platform
