// Writes the desktop files an installation carries under share/: the
// viewer's desktop entry and its icon in the hicolor theme. Run at build
// time; the entry starts the viewer found on the PATH.
#include "association/desktop_entry.h"
#include "association/picture_types.h"
#include "association/theme_icons.h"
#include "icons/icons.h"
#include "platform/file_write.h"

#include <cstdio>

int main(int argc, char **argv)
{
    using namespace lumivex;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SHARE-FOLDER\n", argv[0]);
        return 2;
    }
    const QString share = QString::fromLocal8Bit(argv[1]);

    const QString entry = share + QStringLiteral("/applications/") + association::viewerEntryName;
    const QByteArray entryText = association::viewerDesktopEntry(
        association::execLineForFile(QStringLiteral("lumivex")), association::viewerMimeTypes(), QString());
    QString failed = platform::replaceFileContents(entry, entryText) ? QString() : entry;
    if (failed.isEmpty())
        failed = association::installThemeIcon(share, QStringLiteral("apps"), QStringLiteral("lumivex"),
                                               icons::applicationIconPath());
    if (!failed.isEmpty()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(failed));
        return 1;
    }
    return 0;
}
