#pragma once

#include "bookmarks/bookmarks.h"

namespace lumivex::fakes {

/// The clipboard's text, held here.
class FakeBookmarkClipboard final : public bookmarks::BookmarkClipboard {
public:
    QString held;
    QString text() const override { return held; }
    void setText(const QString &text) override { held = text; }
};

} // namespace lumivex::fakes
