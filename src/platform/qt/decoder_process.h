#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QImage>
#include <QSize>
#include <QString>

namespace lumivex::platform {

/// How the picture loader runs its decoder helper (lumivex-decoder), and the
/// limits the helper runs under. Tests shorten the limits and make the
/// helper misbehave.
struct DecoderHelperSettings {
    /// The helper program; empty: the one beside the running program, else
    /// the one this build made.
    QString program;
    /// Processor time a helper may use: a base, more for a larger file and
    /// for more pixels to draw, at most `maximumMs`. It is the helper's own
    /// time, the same on a busy machine as on an idle one.
    int baseMs = 1500;
    int msPerMiB = 2000;
    int msPerMegapixel = 40;
    int maximumMs = 30000;
    /// Wall-clock time a helper may take, in multiples of its processor
    /// time: a backstop for a helper that waits without using any (a read
    /// that never returns), far above what a loaded machine makes of work.
    int wallClockTimes = 10;
    /// Address space a helper may take: a base for the program and its
    /// libraries, and more for a larger file and for more pixels to draw.
    qint64 baseMemory = qint64(512) << 20;
    int memoryPerFileByte = 8;
    int memoryPerPixel = 12;
    /// Tests only: "crash", "hang", "memory" or "sleep" (see decoder_protocol.h).
    QByteArray fault;
    /// Tests only: variables added to the helper's environment.
    QByteArrayList environment;
};

/// What a helper run gave.
struct HelperAnswer {
    enum class Outcome {
        Picture,   // `image` drawn, `ownSize` the picture's own size
        Size,      // `ownSize` measured
        Refused,   // the helper refused the file for `reason`; `ownSize` when known
        Failed,    // the helper crashed, exceeded a limit or answered nonsense
        TimedOut,  // the helper used up its processor time, or was stopped after its wall-clock time
        NotStarted // no helper program could be started
    };
    Outcome outcome = Outcome::Failed;
    QImage image;
    QSize ownSize;
    QByteArray reason; // damaged, too-large, memory, fonts
};

/// Runs the decoder helper on an open picture file, one process per call,
/// from any thread: no event loop is needed. The helper is killed when its
/// time is up; whatever happens to it, the caller carries on.
class DecoderProcess {
public:
    explicit DecoderProcess(DecoderHelperSettings settings);

    /// The own size of the metafile open on `descriptor`.
    HelperAnswer measure(int descriptor, qint64 fileBytes) const;
    /// The metafile drawn to cover `atLeast` (empty: at its own size);
    /// `drawnAtMost` bounds the pixels the drawing can have (empty: unknown).
    HelperAnswer draw(int descriptor, qint64 fileBytes, QSize atLeast, QSize drawnAtMost) const;

    const QString &program() const { return m_program; }

private:
    HelperAnswer run(int descriptor, qint64 fileBytes, const QByteArray &task, QSize atLeast,
                     qint64 pixelsAtMost) const;

    DecoderHelperSettings m_settings;
    QString m_program;
};

} // namespace lumivex::platform
