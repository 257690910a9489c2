/*
 * Writes a per-user desktop association for the chosen picture types: it merges the types asked
 * for with those recorded by earlier runs and by a system-wide entry, installs the type and
 * program icons, then rewrites the MIME package, the edit entry, the viewer entry and
 * mimeapps.list in that order, stopping at the first failure, and finally refreshes the desktop
 * caches. The helpers read back earlier files, build the package XML and reorder mimeapps.list's
 * program lists.
 */
#include "association_writer.h"

#include "desktop_entry.h"
#include "icons/icons.h"
#include "key_file.h"
#include "platform/file_write.h"
#include "theme_icons.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>

namespace lumivex::association {

namespace {

const QString defaultsGroup = QStringLiteral("Default Applications");
const QString addedGroup = QStringLiteral("Added Associations");
const QString removedGroup = QStringLiteral("Removed Associations");
const QString packageFile = QStringLiteral("/mime/packages/lumivex.xml");

// The types an earlier run put in the MIME package.
QStringList packageTypes(const QByteArray &package)
{
    // An empty or broken package gives only the types read before the reader stops, since atEnd is
    // true on an error too.
    QStringList types;
    QXmlStreamReader reader(package);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"mime-type")
            types.append(reader.attributes().value(QStringLiteral("type")).toString());
    }
    return types;
}

// The table's types among `mimeTypes`, in the table's order.
std::vector<const AssociatedType *> tableTypesOf(const QStringList &mimeTypes)
{
    // The outer loop over the table keeps the table's order whatever the order of mimeTypes; a
    // MIME type shared by several table rows appears once per row.
    std::vector<const AssociatedType *> types;
    for (const PictureGroupEntry &group : pictureGroups())
        for (const AssociatedType &type : group.types)
            if (mimeTypes.contains(QLatin1String(type.mimeType)))
                types.push_back(&type);
    return types;
}

// Each type with the first icon the table gives it and all its patterns.
QByteArray mimePackage(const QStringList &mimeTypes)
{
    QStringList lines{
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        QStringLiteral("<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">"),
    };
    const auto types = tableTypesOf(mimeTypes);
    for (auto first = types.begin(); first != types.end(); ++first) {
        const QLatin1String mimeType((*first)->mimeType);
        // A MIME type already written for an earlier row is skipped, so each type gets one
        // element; its icon is the first row's and its globs come from every row of that type.
        if (std::any_of(types.begin(), first, [&](const AssociatedType *t) { return mimeType == t->mimeType; }))
            continue;
        lines.append(QStringLiteral("  <mime-type type=\"%1\">").arg(mimeType));
        lines.append(QStringLiteral("    <icon name=\"%1\"/>").arg(QLatin1String((*first)->iconName)));
        for (auto same = first; same != types.end(); ++same)
            if (mimeType == (*same)->mimeType)
                for (const char *pattern : (*same)->patterns)
                    lines.append(QStringLiteral("    <glob pattern=\"%1\"/>").arg(QLatin1String(pattern)));
        lines.append(QStringLiteral("  </mime-type>"));
    }
    lines.append(QStringLiteral("</mime-info>"));
    return (lines.join(u'\n') + u'\n').toUtf8();
}

// `front` first in the list of `type` in `group`, the other programs after.
void putFirst(KeyFileText &file, const QString &group, const QString &type, const QStringList &front)
{
    // Example: items a, lumivex.desktop, b with front {lumivex.desktop} become lumivex.desktop, a,
    // b; a front item already present is moved, never doubled.
    QStringList items = listItems(file.value(group, type).value_or(QString()));
    items.removeIf([&](const QString &item) { return front.contains(item); });
    file.setValue(group, type, listValue(front + items));
}

void removeItems(KeyFileText &file, const QString &group, const QString &type, const QStringList &gone)
{
    // Leaves the file untouched when the key is missing or none of its items go, and removes the
    // key rather than leave it empty.
    const auto value = file.value(group, type);
    if (!value)
        return;
    QStringList items = listItems(*value);
    if (items.removeIf([&](const QString &item) { return gone.contains(item); }) == 0)
        return;
    if (items.isEmpty())
        file.removeKey(group, type);
    else
        file.setValue(group, type, listValue(items));
}

QByteArray withViewerFirst(const QByteArray &mimeapps, const QStringList &types, bool withEdit)
{
    KeyFileText file(mimeapps);
    // Defaults get only the viewer entry; the edit entry, when asked for, is listed after it among
    // the added programs.
    const QStringList ours = withEdit ? QStringList{viewerEntryName, editEntryName} : QStringList{viewerEntryName};
    for (const QString &type : types) {
        putFirst(file, defaultsGroup, type, {viewerEntryName});
        putFirst(file, addedGroup, type, ours);
        // An association the user once removed would hide the new default.
        removeItems(file, removedGroup, type, ours);
    }
    return file.bytes();
}

QStringList entryTypes(const KeyFileText &entry)
{
    return listItems(entry.value(desktopEntryGroup, QStringLiteral("MimeType")).value_or(QString()));
}

// The types of the first lumivex.desktop installed for the whole system.
QStringList installedTypes(const QStringList &systemDataFolders)
{
    // Folders are tried in order and the first holding the entry wins.
    for (const QString &folder : systemDataFolders) {
        const QString path = folder + QStringLiteral("/applications/") + viewerEntryName;
        if (QFile::exists(path))
            return entryTypes(KeyFileText(platform::readFileContents(path)));
    }
    return {};
}

} // namespace

