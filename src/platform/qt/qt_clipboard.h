/*
 * Declares a Clipboard backed by the application's QClipboard, whose image() gives a
 * DecodedPicture that can carry a refusal text instead of pixels.
 */
#pragma once

#include "platform/clipboard.h"

namespace lumivex::platform {

/// The application's QClipboard.
class QtClipboard final : public Clipboard {
public:
    DecodedPicture image() const override;
    void setImage(const QImage &picture) override;
    QString text() const override;
    void setText(const QString &text) override;
    void clear() override;
};

} // namespace lumivex::platform
