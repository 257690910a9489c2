#pragma once

#include "picture_types.h"
#include "platform/program_runner.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace lumivex::association {

/// What one association run is asked to do.
struct AssociationRequest {
    QString dataFolder;            // the user's data folder ($XDG_DATA_HOME)
    QString configFolder;          // the user's configuration folder ($XDG_CONFIG_HOME)
    QStringList systemDataFolders; // $XDG_DATA_DIRS: an installed entry there keeps its types
    QString executable;            // absolute path of the viewer that opens the files
    std::vector<PictureGroup> groups; // the chosen groups
    QString editingProgram;        // the Edit verb's program; empty for none
};

/// The outcome of a run: the first file that could not be written, if any.
struct AssociationResult {
    QString failedFile;
    bool succeeded() const { return failedFile.isEmpty(); }
};

/// Makes the viewer the desktop's program for the chosen picture types:
///  - the icons of the types and of the program in the user's hicolor theme
///    (SVG and PNG sizes), and a user MIME package lumivex.xml naming them as
///    the types' icons, with every file-name pattern of the types;
///  - the desktop entry lumivex.desktop (the executable on one file; the
///    types of earlier runs and of an installed entry kept) and, with an
///    editing program, its action "Edit" and the hidden entry
///    lumivex-edit.desktop;
///  - mimeapps.list: lumivex.desktop first among each type's defaults and
///    added programs (the edit entry after it), other programs and lines
///    kept.
/// Then it runs update-mime-database and update-desktop-database where
/// they are installed. A run that changes nothing rewrites nothing.
class AssociationWriter {
public:
    explicit AssociationWriter(platform::ProgramRunner &runner) : m_runner(runner) {}

    AssociationResult write(const AssociationRequest &request) const;

private:
    platform::ProgramRunner &m_runner;
};

} // namespace lumivex::association
