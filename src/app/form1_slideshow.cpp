#include "form1.h"

#include <cmath>

namespace lumivex::app {

namespace {

constexpr MenuItem pauseItem = MenuItem::SlideshowPause;
constexpr MenuItem stopItem = MenuItem::SlideshowStop;
constexpr MenuItem loopItem = MenuItem::SlideshowLoop;
constexpr MenuItem randomItem = MenuItem::SlideshowRandom;

const QString intervalTitle = QStringLiteral("Set Interval...");
const QString intervalNote =
    QStringLiteral("(Note: The simbol used in decimal values was defined by you on your Windows' Regional Settings.)");

/// The decimal separator of a number format: the first character of its
/// text form of 1.5 that is not a digit.
QString decimalSeparator(const QLocale &locale)
{
    for (const QChar c : locale.toString(1.5))
        if (!c.isDigit())
            return QString(c);
    return QString();
}

/// Seconds as the user writes them: shortest exact form, no group separators.
QString secondsText(QLocale locale, int milliseconds)
{
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(milliseconds / 1000.0, 'f', QLocale::FloatingPointShortest);
}

} // namespace

bool Form1::slideshowRunning() const
{
    return menus.enabled(pauseItem) && !menus.checked(pauseItem);
}

QString Form1::slideshowCaption(int s) const
{
    // An entry that does not exist still gets its caption, with the folder alone.
    const QString path = browse::FolderPrefix(File1.folder()) + File1.entries().value(s);
    return QStringLiteral("Zorvan Lumivex \u00b7 SlideShow [") + path + QStringLiteral("] ") +
           QString::number(s + 1) + QStringLiteral(" of ") + QString::number(File1.count());
}

void Form1::showSlide(int s)
{
    // A slide that is not in the list (an empty folder, a list that shrank)
    // leaves the previous picture in place.
    if (s >= 0 && s < File1.count())
        selectFile(s);
    setTitle(slideshowCaption(s));
    if (menus.checked(MenuItem::ZoomLock))
        view.runZoom(view.zoom);
    else
        menus.setChecked(MenuItem::Zoom100, true);
    view.Image1.visible = true;
    view.changed();
}

void Form1::slideshowStart()
{
    int s = 0;
    if (menus.checked(randomItem))
        s = m_services.random.bounded(File1.count());
    else if (!menus.enabled(pauseItem) && File1.listIndex() >= 0)
        s = File1.listIndex();

    slidePosition = s;
    menus.setEnabled(pauseItem, true);
    menus.setEnabled(stopItem, true);
    menus.setChecked(pauseItem, false);
    tim->start(slideIntervalMs);
    view.imageMoved = false;
    view.Image1.visible = false;
    view.Image1.setStretch(false);
    showSlide(s);
}

void Form1::slideshowTick()
{
    if (menus.checked(randomItem))
        slidePosition = m_services.random.bounded(File1.count());
    else
        ++slidePosition;

    if (slidePosition >= File1.count()) {
        if (!menus.checked(loopItem)) {
            // The natural end: the last file with its normal caption; Stop
            // stays available.
            view.imageMoved = false;
            view.Image1.setStretch(false);
            menus.setEnabled(pauseItem, false);
            if (File1.count() > 0)
                selectFile(File1.count() - 1);
            tim->stop();
            slidePosition = 0;
            view.Image1.visible = true;
            view.changed();
            return;
        }
        slideshowStart();
    }

    view.Image1.visible = false;
    view.Image1.setStretch(false);
    showSlide(slidePosition);
}

void Form1::slideshowPause()
{
    if (!menus.enabled(pauseItem))
        return;
    if (menus.checked(pauseItem)) {
        menus.setChecked(pauseItem, false);
        tim->start(slideIntervalMs);
        setTitle(slideshowCaption(File1.listIndex()));
        return;
    }
    menus.setChecked(pauseItem, true);
    // The current slide is shown again, under its normal caption.
    if (slidePosition >= 0 && slidePosition < File1.count())
        selectFile(slidePosition);
    tim->stop();
    setTitle(title + QStringLiteral(" \u00b7 Pause"));
}

void Form1::slideshowStop()
{
    tim->stop();
    menus.setEnabled(pauseItem, false);
    menus.setEnabled(stopItem, false);
    menus.setChecked(pauseItem, false);
    // Showing the slide through the file list brings the normal caption back;
    // when the slide is gone, the selected entry is shown again instead.
    if (slidePosition >= 0 && slidePosition < File1.count())
        selectFile(slidePosition);
    else
        OpenSelectedFile();
    slidePosition = 0;
}

void Form1::toggleSlideLoop()
{
    loopWasChecked = menus.toggle(loopItem);
    if (!loopWasChecked)
        menus.setChecked(randomItem, false);
}

void Form1::toggleSlideRandom()
{
    // Random always runs with Loop on; Loop goes back to the user's choice
    // when Random is turned off.
    if (menus.toggle(randomItem)) {
        loopWasChecked = menus.checked(loopItem);
        menus.setChecked(loopItem, true);
    } else {
        menus.setChecked(loopItem, loopWasChecked);
    }
}

void Form1::slideshowInterval()
{
    // The full-screen window is hidden while the question is up. An invalid
    // answer asks again with the window still hidden, so the flag taken before
    // the first question decides whether it comes back.
    suspendFullScreen();

    const auto restore = [this] {
        resumeFullScreen();
        if (menus.enabled(pauseItem) && menus.checked(pauseItem))
            slideshowPause();
    };

    for (;;) {
        if (slideshowRunning())
            slideshowPause();

        const QString separator = QLatin1Char('"') + decimalSeparator(numberLocale) + QLatin1Char('"');
        QString firstLine, valueLine, defaultAnswer;
        if (slideIntervalMs == 1000) {
            firstLine = QStringLiteral("Enter the new Interval in seconds (0 to 60), use ") + separator +
                        QStringLiteral(" for decimal values.");
            defaultAnswer = QStringLiteral("1");
            valueLine = QStringLiteral("Interval is now of 1 second");
        } else {
            firstLine = QStringLiteral("Enter the new Interval in seconds (0 to to 60), use ") + separator +
                        QStringLiteral(" for decimal values.");
            defaultAnswer = secondsText(numberLocale, slideIntervalMs);
            valueLine = QStringLiteral("Interval is now of ") + defaultAnswer + QStringLiteral(" seconds");
        }
        const QString prompt =
            QStringList{firstLine, QString(), valueLine, QString(), intervalNote}.join(QStringLiteral("\r\n"));

        const QString answer = m_services.dialogs.inputBox(prompt, intervalTitle, defaultAnswer);
        if (answer.isEmpty()) {
            restore();
            return;
        }
        bool isNumber = false;
        const double seconds = numberLocale.toDouble(answer, &isNumber);
        if (isNumber && std::isnan(seconds))
            isNumber = false;
        if (isNumber && seconds >= 1 && seconds < 61) {
            // Halves go to the even neighbour (the default rounding mode).
            slideIntervalMs = int(std::nearbyint(seconds * 1000));
            tim->setInterval(slideIntervalMs);
            restore();
            return;
        }
        if (!isNumber || seconds < 0 || seconds > 60)
            continue;
        // From 0 up to 1 second: nothing changes and a paused show stays
        // paused; only the hidden full-screen window comes back.
        resumeFullScreen();
        return;
    }
}

void Form1::registerSlideshowCommands()
{
    tim->onTimeout = [this] { slideshowTick(); };
    addCommand(MenuItem::SlideshowStart, [this] { slideshowStart(); });
    addCommand(pauseItem, [this] { slideshowPause(); });
    addCommand(stopItem, [this] { slideshowStop(); });
    addCommand(MenuItem::SlideshowInterval, [this] { slideshowInterval(); });
    addCommand(loopItem, [this] { toggleSlideLoop(); });
    addCommand(randomItem, [this] { toggleSlideRandom(); });
}

} // namespace lumivex::app
