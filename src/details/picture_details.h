#pragma once

#include "picture_facts.h"
#include "platform/shell.h"

#include <QObject>
#include <QString>

namespace lumivex::details {

/// Picture Details (Tools menu): the facts of the picture on show, in a
/// window of their own that follows the picture while it is open, and the
/// GPS position's link, which opens the desktop's map handler.
class PictureDetails : public QObject {
    Q_OBJECT
public:
    explicit PictureDetails(platform::Shell &shell, QObject *parent = nullptr);

    /// Opens the window on the file at `path` (empty: no picture on show),
    /// shown at `shownPixels`.
    void open(const QString &path, QSize shownPixels);
    /// The picture on show changed: read while the window is open.
    void follow(const QString &path, QSize shownPixels);
    /// The window closed.
    void close();
    bool isOpen() const { return m_open; }

    /// The facts shown, and the file they are about.
    const PictureFacts &facts() const { return m_facts; }
    const QString &path() const { return m_path; }

    /// The GPS position's link: its geo: URI handed to the desktop; false
    /// when there is no position or nothing could open it.
    bool openMap();

signals:
    /// The facts changed, or the window opened or closed.
    void changed();

private:
    void read(const QString &path, QSize shownPixels);

    platform::Shell &m_shell;
    bool m_open = false;
    QString m_path;
    PictureFacts m_facts;
};

} // namespace lumivex::details
