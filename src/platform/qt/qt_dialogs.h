#pragma once

#include "platform/dialogs.h"

#include <QPointer>
#include <QWidget>

namespace lumivex::platform {

/// Real modal dialogs, owned by the window set with setOwner().
class QtDialogs final : public Dialogs {
public:
    void setOwner(QWidget *owner) { m_owner = owner; }

    MessageAnswer messageBox(const QString &text, const QString &title, MessageIcon icon,
                             MessageButtons buttons) override;
    QString inputBox(const QString &prompt, const QString &title,
                     const QString &defaultAnswer) override;
    std::optional<QString> openFile(const FileDialogRequest &request) override;
    std::optional<QString> saveFile(const FileDialogRequest &request) override;
    QString pickFolder(const QString &prompt, const QString &startFolder) override;
    std::optional<quint32> pickColour(quint32 initial) override;

private:
    QPointer<QWidget> m_owner;
};

} // namespace lumivex::platform
