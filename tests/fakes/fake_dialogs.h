#pragma once

#include "platform/dialogs.h"

#include <QList>
#include <QString>
#include <deque>
#include <optional>
#include <variant>

namespace lumivex::fakes {

/// One question the program asked, exactly as it asked it.
struct Question {
    enum class Kind { Message, Input, OpenFile, SaveFile, PickFolder, PickColour };
    Kind kind = Kind::Message;
    QString text;   // message text, input prompt, folder prompt
    QString title;  // window title
    platform::MessageIcon icon = platform::MessageIcon::None;
    platform::MessageButtons buttons = platform::MessageButtons::Ok;
    QString defaultAnswer;               // input box default, folder picker start
    platform::FileDialogRequest request; // file dialogs
};

/// Scripted dialogs: each question takes the next scripted answer of its kind.
/// A question without a scripted answer is a test failure waiting to happen,
/// so it answers like Cancel and is recorded in `unanswered`.
class FakeDialogs final : public platform::Dialogs {
public:
    void answerMessage(platform::MessageAnswer a) { m_messages.push_back(a); }
    void answerInput(const QString &a) { m_inputs.push_back(a); }
    void answerFile(std::optional<QString> a) { m_files.push_back(std::move(a)); }
    void answerFolder(const QString &a) { m_folders.push_back(a); }
    void answerColour(std::optional<quint32> a) { m_colours.push_back(a); }

    QList<Question> asked;
    int unanswered = 0;

    /// The questions of one kind, in the order asked.
    QList<Question> askedOf(Question::Kind kind) const
    {
        QList<Question> found;
        for (const Question &question : asked)
            if (question.kind == kind)
                found.append(question);
        return found;
    }

    platform::MessageAnswer messageBox(const QString &text, const QString &title,
                                       platform::MessageIcon icon,
                                       platform::MessageButtons buttons) override
    {
        Question &q = record(Question::Kind::Message, text, title);
        q.icon = icon;
        q.buttons = buttons;
        return take(m_messages, platform::MessageAnswer::Cancel);
    }
    QString inputBox(const QString &prompt, const QString &title, const QString &def) override
    {
        record(Question::Kind::Input, prompt, title).defaultAnswer = def;
        return take(m_inputs, QString());
    }
    std::optional<QString> openFile(const platform::FileDialogRequest &r) override
    {
        record(Question::Kind::OpenFile, {}, r.title).request = r;
        return take(m_files, std::optional<QString>());
    }
    std::optional<QString> saveFile(const platform::FileDialogRequest &r) override
    {
        record(Question::Kind::SaveFile, {}, r.title).request = r;
        return take(m_files, std::optional<QString>());
    }
    QString pickFolder(const QString &prompt, const QString &start) override
    {
        record(Question::Kind::PickFolder, prompt).defaultAnswer = start;
        return take(m_folders, QString());
    }
    std::optional<quint32> pickColour(quint32) override
    {
        record(Question::Kind::PickColour);
        return take(m_colours, std::optional<quint32>());
    }

private:
    Question &record(Question::Kind kind, const QString &text = {}, const QString &title = {})
    {
        Question question;
        question.kind = kind;
        question.text = text;
        question.title = title;
        asked.append(question);
        return asked.last();
    }

    template <typename T> T take(std::deque<T> &queue, T fallback)
    {
        if (queue.empty()) {
            ++unanswered;
            return fallback;
        }
        T front = std::move(queue.front());
        queue.pop_front();
        return front;
    }

    std::deque<platform::MessageAnswer> m_messages;
    std::deque<QString> m_inputs;
    std::deque<std::optional<QString>> m_files;
    std::deque<QString> m_folders;
    std::deque<std::optional<quint32>> m_colours;
};

} // namespace lumivex::fakes
