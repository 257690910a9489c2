/*
 * Expands a leading "~" in the start folder to the home folder, opens the owner's folder dialog
 * there, and returns the cleaned choice or an empty string.
 */
#include "folder_picker.h"

#include "platform/program_folder.h"

#include <QDir>

namespace lumivex::browse {

QString PickFolder(platform::Dialogs &owner, const QString &prompt, const QString &startFolder)
{
    QString start = startFolder;
    // "~/pics" becomes the home folder followed by "/pics", because mid(1) keeps the slash.
    if (start.isEmpty() || start == QLatin1String("~"))
        start = platform::homeFolder();
    else if (start.startsWith(QLatin1String("~/")))
        start = platform::homeFolder() + start.mid(1);
    const QString chosen = owner.pickFolder(prompt, start);
    if (chosen.isEmpty())
        return {};
    // cleanPath drops a trailing "/" but keeps the root's own.
    return QDir::cleanPath(chosen);
}

} // namespace lumivex::browse
