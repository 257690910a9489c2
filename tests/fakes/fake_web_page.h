#pragma once

#include "browser/web_page.h"

#include <QList>
#include <QStringList>

namespace lumivex::fakes {

/// A web view that records what it was asked to do; a test reports the
/// loading by hand through the browser's own slots and sets `pageTitle`.
class FakeWebPage final : public browser::WebPage {
public:
    QList<QUrl> loaded;
    QStringList history; // "back", "forward"
    QString pageTitle;
    bool loading = false;

    void load(const QUrl &address) override { loaded.append(address); }
    void showHtml(const QByteArray &, const QUrl &address) override { loaded.append(address); }
    void back() override { history << QStringLiteral("back"); }
    void forward() override { history << QStringLiteral("forward"); }
    bool busy() const override { return loading; }
    QString title() const override { return pageTitle; }
    QUrl address() const override { return loaded.isEmpty() ? QUrl() : loaded.last(); }
    QWidget *widget() override { return nullptr; }
};

} // namespace lumivex::fakes
