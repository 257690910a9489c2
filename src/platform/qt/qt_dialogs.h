#pragma once

#include "platform/dialogs.h"

#include <QPointer>
#include <QWidget>

namespace lumivex::platform {

/// Real modal dialogs, owned by the window the user is in: the open modal
/// dialog, else the active window, else the window set with setOwner().
/// While that window is minimised they have no owner, so that they still
/// show (JPG Maker's messages come while its window and the main window are
/// minimised).
class QtDialogs final : public Dialogs {
public:
    void setOwner(QWidget *owner) { m_owner = owner; }
    /// The dialogs of one window: owned by it (unless a modal dialog is
    /// open) also while the window system has not made it the active one
    /// yet, as when it asks something the moment it opens.
    void setOwnWindow(QWidget *window)
    {
        m_owner = window;
        m_ownerFirst = true;
    }

    MessageAnswer messageBox(const QString &text, const QString &title, MessageIcon icon,
                             MessageButtons buttons) override;
    QString inputBox(const QString &prompt, const QString &title,
                     const QString &defaultAnswer) override;
    std::optional<QString> openFile(const FileDialogRequest &request) override;
    std::optional<QString> saveFile(const FileDialogRequest &request) override;
    QString pickFolder(const QString &prompt, const QString &startFolder) override;
    std::optional<quint32> pickColour(quint32 initial) override;

private:
    QWidget *owner() const;

    QPointer<QWidget> m_owner;
    bool m_ownerFirst = false;
};

} // namespace lumivex::platform
