/*
 * Holds what the progress window draws; each setter emits changed only when a value really moves,
 * and openChanged fires only when the window appears or goes.
 */
#include "progress.h"

namespace lumivex::progress {

Progress::Progress(QObject *parent) : QObject(parent) {}

void Progress::open(int maximum)
{
    m_maximum = std::max(0, maximum);
    m_value = 0;
    m_line.clear();
    const bool wasOpen = m_open;
    m_open = true;
    // Reopening an open window resets it but emits only changed, since it stays on show.
    if (!wasOpen)
        emit openChanged();
    emit changed();
}

void Progress::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_value = 0;
    m_line.clear();
    emit openChanged();
}

void Progress::setValue(int value)
{
    // Repeating the current value emits nothing.
    if (value < 0 || value > m_maximum || value == m_value)
        return;
    m_value = value;
    emit changed();
}

void Progress::setLine(const QString &text)
{
    if (text == m_line)
        return;
    m_line = text;
    emit changed();
}

} // namespace lumivex::progress
