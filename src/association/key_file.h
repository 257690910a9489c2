#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace lumivex::association {

/// A key file of the desktop's kind (desktop entries, mimeapps.list):
/// "[Group]" headers, "Key=Value" lines, comments and blank lines. Edits touch
/// only the lines of the keys they change; every other line, comments
/// included, stays exactly as it was.
class KeyFileText {
public:
    explicit KeyFileText(const QByteArray &bytes = {});

    /// The lines joined by line feeds, the last one ended too.
    QByteArray bytes() const;

    /// The value of the first `key` line of `group`, as written after "=".
    std::optional<QString> value(const QString &group, const QString &key) const;

    /// Gives every `key` line of `group` this value. Without one, the line
    /// goes after the group's last line that is not blank, and a group that
    /// is missing is added at the end of the file.
    void setValue(const QString &group, const QString &key, const QString &value);

    /// Removes every `key` line of `group`.
    void removeKey(const QString &group, const QString &key);

private:
    // Calls `visit(index, key)` for each key line of `group`; returns the
    // index after which a new key of the group belongs, or -1 when the file
    // has no such group.
    template <typename Visit> qsizetype forEachKeyLine(const QString &group, Visit visit) const;

    QStringList m_lines;
};

/// The items of a ";"-separated list value, empty ones left out.
QStringList listItems(const QString &value);

/// Items written as a list value: each followed by ";".
QString listValue(const QStringList &items);

/// `first` followed by the items of `rest` it does not already hold, each once.
QStringList united(const QStringList &first, const QStringList &rest);

} // namespace lumivex::association
