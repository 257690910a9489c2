#pragma once

// The part of a test host that every window with an image list chooser
// answers alike: its dialogs, folders, file pattern, drives, hover preview
// and the main window's state, each a field the test sets or reads.
#include "fake_dialogs.h"
#include "image_list/image_list_chooser.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <ostream>

namespace lumivex::image_list {
inline void PrintTo(WindowState state, std::ostream *out)
{
    *out << (state == WindowState::Normal ? "Normal" : state == WindowState::Minimized ? "Minimized" : "Maximized");
}
} // namespace lumivex::image_list

namespace lumivex::fakes {

/// A hover preview that records the files it was asked to show and how
/// often it was hidden.
class RecordedPreview final : public image_list::HoverPreview {
public:
    QStringList shown;
    int hidden = 0;
    void show(const QString &path) override { shown << path; }
    void hide() override { ++hidden; }
};

/// `Host` (an interface derived from ImageListChooserHost) with the
/// chooser's questions answered from these fields.
template <class Host>
class ScriptedChooserHost : public Host {
public:
    FakeDialogs questions;
    QString favorite, folder;
    QString pattern = QStringLiteral("*.bmp;*.gif;*.jpg;*.jpeg;*.ico");
    bool oneClick = false;
    QStringList driveRoots{QStringLiteral("/")};
    RecordedPreview preview;
    image_list::WindowState mainState = image_list::WindowState::Normal;
    QList<image_list::WindowState> mainStates; // every state asked for

    platform::Dialogs &dialogs() override { return questions; }
    QString favoriteDirectory() const override { return favorite; }
    QString currentFolder() const override { return folder; }
    QString filePattern() const override { return pattern; }
    bool oneClickFolderChange() const override { return oneClick; }
    const QStringList &drives() override { return driveRoots; }
    image_list::HoverPreview &hoverPreview() override { return preview; }
    image_list::WindowState mainWindowState() const override { return mainState; }
    void setMainWindowState(image_list::WindowState state) override
    {
        mainState = state;
        mainStates << state;
    }
};

} // namespace lumivex::fakes
