/*
 * Edits desktop key files as a plain list of text lines, so every untouched line comes back byte
 * for byte. The constructor splits the bytes at line feeds. forEachKeyLine walks one group's key
 * lines and reports where a new key belongs, and value, setValue and removeKey all build on that
 * walk. bytes() joins the lines again. The free helpers read and write list values that end each
 * item with ';'.
 */
#include "key_file.h"

namespace lumivex::association {

namespace {

std::optional<QString> groupName(const QString &line)
{
    const QString text = line.trimmed();
    // A header needs at least "[]". The line is trimmed first, so trailing spaces or a carriage
    // return do not hide a header.
    if (text.size() >= 2 && text.startsWith(u'[') && text.endsWith(u']'))
        return text.mid(1, text.size() - 2);
    return std::nullopt;
}

// The key of a "Key=Value" line; nothing for comments and other lines.
std::optional<QString> keyName(const QString &line)
{
    const QString text = line.trimmed();
    const qsizetype equals = text.indexOf(u'=');
    // equals <= 0 rejects lines with no '=' and lines whose key would be empty, such as "=x".
    if (text.startsWith(u'#') || equals <= 0)
        return std::nullopt;
    return text.left(equals).trimmed();
}

} // namespace

KeyFileText::KeyFileText(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    m_lines = QString::fromUtf8(bytes).split(u'\n');
    // A final line feed leaves an empty last piece. Dropping it lets bytes() write the same text
    // back without adding a blank line.
    if (m_lines.last().isEmpty())
        m_lines.removeLast();
}

QByteArray KeyFileText::bytes() const
{
    QByteArray text;
    for (const QString &line : m_lines)
        text += line.toUtf8() + '\n';
    return text;
}

template <typename Visit> qsizetype KeyFileText::forEachKeyLine(const QString &group, Visit visit) const
{
    qsizetype insertAfter = -1;
    bool inGroup = false;
    for (qsizetype index = 0; index < m_lines.size(); ++index) {
        const QString &line = m_lines[index];
        if (const auto name = groupName(line)) {
            // A group may appear more than once. The key lines of every occurrence are visited,
            // and insertAfter ends up in the last occurrence.
            inGroup = *name == group;
            if (inGroup)
                insertAfter = index;
            continue;
        }
        if (!inGroup)
            continue;
        // Comments count as content here. Example: for "[A]", "x=1", "", "[B]" the result is 1, so
        // a new key of A lands before the blank line.
        if (!line.trimmed().isEmpty())
            insertAfter = index;
        if (const auto key = keyName(line))
            visit(index, *key);
    }
    return insertAfter;
}

std::optional<QString> KeyFileText::value(const QString &group, const QString &key) const
{
    std::optional<QString> found;
    forEachKeyLine(group, [&](qsizetype index, const QString &name) {
        if (!found && name == key) {
            const QString &line = m_lines[index];
            // Only the first match is kept. Its value is the text after the line's first '=',
            // trimmed.
            found = line.mid(line.indexOf(u'=') + 1).trimmed();
        }
    });
    return found;
}

void KeyFileText::setValue(const QString &group, const QString &key, const QString &value)
{
    const QString line = key + u'=' + value;
    bool replaced = false;
    const qsizetype insertAfter = forEachKeyLine(group, [&](qsizetype index, const QString &name) {
        if (name == key) {
            m_lines[index] = line;
            replaced = true;
        }
    });
    if (replaced)
        return;
    if (insertAfter >= 0) {
        m_lines.insert(insertAfter + 1, line);
        return;
    }
    // A blank line is added before the new group unless the file is empty or already ends in a
    // blank line.
    if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
        m_lines.append(QString());
    m_lines.append(u'[' + group + u']');
    m_lines.append(line);
}

void KeyFileText::removeKey(const QString &group, const QString &key)
{
    QList<qsizetype> doomed;
    forEachKeyLine(group, [&](qsizetype index, const QString &name) {
        if (name == key)
            doomed.prepend(index);
    });
    for (const qsizetype index : doomed)
        m_lines.removeAt(index);
}

QStringList listItems(const QString &value)
{
    QStringList items;
    // Example: "a; ;b;" gives a and b.
    for (const QString &item : value.split(u';'))
        if (!item.trimmed().isEmpty())
            items.append(item.trimmed());
    return items;
}

QString listValue(const QStringList &items)
{
    QString value;
    for (const QString &item : items)
        value += item + u';';
    return value;
}

QStringList united(const QStringList &first, const QStringList &rest)
{
    QStringList all;
    // Duplicates inside first are dropped too, and each item keeps the place of its first
    // occurrence.
    for (const QStringList *list : {&first, &rest})
        for (const QString &item : *list)
            if (!all.contains(item))
                all.append(item);
    return all;
}

} // namespace lumivex::association
