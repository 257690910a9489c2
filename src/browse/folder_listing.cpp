#include "folder_listing.h"

#include "platform/file_names.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>

#include <algorithm>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivex::browse {

namespace {

// Pattern tokens beyond the last Unicode code point.
constexpr char32_t kAnyRun = 0x110000;    // "*"
constexpr char32_t kAnyOne = 0x110001;    // "?"
constexpr char32_t kDotOrEnd = 0x110002;  // the "." of a final ".*": a dot, or the end of the name

const QString kRoot = QStringLiteral("/");

// QChar::toCaseFolded without the table look-up for ASCII, where folding
// only lowers A-Z.
inline char32_t foldCase(char32_t c)
{
    if (c < 0x80)
        return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
    return QChar::toCaseFolded(c);
}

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
                || tokens[p] == foldCase(c))) {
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

// True when the name ends with the case-folded code points of `suffix`,
// read from the end; the same as matching "*" followed by them.
bool endsWithFolded(const std::vector<char32_t> &suffix, const QString &name)
{
    const QChar *text = name.constData();
    qsizetype end = name.size();
    for (auto wanted = suffix.rbegin(); wanted != suffix.rend(); ++wanted) {
        if (end == 0)
            return false;
        char32_t c = text[end - 1].unicode();
        qsizetype length = 1;
        if (QChar::isLowSurrogate(c) && end >= 2 && text[end - 2].isHighSurrogate()) {
            c = QChar::surrogateToUcs4(text[end - 2], text[end - 1]);
            length = 2;
        }
        if (foldCase(c) != *wanted)
            return false;
        end -= length;
    }
    return true;
}

enum class EntryKind { Files, Folders };

// The names of the regular files (or of the folders) in `folder`, hidden ones
// included, that `keep` accepts, in the order the file system gives them. A
// link counts as what it points to; broken links, pipes, sockets and devices
// are neither. False when the folder cannot be opened.
template<typename Keep>
bool readFolder(const QString &folder, EntryKind kind, const Keep &keep, QStringList &names)
{
    if (folder.isEmpty())
        return false;
    const int fd = ::open(platform::encodeFileName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    const unsigned char wantedType = kind == EntryKind::Folders ? DT_DIR : DT_REG;
    while (const dirent *entry = ::readdir(dir)) {
        const char *raw = entry->d_name;
        if (raw[0] == '.' && (raw[1] == '\0' || (raw[1] == '.' && raw[2] == '\0')))
            continue;
        // The type from the folder itself spares a stat() per entry; only
        // links, and file systems that do not tell, need one.
        const bool resolve = entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN;
        if (!resolve && entry->d_type != wantedType)
            continue;
        QString name = platform::decodeFileName(QByteArray::fromRawData(raw, qsizetype(std::strlen(raw))));
        if (!keep(name))
            continue;
        if (resolve) {
            struct stat info;
            if (::fstatat(::dirfd(dir), raw, &info, 0) != 0)
                continue; // a broken link or a loop of links
            if (kind == EntryKind::Folders ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode))
                continue;
        }
        names.append(std::move(name));
    }
    ::closedir(dir);
    return true;
}

// The case-folded value that QString::compare(..., Qt::CaseInsensitive) gives
// the UTF-16 unit at `i`: the low half of a surrogate pair stands for the
// folded code point of the pair, the high half for itself.
inline char32_t foldedUnit(const char16_t *units, qsizetype i)
{
    const char16_t unit = units[i];
    if (unit < 0x80)
        return unit >= u'A' && unit <= u'Z' ? char32_t(unit + (u'a' - u'A')) : char32_t(unit);
    if (QChar::isLowSurrogate(unit) && i > 0 && QChar::isHighSurrogate(units[i - 1]))
        return QChar::toCaseFolded(QChar::surrogateToUcs4(units[i - 1], unit));
    return QChar::toCaseFolded(char32_t(unit));
}

} // namespace

