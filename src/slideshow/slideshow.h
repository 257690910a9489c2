#pragma once

#include "browse/file_list_host.h"
#include "platform/timer.h"

#include <QString>
#include <memory>

namespace lumivex::slideshow {

/// What the slideshow needs from the rest of the program.
class SlideshowHost : public browse::FileListHost {
public:
    /// Shows the selected entry again.
    virtual void openSelectedFile() = 0;
    virtual QString title() const = 0;
    virtual void setTitle(const QString &title) = 0;
    /// The entry the show is at: showing a file moves it there, Next and
    /// Previous move it one on.
    virtual int &slidePosition() = 0;
    virtual platform::RandomSource &random() = 0;
    virtual bool suspendFullScreen() = 0;
    virtual void resumeFullScreen() = 0;
    virtual std::unique_ptr<platform::Timer> makeTimer() = 0;
};

/// The slideshow: shows the file list's entries one after the other at an
/// interval, in order or at random, once or in a loop. Its state shows in
/// the SlideShow menu: "&Pause" is enabled while a show is on and checked
/// while it is paused, "S&top" enabled until it is stopped.
class Slideshow {
public:
    explicit Slideshow(SlideshowHost &host);

    /// The interval between slides, milliseconds (options.ini keeps it).
    int intervalMs = 1000;
    /// Loop's check mark as the user left it, given back when Random is turned off.
    bool loopWasChecked = false;

    /// A show is on and not paused.
    bool running() const;
    /// Start: (re)starts the show at the selected entry, the first one or a
    /// random one.
    void start();
    /// Pauses a running show or resumes a paused one; does nothing while no
    /// show is on ("&Pause" disabled).
    void pauseOrResume();
    void stop();
    /// The slide timer's tick: the next slide, or the end of the show.
    void tick();
    platform::Timer &slideTimer() { return *m_timer; }
    /// Interval...: asks for the interval in seconds.
    void askInterval();
    void toggleLoop();
    void toggleRandom();
    /// "Zorvan Lumivex · SlideShow [path] s+1 of count".
    QString caption(int s) const;

private:
    /// Shows file-list entry s as a slide, with the slideshow caption.
    void showSlide(int s);

    SlideshowHost &m_host;
    menus::MenuState &m_menus;
    view::ImageView &m_view;
    std::unique_ptr<platform::Timer> m_timer;
};

} // namespace lumivex::slideshow
