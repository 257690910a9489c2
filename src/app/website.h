#pragma once

#include <QString>

namespace lumivex::app {

/// The address of the web-site item and of the About window's link.
inline const QString websiteAddress = QStringLiteral("https://lumivex.org/");

} // namespace lumivex::app
