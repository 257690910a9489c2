#include "form1.h"

#include "command_line.h"

namespace lumivex::app {

bool Form1::openFolder(const QString &folder)
{
    const QString path = browse::normalFolder(expandHome(folder));
    bool readable = false;
    browse::listSubfolders(path, &readable);
    if (!readable)
        return false;
    Dir1 = path;
    File1.setFolder(Dir1);
    Drive1 = browse::driveOf(Dir1);
    emit listsChanged();
    return true;
}

void Form1::setFileType(const QString &item)
{
    for (const FileTypeFilter &filter : fileTypeFilters) {
        if (item != QLatin1String(filter.item))
            continue;
        for (const FileTypeFilter &other : fileTypeFilters)
            menus.setChecked(QLatin1String(other.item), &other == &filter);
        menus.setChecked(QStringLiteral("userfiles"), false);
        File1.setPattern(QLatin1String(filter.pattern));
        fileTypeKey = QLatin1String(filter.key);
        emit listsChanged();
    }
}

void Form1::refresh() {}

void Form1::registerOpenBarCommands()
{
    for (const FileTypeFilter &filter : fileTypeFilters) {
        const QString item = QLatin1String(filter.item);
        addCommand(item, [this, item] { setFileType(item); });
    }
}

} // namespace lumivex::app
