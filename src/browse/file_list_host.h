#pragma once

#include "folder_listing.h"
#include "platform/dialogs.h"
#include "view/picture_host.h"

#include <QLocale>

namespace lumivex::browse {

/// What the features that move through the file list reach besides the
/// picture: the list, the selection that shows a file, the browse direction
/// and the questions to the user.
class FileListHost : public view::PictureHost {
public:
    virtual const FileListModel &fileList() const = 0;
    /// Selects a file-list entry, which shows it.
    virtual void selectFile(int index) = 0;
    /// 0 forward, 1 backward: the way the pictures next in line are decoded ahead.
    virtual int &browseDirection() = 0;
    virtual platform::Dialogs &dialogs() = 0;
    /// The user's number format, in which the questions read numbers.
    virtual const QLocale &numberLocale() const = 0;
};

} // namespace lumivex::browse
