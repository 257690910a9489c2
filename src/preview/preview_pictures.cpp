#include "preview_pictures.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace lumivex::preview {

using platform::DecodedPicture;

namespace {

// A handful: the one on show, those made ahead and the one just behind.
constexpr qsizetype keptPictures = 6;
// Work asked ahead while earlier work is still under way waits its turn;
// more than this is not worth queuing (the step decodes its own).
constexpr size_t pendingLimit = 3;

} // namespace

PreviewPictures::PreviewPictures(platform::PictureCodec &codec, QSize box) : m_codec(codec), m_box(box)
{
    m_pool.setMaxThreadCount(1);
}

PreviewPictures::~PreviewPictures()
{
    m_pool.waitForDone();
}

PreviewPictures::Made PreviewPictures::make(platform::PictureCodec &codec, const QString &path, QSize box)
{
    Made made{path, view::FileStamp::of(path), view::decodeFitted(codec, path, box)};
    // A picture without a readable header comes whole: fitted here.
    QImage &image = made.picture.image;
    if (made.picture.ok() && (image.width() > box.width() || image.height() > box.height())) {
        const QSize own = made.picture.ownSize();
        image = view::pictureForDrawing(image, own.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        made.picture.fullSize = own;
    }
    return made;
}

void PreviewPictures::keep(Made made)
{
    m_kept.removeIf([&](const Made &old) { return old.path == made.path; });
    m_kept.prepend(std::move(made));
    while (m_kept.size() > keptPictures)
        m_kept.removeLast();
}

void PreviewPictures::takeIn(const Made &made)
{
    const auto pending = std::find_if(m_pending.begin(), m_pending.end(),
                                      [&](const Pending &p) { return p.path == made.path; });
    if (pending == m_pending.end())
        return; // taken by a step already
    m_pending.erase(pending);
    keep(made);
}

void PreviewPictures::takeInFinished()
{
    std::erase_if(m_pending, [this](Pending &pending) {
        if (!pending.future.isFinished())
            return false;
        keep(pending.future.result());
        return true;
    });
}

DecodedPicture PreviewPictures::take(const QString &path)
{
    takeInFinished();
    const view::FileStamp stamp = view::FileStamp::of(path);
    for (qsizetype i = 0; i < m_kept.size(); ++i) {
        if (m_kept[i].path == path && m_kept[i].stamp == stamp) {
            m_kept.move(i, 0);
            return m_kept.front().picture;
        }
    }
    const auto pending = std::find_if(m_pending.begin(), m_pending.end(),
                                      [&](const Pending &p) { return p.path == path; });
    if (pending != m_pending.end()) {
        // Sooner done than started again: a job not started yet runs here.
        Made made = pending->future.result();
        m_pending.erase(pending);
        if (made.stamp == stamp) {
            keep(made);
            return made.picture;
        }
    }
    Made made = make(m_codec, path, m_box);
    keep(made);
    return made.picture;
}

void PreviewPictures::prepare(const QString &path)
{
    takeInFinished();
    if (path.isEmpty() || m_pending.size() >= pendingLimit)
        return;
    if (std::any_of(m_pending.begin(), m_pending.end(), [&](const Pending &p) { return p.path == path; }))
        return;
    const view::FileStamp stamp = view::FileStamp::of(path);
    if (std::any_of(m_kept.begin(), m_kept.end(), [&](const Made &m) { return m.path == path && m.stamp == stamp; }))
        return;
    const QThread *userInterface = QThread::currentThread();
    platform::PictureCodec &codec = m_codec;
    const QSize box = m_box;
    QObject *receiver = &m_receiver;
    m_pending.push_back({path, QtConcurrent::run(&m_pool, [this, userInterface, receiver, &codec, path, box] {
                             // Taken over by the user-interface thread when it
                             // is wanted before it starts: that one keeps its pace.
                             if (QThread::currentThread() == userInterface)
                                 return make(codec, path, box);
                             Made made;
                             view::runGivingWay([&] { made = make(codec, path, box); });
                             QMetaObject::invokeMethod(
                                 receiver, [this, made] { takeIn(made); }, Qt::QueuedConnection);
                             return made;
                         })});
}

bool PreviewPictures::holds(const QString &path) const
{
    return path.isEmpty() || std::any_of(m_kept.begin(), m_kept.end(), [&](const Made &m) { return m.path == path; })
           || std::any_of(m_pending.begin(), m_pending.end(), [&](const Pending &p) { return p.path == path; });
}

bool PreviewPictures::isIdle() const
{
    return std::all_of(m_pending.begin(), m_pending.end(), [](const Pending &p) { return p.future.isFinished(); });
}

} // namespace lumivex::preview
