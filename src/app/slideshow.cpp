#include "main_window_logic.h"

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

bool MainWindowLogic::slideshowRunning() const
{
    return menus.enabled(pauseItem) && !menus.checked(pauseItem);
}

QString MainWindowLogic::slideshowCaption(int s) const
{
    // An entry that does not exist still gets its caption, with the folder alone.
    const QString path = browse::FolderPrefix(fileList.folder()) + fileList.entries().value(s);
    return QStringLiteral("Zorvan Lumivex \u00b7 SlideShow [") + path + QStringLiteral("] ") +
           QString::number(s + 1) + QStringLiteral(" of ") + QString::number(fileList.count());
}

void MainWindowLogic::showSlide(int s)
{
    // A slide that is not in the list (an empty folder, a list that shrank)
    // leaves the previous picture in place.
    if (s >= 0 && s < fileList.count())
        selectFile(s);
    setTitle(slideshowCaption(s));
    if (menus.checked(MenuItem::ZoomLock))
        view.runZoom(view.zoom);
    else
        menus.setChecked(MenuItem::Zoom100, true);
    view.image.visible = true;
    view.changed();
}

void MainWindowLogic::slideshowStart()
{
    int s = 0;
    if (menus.checked(randomItem))
        s = m_services.random.bounded(fileList.count());
    else if (!menus.enabled(pauseItem) && fileList.listIndex() >= 0)
        s = fileList.listIndex();

    slidePosition = s;
    menus.setEnabled(pauseItem, true);
    menus.setEnabled(stopItem, true);
    menus.setChecked(pauseItem, false);
    slideTimer->start(slideIntervalMs);
    view.imageMoved = false;
    view.image.visible = false;
    view.image.setStretch(false);
    showSlide(s);
}

void MainWindowLogic::slideshowTick()
{
    if (menus.checked(randomItem))
        slidePosition = m_services.random.bounded(fileList.count());
    else
        ++slidePosition;

    if (slidePosition >= fileList.count()) {
        if (!menus.checked(loopItem)) {
            // The natural end: the last file with its normal caption; Stop
            // stays available.
            view.imageMoved = false;
            view.image.setStretch(false);
            menus.setEnabled(pauseItem, false);
            if (fileList.count() > 0)
                selectFile(fileList.count() - 1);
            slideTimer->stop();
            slidePosition = 0;
            view.image.visible = true;
            view.changed();
            return;
        }
        slideshowStart();
    }

    view.image.visible = false;
    view.image.setStretch(false);
    showSlide(slidePosition);
}

void MainWindowLogic::slideshowPause()
{
    if (!menus.enabled(pauseItem))
        return;
    if (menus.checked(pauseItem)) {
        menus.setChecked(pauseItem, false);
        slideTimer->start(slideIntervalMs);
        setTitle(slideshowCaption(fileList.listIndex()));
        return;
    }
    menus.setChecked(pauseItem, true);
    // The current slide is shown again, under its normal caption.
    if (slidePosition >= 0 && slidePosition < fileList.count())
        selectFile(slidePosition);
    slideTimer->stop();
    setTitle(title + QStringLiteral(" \u00b7 Pause"));
}

void MainWindowLogic::slideshowStop()
{
    slideTimer->stop();
    menus.setEnabled(pauseItem, false);
    menus.setEnabled(stopItem, false);
    menus.setChecked(pauseItem, false);
    // Showing the slide through the file list brings the normal caption back;
    // when the slide is gone, the selected entry is shown again instead.
    if (slidePosition >= 0 && slidePosition < fileList.count())
        selectFile(slidePosition);
    else
        openSelectedFile();
    slidePosition = 0;
}

void MainWindowLogic::toggleSlideLoop()
{
    loopWasChecked = menus.toggle(loopItem);
    if (!loopWasChecked)
        menus.setChecked(randomItem, false);
}

void MainWindowLogic::toggleSlideRandom()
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

void MainWindowLogic::slideshowInterval()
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
            slideTimer->setInterval(slideIntervalMs);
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

void MainWindowLogic::registerSlideshowCommands()
{
    slideTimer->onTimeout = [this] { slideshowTick(); };
    addCommand(MenuItem::SlideshowStart, [this] { slideshowStart(); });
    addCommand(pauseItem, [this] { slideshowPause(); });
    addCommand(stopItem, [this] { slideshowStop(); });
    addCommand(MenuItem::SlideshowInterval, [this] { slideshowInterval(); });
    addCommand(loopItem, [this] { toggleSlideLoop(); });
    addCommand(randomItem, [this] { toggleSlideRandom(); });
}

} // namespace lumivex::app
