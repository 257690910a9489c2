#pragma once

#include <QImage>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

namespace lumivex::platform {

/// The printer the user chose, or a PDF file.
class Printer {
public:
    virtual ~Printer() = default;
    /// The printer set-up dialog: the user chooses and sets up the printer
    /// (or a PDF file) that the next prints use. False when cancelled, which
    /// keeps the earlier choice.
    virtual bool setUp() = 0;
    /// True when there is a printer, or a named file, for a print to go to:
    /// chosen in a set-up, or the system's default printer.
    virtual bool hasDestination() = 0;
    /// Prints one page: `picture` at the top-left corner of the printable
    /// area, `sizeTwips` large (1440 twips to the inch), on a page turned to
    /// `orientation`. False with `error` set to why when it could not print.
    virtual bool printPicture(const QImage &picture, QSizeF sizeTwips, QPageLayout::Orientation orientation,
                              QString &error) = 0;
};

} // namespace lumivex::platform
