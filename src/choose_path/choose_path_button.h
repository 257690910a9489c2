#pragma once

#include "platform/timer.h"

#include <QString>

#include <functional>
#include <memory>

namespace lumivex::choose_path {

/// The caption of the "..." button that chooses a path (Save as, JPG Maker,
/// the chosen-images gallery): its accelerator mark walks through the dots,
/// one place every 200 ms: "&...", ".&..", "..&.", then "&..." again. The
/// button keeps Alt+. as its key whichever dot is marked.
class ChoosePathButton {
public:
    /// The caption at rest and its tool tip.
    static constexpr const char *restingCaption = "&...";
    static constexpr const char *toolTip = "Choose Path";
    static constexpr int stepMs = 200;

    /// Takes a timer of the window the button is on and starts it.
    explicit ChoosePathButton(std::unique_ptr<platform::Timer> timer);

    QString caption() const;
    /// Which dot is marked: 0, 1 or 2.
    int markedDot() const { return m_marked; }

    /// Called with every step, after the caption moved.
    std::function<void()> onCaptionChanged;

    /// The timer, for a test to tick.
    platform::Timer &timer() { return *m_timer; }

private:
    void step();

    std::unique_ptr<platform::Timer> m_timer;
    int m_marked = 0;
};

} // namespace lumivex::choose_path
