#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace lumivex::fakes {

/// A temporary folder that is the program's own folder (LUMIVEX_HOME) for
/// as long as this object lives; the variable is given back afterwards.
class TemporaryProgramFolder {
public:
    TemporaryProgramFolder() : m_previous(qgetenv("LUMIVEX_HOME"))
    {
        qputenv("LUMIVEX_HOME", QFile::encodeName(m_folder.path()));
    }
    ~TemporaryProgramFolder()
    {
        if (m_previous.isNull())
            qunsetenv("LUMIVEX_HOME");
        else
            qputenv("LUMIVEX_HOME", m_previous);
    }
    TemporaryProgramFolder(const TemporaryProgramFolder &) = delete;
    TemporaryProgramFolder &operator=(const TemporaryProgramFolder &) = delete;

    bool isValid() const { return m_folder.isValid(); }
    QString path() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
};

} // namespace lumivex::fakes
