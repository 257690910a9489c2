/*
 * Builds the fixed help text and the version line, and shows them in two small dialogs: a help
 * window with the text in a read-only monospaced editor, and an about window with the version, a
 * credit line and a clickable link.
 */
#include "help_windows.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace lumivex::app {

// Plain text laid out in aligned columns, so it needs a monospaced font to read right.
QString helpText()
{
    return QStringLiteral(
        "Zorvan Lumivex - keys and mouse\n"
        "\n"
        "In the file list (the keyboard stays there):\n"
        "  Down, Right          next picture\n"
        "  Up, Left             previous picture\n"
        "  Enter                put the picture back in its place (See Picture)\n"
        "  Esc                  close full screen, or show/hide the open bar\n"
        "  ] and '              move a large picture down and up\n"
        "  = and ;              move a large picture right and left\n"
        "  Space                show the title in full screen\n"
        "  Pause                pause or resume the slideshow\n"
        "  Menu key             the popup menu\n"
        "\n"
        "Zoom:\n"
        "  F1 to F9             25%, 50%, 75%, 100%, 150%, 200%, 300%, 400%, 500%\n"
        "  Ctrl+B               Best Fit\n"
        "  F11, F12             Zoom In, Zoom Out\n"
        "  Ctrl+Z               Zoom Lock: keep the zoom for the next pictures\n"
        "\n"
        "Go to:\n"
        "  Ctrl+F1, F2, F3      first, middle, last picture of the folder\n"
        "  Ctrl+N               jump to a picture by its number\n"
        "\n"
        "Views and options:\n"
        "  Ctrl+X               full screen\n"
        "  Ctrl+S, Ctrl+T       start and stop the slideshow\n"
        "  Shift+F1, Shift+F2   all files, picture files\n"
        "  Shift+F4 to Shift+F7 black, blue, gray, white background\n"
        "\n"
        "Mouse on the picture:\n"
        "  Left click           next picture\n"
        "  Shift+click, middle  previous picture\n"
        "  Ctrl+left, Ctrl+right  zoom in, zoom out\n"
        "  Ctrl+middle          Best Fit\n"
        "  Right button         the popup menu\n"
        "  Drag                 move a picture larger than the window\n"
        "\n"
        "Mouse on the background:\n"
        "  Double-click         full screen\n"
        "  Drag                 move the window\n"
        "  Left edge            bring back a hidden open bar\n");
}

QString versionLine()
{
    // QStringLiteral needs a string literal, so LUMIVEX_VERSION must expand to a quoted string at
    // build time.
    return QStringLiteral("Zorvan Lumivex version %1").arg(QStringLiteral(LUMIVEX_VERSION));
}

// Each widget made here has the dialog as parent, which owns and deletes it.
HelpWindow::HelpWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Help"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QPlainTextEdit(helpText(), this);
    text->setReadOnly(true);
    // The style hint picks another monospaced font when the named family is missing, which keeps
    // the columns aligned.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    text->setFont(mono);
    // Big enough to show the longest lines of the text without wrapping in most fonts.
    text->setMinimumSize(560, 480);
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button emits rejected(), not accepted(), so that is the signal to connect.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
}

AboutWindow::AboutWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(versionLine(), this));
    layout->addWidget(new QLabel(QStringLiteral("by Zorvan Productions"), this));
    // The address is HTML-escaped once and used both as the href and as the shown text.
    auto *link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(websiteAddress.toHtmlEscaped()), this);
    // Lets a click on the link open it in the system's default handler.
    link->setOpenExternalLinks(true);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    layout->addWidget(link);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The Ok button emits accepted(), which closes the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::close);
    layout->addWidget(buttons);
}

} // namespace lumivex::app
