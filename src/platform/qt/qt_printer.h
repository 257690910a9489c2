#pragma once

#include "platform/printer.h"

#include <QPointer>
#include <QPrinter>
#include <QWidget>

namespace lumivex::platform {

/// A QPrinter kept for the whole session, so that the choices of the set-up
/// dialog (QPrintDialog: a printer, or a PDF file) hold for every print.
class QtPrinter final : public Printer {
public:
    void setOwner(QWidget *owner) { m_owner = owner; }
    /// The printer the prints go to (a test sets it to write a PDF file).
    QPrinter &printer() { return m_printer; }

    bool setUp() override;
    bool printPicture(const QImage &picture, QSizeF sizeTwips, QPageLayout::Orientation orientation,
                      QString &error) override;

private:
    QPrinter m_printer{QPrinter::HighResolution};
    QPointer<QWidget> m_owner;
};

} // namespace lumivex::platform
