/*
 * Holds the facts the Picture Details window shows and the file they describe. open rereads them,
 * and so does follow, but only while the window is open. Every reread, and every close of an open
 * window, emits changed so the window can redraw.
 */
#include "picture_details.h"

namespace lumivex::details {

PictureDetails::PictureDetails(platform::Shell &shell, QObject *parent) : QObject(parent), m_shell(shell) {}

void PictureDetails::open(const QString &path, QSize shownPixels)
{
    m_open = true;
    read(path, shownPixels);
}

void PictureDetails::follow(const QString &path, QSize shownPixels)
{
    // The same file too: it may have been written again (turned, saved over).
    if (m_open)
        read(path, shownPixels);
}

void PictureDetails::close()
{
    if (!m_open)
        return;
    m_open = false;
    emit changed();
}

void PictureDetails::read(const QString &path, QSize shownPixels)
{
    m_path = path;
    // An empty path gives default facts, so the byte size stays -1 and no file is touched.
    m_facts = path.isEmpty() ? PictureFacts() : readPictureFacts(path, shownPixels);
    emit changed();
}

bool PictureDetails::openMap()
{
    if (!m_facts.gps)
        return false;
    return m_shell.openUrl(geoUri(*m_facts.gps).toString());
}

} // namespace lumivex::details