AssociationResult AssociationWriter::write(const AssociationRequest &request) const
{
    const QString applications = request.dataFolder + QStringLiteral("/applications/");
    const QString viewerEntryPath = applications + viewerEntryName;
    const QString editEntryPath = applications + editEntryName;
    const QString packagePath = request.dataFolder + packageFile;
    const QString mimeappsPath = request.configFolder + QStringLiteral("/mimeapps.list");

    // What this run asks for, added to what earlier runs and an installed
    // entry made: nothing an association gave is taken back.
    const QStringList chosen = mimeTypesOf(request.groups);
    const bool withEdit = !request.editingProgram.isEmpty();
    const KeyFileText earlierViewer(platform::readFileContents(viewerEntryPath));
    const KeyFileText earlierEdit(platform::readFileContents(editEntryPath));
    const QStringList viewerTypes =
        united(united(installedTypes(request.systemDataFolders), entryTypes(earlierViewer)), chosen);
    const QStringList associatedTypes = united(packageTypes(platform::readFileContents(packagePath)), chosen);
    // Without an editing program this run, the earlier edit entry's Exec line is reused, so an
    // Edit verb once written survives.
    const QString editExecLine = withEdit ? execLineForFile(request.editingProgram)
                                          : earlierEdit.value(desktopEntryGroup, QStringLiteral("Exec")).value_or(QString());
    // With no Exec line at all there is no edit entry to write; otherwise it keeps its earlier
    // types and adds the chosen ones only when Edit is asked for.
    const QStringList editTypes =
        editExecLine.isEmpty() ? QStringList() : united(entryTypes(earlierEdit), withEdit ? chosen : QStringList());

    // Icons are installed for every associated type, old and new, before the package and entries
    // are written; the first failure returns that path.
    for (const AssociatedType *type : tableTypesOf(associatedTypes)) {
        const QString name = QLatin1String(type->iconName);
        const QString failed =
            installThemeIcon(request.dataFolder, QStringLiteral("mimetypes"), name, icons::fileTypeIconPath(name));
        if (!failed.isEmpty())
            return {failed};
    }
    // The entry names its icon; the program may not be installed with it.
    if (const QString failed = installThemeIcon(request.dataFolder, QStringLiteral("apps"),
                                                QStringLiteral("lumivex"), icons::applicationIconPath());
        !failed.isEmpty())
        return {failed};

    // Writes stop at the first failure, returning that path; files written before it stay as
    // written.
    if (!platform::replaceFileContents(packagePath, mimePackage(associatedTypes)))
        return {packagePath};
    // The edit entry is written before the viewer entry, which names the edit command in its Edit
    // action only when edit types exist.
    if (!editTypes.isEmpty() && !platform::replaceFileContents(editEntryPath, editDesktopEntry(editExecLine, editTypes)))
        return {editEntryPath};
    const QString viewerExecLine = execLineForFile(request.executable);
    const QByteArray viewerEntry =
        viewerDesktopEntry(viewerExecLine, viewerTypes, editTypes.isEmpty() ? QString() : editExecLine);
    if (!platform::replaceFileContents(viewerEntryPath, viewerEntry))
        return {viewerEntryPath};
    // Only this run's chosen types are moved to the front of mimeapps.list; types kept from
    // earlier runs keep their current order.
    if (!platform::replaceFileContents(mimeappsPath,
                                       withViewerFirst(platform::readFileContents(mimeappsPath), chosen, withEdit)))
        return {mimeappsPath};

    // The desktop reads its caches; where the programs that refresh them are
    // missing it refreshes them itself later, so their failure is no error.
    m_runner.run(QStringLiteral("update-mime-database"), {request.dataFolder + QStringLiteral("/mime")});
    m_runner.run(QStringLiteral("update-desktop-database"), {request.dataFolder + QStringLiteral("/applications")});
    return {};
}

} // namespace lumivex::association
