#pragma once

#include "platform/picture_codec.h"
#include "view/decode_ahead.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <vector>

namespace lumivex::preview {

/// Small pictures of files, decoded at their small size (a JPEG at the
/// smallest of its reduced scales that covers it) and fitted into a box,
/// never enlarged. The picture the viewer will want next is made ahead on a
/// worker thread of its own, so that stepping through a folder finds it
/// ready; the few made last are kept by path and file stamp, so a file that
/// changed is read again.
class PreviewPictures {
public:
    /// Pictures fitted into `box` (pixels).
    PreviewPictures(platform::PictureCodec &codec, QSize box);
    /// Waits for the picture being made ahead.
    ~PreviewPictures();
    PreviewPictures(const PreviewPictures &) = delete;
    PreviewPictures &operator=(const PreviewPictures &) = delete;

    /// The picture of `path`: the one made ahead when the file is unchanged
    /// (waiting for it when it is being made), else made now. Failures are
    /// those of PictureCodec::load(); `fullSize` tells the picture's own size.
    platform::DecodedPicture take(const QString &path);
    /// Makes the picture of `path` on the worker unless it is kept or on its way.
    void prepare(const QString &path);
    /// True when the picture of `path` is kept or on its way (whether the
    /// file has changed since is seen when it is taken); "" is always held.
    bool holds(const QString &path) const;
    /// True when nothing is being made ahead.
    bool isIdle() const;

private:
    struct Made {
        QString path;
        view::FileStamp stamp;
        platform::DecodedPicture picture;
    };
    static Made make(platform::PictureCodec &codec, const QString &path, QSize box);
    /// A picture made ahead, on the user-interface thread.
    void takeIn(const Made &made);
    void takeInFinished();
    void keep(Made made);

    platform::PictureCodec &m_codec;
    const QSize m_box;
    // Receives the word of a finished picture on the user-interface thread,
    // which takes it in then rather than during the next step.
    QObject m_receiver;
    QList<Made> m_kept; // the latest first
    struct Pending {
        QString path;
        QFuture<Made> future;
    };
    std::vector<Pending> m_pending;
    QThreadPool m_pool;
};

} // namespace lumivex::preview
