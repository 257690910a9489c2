#pragma once

#include "platform/clipboard.h"
#include "platform/printer.h"
#include "platform/window_capture.h"

#include <QImage>
#include <QList>
#include <QString>

namespace lumivex::fakes {

/// A clipboard of the test's own: holds a picture or a text.
class FakeClipboard final : public platform::Clipboard {
public:
    QImage picture;
    QString held; // the text it holds
    int clears = 0;
    /// When set, image() refuses the picture with this reason, as the
    /// system's clipboard refuses one beyond the pixel limit.
    QString refusal;

    platform::DecodedPicture image() const override
    {
        if (!refusal.isEmpty())
            return {{}, refusal};
        return {picture, {}};
    }
    QString text() const override { return held; }
    void setImage(const QImage &image) override
    {
        picture = image;
        held.clear();
    }
    void setText(const QString &value) override
    {
        held = value;
        picture = QImage();
    }
    void clear() override
    {
        ++clears;
        picture = QImage();
        held.clear();
    }
};

/// Answers every capture with `answer` and counts them.
class FakeWindowCapture final : public platform::WindowCapture {
public:
    platform::WindowPicture answer;
    int captures = 0;
    platform::WindowPicture captureActiveWindow() override
    {
        ++captures;
        return answer;
    }
};

/// Records the set-up dialogs and the pages printed; hands the pages on to
/// `printTo` when a test needs them really printed (to a PDF file).
class FakePrinter final : public platform::Printer {
public:
    struct Page {
        QImage picture;
        QSizeF sizeTwips;
        QPageLayout::Orientation orientation;
    };
    QList<Page> pages;
    int setUps = 0;
    bool setUpAccepted = true;
    // A printer to print to: the system's default, or one an accepted
    // set-up chose.
    bool destination = true;
    platform::Printer *printTo = nullptr;

    bool setUp() override
    {
        ++setUps;
        destination = destination || setUpAccepted;
        return setUpAccepted;
    }
    bool hasDestination() override { return destination; }
    bool printPicture(const QImage &picture, QSizeF sizeTwips, QPageLayout::Orientation orientation,
                      QString &error) override
    {
        pages.append({picture, sizeTwips, orientation});
        return printTo ? printTo->printPicture(picture, sizeTwips, orientation, error) : true;
    }
};

} // namespace lumivex::fakes
