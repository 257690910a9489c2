#pragma once

#include "platform/file_facts.h"

#include <QDialog>

namespace lumivex::platform {

/// The program's own properties window of a file or folder, for desktops
/// whose file manager does not show its own: name, folder, type, size,
/// pixel size, modification time and permissions, as text the user can
/// select and copy.
class FilePropertiesWindow : public QDialog {
    Q_OBJECT
public:
    explicit FilePropertiesWindow(const FileFacts &facts, QWidget *parent = nullptr);
};

/// Asks the file manager (org.freedesktop.FileManager1 on the session bus)
/// to show the properties of `path`; where none answers, opens a
/// FilePropertiesWindow instead, owned by `owner`.
void showFileProperties(const QString &path, QWidget *owner, PictureCodec &codec);

} // namespace lumivex::platform
