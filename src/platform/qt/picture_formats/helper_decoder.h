#pragma once

#include "platform/qt/decoder_process.h"
#include "platform/qt/picture_formats/picture_file.h"

#include <deque>
#include <mutex>
#include <optional>

namespace lumivex::platform::formats {

/// The formats the decoder helper reads go through this: it runs the helper
/// and keeps what the helper learnt of a file (its own size, or that it
/// cannot be read) for the next call on the same version of that file: the
/// header size and the picture are asked for one after the other, and a file
/// that stops the helper costs its time once.
class HelperDecoder {
public:
    /// What the failures say, in the words of the formats it reads.
    struct Wording {
        QString damaged;    // the helper found the file damaged
        QString slow;       // it ran out of time
        QString stopped;    // it crashed, exceeded a limit or answered nonsense
        QString notStarted; // %1: the helper program
        QString fonts;      // text without a font to draw it
    };
    struct Known {
        QSize own;
        QString failure;
    };

    HelperDecoder(DecoderHelperSettings settings, Wording wording);

    /// What an earlier answer told of this version of the file.
    std::optional<Known> recall(const PictureFile &file);
    /// The picture drawn to cover `atLeast`, with at most `drawnAtMost`
    /// pixels (empty: unknown); or why not.
    DecodedPicture draw(const PictureFile &file, QSize atLeast, QSize drawnAtMost);
    /// The picture's own size as the helper measures it; invalid when it
    /// cannot.
    QSize measure(const PictureFile &file);

    const Wording &wording() const { return m_wording; }

private:
    struct Identity {
        qint64 device, inode, size, modifiedNs, changedNs;
        bool operator==(const Identity &) const = default;
    };
    struct Remembered {
        Identity file;
        Known known;
    };
    static constexpr size_t knownLimit = 64;

    static Identity identityOf(const PictureFile &file);
    void remember(const HelperAnswer &answer, const Identity &file, const QString &failure);
    QString failureOf(const HelperAnswer &answer) const;

    DecoderProcess m_process;
    Wording m_wording;
    std::mutex m_mutex;
    std::deque<Remembered> m_known; // the latest last
};

} // namespace lumivex::platform::formats
