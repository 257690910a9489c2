#include "folder_listing.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace lumivex::browse {

namespace {

// Pattern tokens beyond the last Unicode code point.
constexpr char32_t kAnyRun = 0x110000;    // "*"
constexpr char32_t kAnyOne = 0x110001;    // "?"
constexpr char32_t kDotOrEnd = 0x110002;  // the "." of a final ".*": a dot, or the end of the name

const QString kRoot = QStringLiteral("/");

// The code point at `at` (a surrogate pair counts as one); returns its length in UTF-16 units.
qsizetype codePointAt(const QChar *text, qsizetype size, qsizetype at, char32_t &codePoint)
{
    const char16_t unit = text[at].unicode();
    if (QChar::isHighSurrogate(unit) && at + 1 < size && text[at + 1].isLowSurrogate()) {
        codePoint = QChar::surrogateToUcs4(unit, text[at + 1].unicode());
        return 2;
    }
    codePoint = unit;
    return 1;
}

std::vector<char32_t> compilePart(const QString &part)
{
    std::vector<char32_t> tokens;
    for (const char32_t c : part.toUcs4()) {
        if (c == U'*') {
            if (tokens.empty() || tokens.back() != kAnyRun)
                tokens.push_back(kAnyRun);
        } else if (c == U'?') {
            tokens.push_back(kAnyOne);
        } else {
            tokens.push_back(QChar::toCaseFolded(c));
        }
    }
    if (tokens.size() >= 2 && tokens.back() == kAnyRun && tokens[tokens.size() - 2] == U'.')
        tokens[tokens.size() - 2] = kDotOrEnd;
    return tokens;
}

// Wildcard match that remembers only the last "*": a later "*" can absorb
// whatever an earlier one would have, so no deeper backtracking is needed.
bool matchesPart(const std::vector<char32_t> &tokens, const QString &name)
{
    const QChar *text = name.constData();
    const qsizetype size = name.size();
    const size_t count = tokens.size();
    size_t p = 0;
    qsizetype i = 0;
    size_t afterStar = SIZE_MAX;
    qsizetype starStart = 0;
    while (i < size) {
        if (p < count && tokens[p] == kAnyRun) {
            afterStar = ++p;
            starStart = i;
            continue;
        }
        char32_t c;
        const qsizetype length = codePointAt(text, size, i, c);
        if (p < count
            && (tokens[p] == kAnyOne || (tokens[p] == kDotOrEnd && c == U'.')
                || tokens[p] == QChar::toCaseFolded(c))) {
            ++p;
            i += length;
            continue;
        }
        if (afterStar == SIZE_MAX)
            return false;
        char32_t skipped;
        starStart += codePointAt(text, size, starStart, skipped);
        i = starStart;
        p = afterStar;
    }
    while (p < count && (tokens[p] == kAnyRun || tokens[p] == kDotOrEnd))
        ++p;
    return p == count;
}

bool isReadableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isDir() && info.isReadable();
}

QStringList listEntries(const QString &folder, QDir::Filters filters, bool *ok,
                        const FilePattern *pattern)
{
    const bool readable = isReadableFolder(folder);
    if (ok)
        *ok = readable;
    QStringList names;
    if (!readable)
        return names;
    QDirIterator it(folder, filters | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        QString name = it.fileName();
        if (!pattern || pattern->matches(name))
            names.append(std::move(name));
    }
    sortNames(names);
    return names;
}

} // namespace

FilePattern::FilePattern(const QString &pattern)
{
    for (const QString &part : pattern.split(u';')) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            parts_.push_back(compilePart(trimmed));
    }
}

bool FilePattern::isUsable(const QString &pattern)
{
    if (pattern.contains(u'/') || pattern.contains(QChar(u'\0')))
        return false;
    const QStringList parts = pattern.split(u';');
    return std::any_of(parts.begin(), parts.end(), [](const QString &part) { return !part.trimmed().isEmpty(); });
}

bool FilePattern::matches(const QString &name) const
{
    return std::any_of(parts_.begin(), parts_.end(),
                       [&name](const std::vector<char32_t> &part) { return matchesPart(part, name); });
}

QString FolderPrefix(const QString &path)
{
    return path == kRoot ? path : path + u'/';
}