FilePattern::FilePattern(const QString &pattern)
{
    for (const QString &part : pattern.split(u';')) {
        const QString trimmed = part.trimmed();
        if (trimmed.isEmpty())
            continue;
        std::vector<char32_t> tokens = compilePart(trimmed);
        const auto isWildcard = [](char32_t token) { return token >= kAnyRun; };
        if (tokens.front() == kAnyRun
            && std::all_of(tokens.begin() + 1, tokens.end(),
                           [](char32_t token) { return token == kAnyRun || token == kDotOrEnd; })) {
            // "*" and "*.*": the run takes the whole name and the ".*" the end.
            parts_.push_back({Part::Kind::Everything, {}});
        } else if (tokens.front() == kAnyRun && std::none_of(tokens.begin() + 1, tokens.end(), isWildcard)) {
            tokens.erase(tokens.begin());
            parts_.push_back({Part::Kind::Suffix, std::move(tokens)});
        } else {
            parts_.push_back({Part::Kind::Wildcards, std::move(tokens)});
        }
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
    return std::any_of(parts_.begin(), parts_.end(), [&name](const Part &part) {
        switch (part.kind) {
        case Part::Kind::Everything:
            return true;
        case Part::Kind::Suffix:
            return endsWithFolded(part.tokens, name);
        case Part::Kind::Wildcards:
            break;
        }
        return matchesPart(part.tokens, name);
    });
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
    // Each name's folded key is made once, in one block for all names, rather
    // than folding both names again in every comparison.
    const qsizetype count = names.size();
    if (count < 2)
        return;
    qsizetype totalLength = 0;
    for (const QString &name : std::as_const(names))
        totalLength += name.size();
    std::vector<char32_t> keys;
    keys.reserve(size_t(totalLength));
    struct Entry
    {
        size_t start;
        qsizetype length;
        qsizetype index;
    };
    std::vector<Entry> order;
    order.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const QString &name = names.at(i);
        const char16_t *units = reinterpret_cast<const char16_t *>(name.constData());
        order.push_back({keys.size(), name.size(), i});
        for (qsizetype j = 0; j < name.size(); ++j)
            keys.push_back(foldedUnit(units, j));
    }
    const QStringList &byIndex = names;
    std::sort(order.begin(), order.end(), [&keys, &byIndex](const Entry &a, const Entry &b) {
        const char32_t *keyA = keys.data() + a.start;
        const char32_t *keyB = keys.data() + b.start;
        const qsizetype common = std::min(a.length, b.length);
        for (qsizetype i = 0; i < common; ++i) {
            if (keyA[i] != keyB[i])
                return keyA[i] < keyB[i];
        }
        if (a.length != b.length)
            return a.length < b.length;
        return byIndex.at(a.index) < byIndex.at(b.index);
    });
    QStringList sorted;
    sorted.reserve(count);
    for (const Entry &entry : order)
        sorted.append(std::move(names[entry.index]));
    names = std::move(sorted);
}

namespace {

// The matching files in the order the file system gives them.
QStringList matchingFiles(const QString &folder, const QString &pattern, bool *ok)
{
    // Regular files and links to them: pipes, sockets, devices and broken
    // links cannot be shown.
    const FilePattern compiled(pattern);
    QStringList names;
    const bool readable = readFolder(folder, EntryKind::Files,
                                     [&compiled](const QString &name) { return compiled.matches(name); }, names);
    if (ok)
        *ok = readable;
    return names;
}

} // namespace

QStringList listFiles(const QString &folder, const QString &pattern, bool *ok)
{
    QStringList names = matchingFiles(folder, pattern, ok);
    sortNames(names);
    return names;
}

int countFiles(const QString &folder, const QString &pattern, bool *ok)
{
    return int(matchingFiles(folder, pattern, ok).size());
}

QStringList listSubfolders(const QString &folder, bool *ok)
{
    QStringList names;
    const bool readable = readFolder(folder, EntryKind::Folders, [](const QString &) { return true; }, names);
    if (ok)
        *ok = readable;
    sortNames(names);
    return names;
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
    // The storage look-up takes a path as text: a folder whose name holds
    // bytes that are not UTF-8 is asked about through the nearest folder
    // above it that has none (a mount point is seldom named so).
    QString asked = path;
    while (platform::holdsRawBytes(asked) && asked.lastIndexOf(u'/') > 0)
        asked.truncate(asked.lastIndexOf(u'/'));
    if (platform::holdsRawBytes(asked))
        asked = kRoot;
    const QStorageInfo volume(asked);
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

int FileListModel::indexOfName(const QString &name) const
{
    const int exact = int(entries_.indexOf(name));
    if (exact >= 0)
        return exact;
    for (int i = count() - 1; i >= 0; --i)
        if (entries_.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool FileListModel::refresh()
{
    listIndex_ = -1;
    entries_ = listFiles(folder_, pattern_, &readable_);
    ++generation_;
    return readable_;
}

} // namespace lumivex::browse
