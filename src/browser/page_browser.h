#pragma once

#include <QString>

namespace lumivex::browser {

/// The program's own web browser, the Mini Web Browser, as the features that
/// make pages reach it. The window is made on first use and stays open until
/// the user closes it; later calls reuse it. Neither call waits for the page:
/// the window follows the loading in its caption.
class PageBrowser {
public:
    virtual ~PageBrowser() = default;

    /// Shows the window with the caption "Zorvan Lumivex Mini Web Browser ·
    /// Generating HTML...", for a page about to be written.
    virtual void showGenerating() = 0;

    /// The page announced by showGenerating() could not be written: the
    /// window shows again what it showed before, or closes when it was
    /// opened for that page.
    virtual void generatingFailed() = 0;

    /// Shows the window, puts `address` (an absolute file path or a URL) in
    /// its address box and loads it.
    virtual void openPage(const QString &address) = 0;
};

} // namespace lumivex::browser