bool matchesPattern(const QString &name, const QString &pattern)
{
    return FilePattern(pattern).matches(name);
}

void sortNames(QStringList &names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int byFoldedCase = QString::compare(a, b, Qt::CaseInsensitive);
        return byFoldedCase != 0 ? byFoldedCase < 0 : a < b;
    });
}

QStringList listFiles(const QString &folder, const QString &pattern, bool *ok)
{
    // Without QDir::System the iterator leaves out pipes, sockets, devices and
    // broken links, none of which can be shown: what remains are regular files
    // and links to them.
    const FilePattern compiled(pattern);
    return listEntries(folder, QDir::Files, ok, &compiled);
}

QStringList listSubfolders(const QString &folder, bool *ok)
{
    return listEntries(folder, QDir::Dirs, ok, nullptr);
}

bool isDriveMount(const QByteArray &fileSystemType, const QString &rootPath)
{
    static const QByteArrayList pseudoTypes = {
        "autofs",     "binfmt_misc", "bpf",         "configfs",   "debugfs",    "devfs",
        "devpts",     "devtmpfs",    "efivarfs",    "fusectl",    "fuse.gvfsd-fuse",
        "fuse.lxcfs", "fuse.portal", "fuse.snapfuse", "hugetlbfs", "mqueue",    "none",
        "nsfs",       "overlay",     "overlayfs",   "aufs",       "proc",       "pstore",
        "ramfs",      "rpc_pipefs",  "securityfs",  "selinuxfs",  "squashfs",   "sysfs",
        "tmpfs",      "tracefs",     "nfsd",
    };
    if (fileSystemType.isEmpty() || fileSystemType.startsWith("cgroup")
        || pseudoTypes.contains(fileSystemType))
        return false;
    static const QStringList systemTrees = {QStringLiteral("/proc"), QStringLiteral("/sys"),
                                            QStringLiteral("/dev")};
    for (const QString &tree : systemTrees) {
        if (rootPath == tree || rootPath.startsWith(tree + u'/'))
            return false;
    }
    return true;
}

QStringList driveRoots()
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = volume.rootPath();
        if (root == kRoot || roots.contains(root) || !isDriveMount(volume.fileSystemType(), root))
            continue;
        roots.append(root);
    }
    sortNames(roots);
    roots.prepend(kRoot);
    return roots;
}

QString driveOf(const QString &path)
{
    const QStorageInfo volume(path);
    return volume.isValid() && !volume.rootPath().isEmpty() ? volume.rootPath() : kRoot;
}

QString parentFolder(const QString &folder)
{
    const QString normal = normalFolder(folder);
    const qsizetype slash = normal.lastIndexOf(u'/');
    return slash <= 0 ? kRoot : normal.left(slash);
}

QString normalFolder(const QString &folder)
{
    QString normal = QDir::cleanPath(folder.isEmpty() ? QDir::currentPath()
                                                      : QDir::current().absoluteFilePath(folder));
    // cleanPath keeps a ".." that climbs above the root; the root's parent is the root.
    while (normal == QLatin1String("/..") || normal.startsWith(QLatin1String("/../")))
        normal.remove(0, 3);
    return normal.isEmpty() ? kRoot : normal;
}

void FileListModel::setFolder(const QString &folder)
{
    folder_ = folder.isEmpty() ? QString() : normalFolder(folder);
    refresh();
}

bool FileListModel::setPattern(const QString &pattern)
{
    if (!FilePattern::isUsable(pattern))
        return false;
    pattern_ = pattern;
    refresh();
    return true;
}

void FileListModel::setListIndex(int i)
{
    listIndex_ = i >= 0 && i < count() ? i : -1;
}

QString FileListModel::selectedName() const
{
    return listIndex_ >= 0 ? entries_.at(listIndex_) : QString();
}

QString FileListModel::fullPath(int i) const
{
    return i >= 0 && i < count() ? FolderPrefix(folder_) + entries_.at(i) : QString();
}

bool FileListModel::refresh()
{
    listIndex_ = -1;
    entries_ = listFiles(folder_, pattern_, &readable_);
    ++generation_;
    return readable_;
}

} // namespace lumivex::browse
