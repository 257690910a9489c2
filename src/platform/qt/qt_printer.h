#pragma once

#include "platform/printer.h"

#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include <memory>

namespace lumivex::platform {

/// A QPrinter kept for the whole session, so that the choices of the set-up
/// dialog (QPrintDialog: a printer, or a PDF file) hold for every print. It
/// is made on first use: making one loads the print system's plug-in and
/// asks the print server for its printers, which start-up need not wait for.
class QtPrinter final : public Printer {
public:
    void setOwner(QWidget *owner) { m_owner = owner; }
    /// The printer the prints go to (a test sets it to write a PDF file).
    QPrinter &printer();

    bool setUp() override;
    bool hasDestination() override;
    bool printPicture(const QImage &picture, QSizeF sizeTwips, QPageLayout::Orientation orientation,
                      QString &error) override;

private:
    std::unique_ptr<QPrinter> m_printer;
    QPointer<QWidget> m_owner;
};

} // namespace lumivex::platform
