#include "slideshow.h"

#include <cmath>

namespace lumivex::slideshow {

using menus::MenuItem;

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

Slideshow::Slideshow(SlideshowHost &host)
    : m_host(host), m_menus(host.menus()), m_view(host.view()), m_timer(host.makeTimer())
{
    m_timer->setInterval(intervalMs);
    m_timer->onTimeout = [this] { tick(); };
    // No show is on.
    m_menus.setEnabled(pauseItem, false);
    m_menus.setEnabled(stopItem, false);
}

bool Slideshow::running() const
{
    return m_menus.enabled(pauseItem) && !m_menus.checked(pauseItem);
}

QString Slideshow::caption(int s) const
{
    // An entry that does not exist still gets its caption, with the folder alone.
    const QString path = browse::FolderPrefix(m_host.fileList().folder()) + m_host.fileList().entries().value(s);
    return QStringLiteral("Zorvan Lumivex \u00b7 SlideShow [") + path + QStringLiteral("] ") +
           QString::number(s + 1) + QStringLiteral(" of ") + QString::number(m_host.fileList().count());
}

void Slideshow::showSlide(int s)
{
    // A slide that is not in the list (an empty folder, a list that shrank)
    // leaves the previous picture in place.
    if (s >= 0 && s < m_host.fileList().count())
        m_host.selectFile(s);
    m_host.setTitle(caption(s));
    if (m_menus.checked(MenuItem::ZoomLock))
        m_view.runZoom(m_view.zoom);
    else
        m_menus.setChecked(MenuItem::Zoom100, true);
    m_view.image.visible = true;
    m_view.changed();
}

void Slideshow::start()
{
    int s = 0;
    if (m_menus.checked(randomItem))
        s = m_host.random().bounded(m_host.fileList().count());
    else if (!m_menus.enabled(pauseItem) && m_host.fileList().listIndex() >= 0)
        s = m_host.fileList().listIndex();

    m_host.slidePosition() = s;
    m_menus.setEnabled(pauseItem, true);
    m_menus.setEnabled(stopItem, true);
    m_menus.setChecked(pauseItem, false);
    m_timer->start(intervalMs);
    m_view.imageMoved = false;
    m_view.image.visible = false;
    m_view.image.setStretch(false);
    showSlide(s);
}

void Slideshow::tick()
{
    if (m_menus.checked(randomItem))
        m_host.slidePosition() = m_host.random().bounded(m_host.fileList().count());
    else
        ++m_host.slidePosition();

    if (m_host.slidePosition() >= m_host.fileList().count()) {
        if (!m_menus.checked(loopItem)) {
            // The natural end: the last file with its normal caption; Stop
            // stays available.
            m_view.imageMoved = false;
            m_view.image.setStretch(false);
            m_menus.setEnabled(pauseItem, false);
            if (m_host.fileList().count() > 0)
                m_host.selectFile(m_host.fileList().count() - 1);
            m_timer->stop();
            m_host.slidePosition() = 0;
            m_view.image.visible = true;
            m_view.changed();
            return;
        }
        start();
    }

    m_view.image.visible = false;
    m_view.image.setStretch(false);
    showSlide(m_host.slidePosition());
}

void Slideshow::pauseOrResume()
{
    if (!m_menus.enabled(pauseItem))
        return;
    if (m_menus.checked(pauseItem)) {
        m_menus.setChecked(pauseItem, false);
        m_timer->start(intervalMs);
        m_host.setTitle(caption(m_host.fileList().listIndex()));
        return;
    }
    m_menus.setChecked(pauseItem, true);
    // The current slide is shown again, under its normal caption.
    if (m_host.slidePosition() >= 0 && m_host.slidePosition() < m_host.fileList().count())
        m_host.selectFile(m_host.slidePosition());
    m_timer->stop();
    m_host.setTitle(m_host.title() + QStringLiteral(" \u00b7 Pause"));
}

void Slideshow::stop()
{
    m_timer->stop();
    m_menus.setEnabled(pauseItem, false);
    m_menus.setEnabled(stopItem, false);
    m_menus.setChecked(pauseItem, false);
    // Showing the slide through the file list brings the normal caption back;
    // when the slide is gone, the selected entry is shown again instead.
    if (m_host.slidePosition() >= 0 && m_host.slidePosition() < m_host.fileList().count())
        m_host.selectFile(m_host.slidePosition());
    else
        m_host.openSelectedFile();
    m_host.slidePosition() = 0;
}

void Slideshow::toggleLoop()
{
    loopWasChecked = m_menus.toggle(loopItem);
    if (!loopWasChecked)
        m_menus.setChecked(randomItem, false);
}

void Slideshow::toggleRandom()
{
    // Random always runs with Loop on; Loop goes back to the user's choice
    // when Random is turned off.
    if (m_menus.toggle(randomItem)) {
        loopWasChecked = m_menus.checked(loopItem);
        m_menus.setChecked(loopItem, true);
    } else {
        m_menus.setChecked(loopItem, loopWasChecked);
    }
}

void Slideshow::askInterval()
{
    // The full-screen window is hidden while the question is up. An invalid
    // answer asks again with the window still hidden, so the flag taken before
    // the first question decides whether it comes back.
    m_host.suspendFullScreen();

    const auto restore = [this] {
        m_host.resumeFullScreen();
        if (m_menus.enabled(pauseItem) && m_menus.checked(pauseItem))
            pauseOrResume();
    };

    for (;;) {
        if (running())
            pauseOrResume();

        const QString separator = QLatin1Char('"') + decimalSeparator(m_host.numberLocale()) + QLatin1Char('"');
        QString firstLine, valueLine, defaultAnswer;
        if (intervalMs == 1000) {
            firstLine = QStringLiteral("Enter the new Interval in seconds (0 to 60), use ") + separator +
                        QStringLiteral(" for decimal values.");
            defaultAnswer = QStringLiteral("1");
            valueLine = QStringLiteral("Interval is now of 1 second");
        } else {
            firstLine = QStringLiteral("Enter the new Interval in seconds (0 to to 60), use ") + separator +
                        QStringLiteral(" for decimal values.");
            defaultAnswer = secondsText(m_host.numberLocale(), intervalMs);
            valueLine = QStringLiteral("Interval is now of ") + defaultAnswer + QStringLiteral(" seconds");
        }
        const QString prompt =
            QStringList{firstLine, QString(), valueLine, QString(), intervalNote}.join(QStringLiteral("\r\n"));

        const QString answer = m_host.dialogs().inputBox(prompt, intervalTitle, defaultAnswer);
        if (answer.isEmpty()) {
            restore();
            return;
        }
        bool isNumber = false;
        const double seconds = m_host.numberLocale().toDouble(answer, &isNumber);
        if (isNumber && std::isnan(seconds))
            isNumber = false;
        if (isNumber && seconds >= 1 && seconds < 61) {
            // Halves go to the even neighbour (the default rounding mode).
            intervalMs = int(std::nearbyint(seconds * 1000));
            m_timer->setInterval(intervalMs);
            restore();
            return;
        }
        if (!isNumber || seconds < 0 || seconds > 60)
            continue;
        // From 0 up to 1 second: nothing changes and a paused show stays
        // paused; only the hidden full-screen window comes back.
        m_host.resumeFullScreen();
        return;
    }
}

} // namespace lumivex::slideshow
