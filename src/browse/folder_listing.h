#pragma once

#include "platform/picture_patterns.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace lumivex::browse {

/// The path plus "/" unless it is the root "/" itself.
QString FolderPrefix(const QString &path);

/// The file list's pattern when the main window is created (the "Image Files"
/// file type): the classic formats, then the others the viewer reads.
inline constexpr char kImageFilesPattern[] =
    "*.bmp;*.dib;*.emf;*.gif;*.jfif;*.jif;*.jpg;*.jpe;*.jpeg;*.wmf;*.ico;" LUMIVEX_MORE_PICTURE_PATTERNS;

/// A ";"-separated list of wildcard patterns, prepared once and then matched
/// against many names. "*" stands for any run of characters, "?" for one;
/// blanks around each part are ignored; case does not count; the whole name
/// must match. A part ending in ".*" also matches a name that has nothing
/// where the dot would be, so "*.*" matches "README" and "dsc.*" matches
/// "dsc", as the file lists this program's users know have always done.
class FilePattern
{
public:
    explicit FilePattern(const QString &pattern);

    bool matches(const QString &name) const;

    /// False for a pattern no file name can match as a whole: one without any
    /// part (only ";" and blanks), or one holding "/" or a NUL character.
    static bool isUsable(const QString &pattern);

private:
    struct Part
    {
        enum class Kind {
            Everything, // "*", "*.*": every name
            Suffix,     // "*" then plain characters ("*.jpg"): a test of the name's end
            Wildcards,  // anything else: the general match
        };
        Kind kind;
        // Case-folded code points, with the wildcards as values above Unicode;
        // for a Suffix, the plain characters only.
        std::vector<char32_t> tokens;
    };
    std::vector<Part> parts_;
};

/// True when `name` matches one of the ";"-separated wildcard patterns
/// ("*.jpg;*.gif", "dsc*", "*.*"), case-insensitively, against the whole name.
/// "*.*" matches every name, also one without a dot. An empty pattern matches
/// nothing.
bool matchesPattern(const QString &name, const QString &pattern);

/// Orders names case-insensitively (as QString::compare with
/// Qt::CaseInsensitive does), then by exact name.
void sortNames(QStringList &names);

/// The files (not folders) of `folder` that match `pattern`, hidden ones
/// included, sorted. `ok` is false when the folder cannot be read.
QStringList listFiles(const QString &folder, const QString &pattern, bool *ok = nullptr);

/// How many files listFiles() would list, counted without sorting them.
int countFiles(const QString &folder, const QString &pattern, bool *ok = nullptr);

/// The sub-folders of `folder`, hidden ones included, sorted.
QStringList listSubfolders(const QString &folder, bool *ok = nullptr);

/// True when a mount of this file-system type at `rootPath` holds the user's
/// files (ext4, btrfs, vfat, fuseblk, nfs...), false for the kernel's and the
/// system's pseudo mounts (proc, sysfs, tmpfs, overlay, cgroup, squashfs...).
bool isDriveMount(const QByteArray &fileSystemType, const QString &rootPath);

/// "/" followed by the mount roots of the real file systems, sorted.
QStringList driveRoots();

/// The mount root holding `path` ("/" when unknown).
QString driveOf(const QString &path);

/// The parent of a folder ("/" for "/"), without a trailing "/".
QString parentFolder(const QString &folder);

/// A folder path in the form the folder list holds: absolute, cleaned, no
/// trailing "/" except for the root.
QString normalFolder(const QString &folder);

/// The file list of the open bar: a folder, a pattern, the matching names and
/// the selection. Setting the folder or the pattern reads the folder again and
/// leaves nothing selected.
class FileListModel
{
public:
    /// Stores the folder in normal form ("" stays "": no folder, no entries).
    void setFolder(const QString &folder);
    /// Takes a new pattern and reads the folder again. A pattern that is not
    /// FilePattern::isUsable() is refused: false, and nothing changes.
    bool setPattern(const QString &pattern);
    QString folder() const { return folder_; }
    QString pattern() const { return pattern_; }

    /// Bare file names, sorted.
    const QStringList &entries() const { return entries_; }
    int count() const { return int(entries_.size()); }

    /// The selected index, -1 when nothing is selected.
    int listIndex() const { return listIndex_; }
    /// Selects entry i; an index outside 0..count-1 selects nothing.
    void setListIndex(int i);
    /// The selected entry's name, "" when nothing is selected.
    QString selectedName() const;
    /// FolderPrefix(folder) + entry i; "" for an index outside the list.
    QString fullPath(int i) const;
    /// The entry named `name`; where none has exactly that name, the last
    /// whose name differs from it only in case; -1 when there is none.
    int indexOfName(const QString &name) const;

    /// Reads the folder from disk again, with nothing selected. False when the
    /// folder cannot be read (the list is then empty).
    bool refresh();
    /// Whether the last read of the folder succeeded.
    bool readable() const { return readable_; }
    /// Grows by one on every read, so that a view refills only when the
    /// entries may have changed.
    int generation() const { return generation_; }

private:
    QString folder_;
    QString pattern_ = QString::fromLatin1(kImageFilesPattern);
    QStringList entries_;
    int listIndex_ = -1;
    bool readable_ = false;
    int generation_ = 0;
};

} // namespace lumivex::browse
