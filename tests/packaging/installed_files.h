#pragma once

#include <QStringList>

namespace lumivex::packaging_tests {

// What an installation holds, relative to its prefix, sorted.
inline const QStringList installedFiles{
    "bin/lumivex",
    "lib/lumivex/lumivex-web-engine.so",
    "libexec/lumivex/lumivex-decoder",
    "share/applications/lumivex.desktop",
    "share/doc/lumivex/changelog.gz",
    "share/doc/lumivex/copyright",
    "share/icons/hicolor/128x128/apps/lumivex.png",
    "share/icons/hicolor/16x16/apps/lumivex.png",
    "share/icons/hicolor/22x22/apps/lumivex.png",
    "share/icons/hicolor/24x24/apps/lumivex.png",
    "share/icons/hicolor/256x256/apps/lumivex.png",
    "share/icons/hicolor/32x32/apps/lumivex.png",
    "share/icons/hicolor/48x48/apps/lumivex.png",
    "share/icons/hicolor/64x64/apps/lumivex.png",
    "share/icons/hicolor/scalable/apps/lumivex.svg",
    "share/man/man1/lumivex.1.gz",
    "share/metainfo/org.lumivex.Lumivex.metainfo.xml",
};

} // namespace lumivex::packaging_tests
