#pragma once

// Removing a folder whose tree holds names that are not UTF-8, which
// QTemporaryDir, going by text, cannot name.
#include <QByteArray>

#include <cstdio>
#include <ftw.h>

namespace lumivex::testing {

/// Removes `folder` and everything in it, by the bytes of their names.
inline void removeTreeByBytes(const QByteArray &folder)
{
    ::nftw(
        folder.constData(), [](const char *path, const struct stat *, int, struct FTW *) { return std::remove(path); },
        16, FTW_DEPTH | FTW_PHYS);
}

} // namespace lumivex::testing
