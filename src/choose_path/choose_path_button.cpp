/*
 * The owned timer, started with stepMs at construction, calls step(), which moves the mark and
 * notifies; caption() places & before the marked dot.
 */
#include "choose_path_button.h"

namespace lumivex::choose_path {

ChoosePathButton::ChoosePathButton(std::unique_ptr<platform::Timer> timer) : m_timer(std::move(timer))
{
    m_timer->onTimeout = [this] { step(); };
    m_timer->start(stepMs);
}

QString ChoosePathButton::caption() const
{
    QString dots = QStringLiteral("...");
    // Mark 2 gives "..&.".
    return dots.insert(m_marked, u'&');
}

void ChoosePathButton::step()
{
    m_marked = (m_marked + 1) % 3;
    if (onCaptionChanged)
        onCaptionChanged();
}

} // namespace lumivex::choose_path
