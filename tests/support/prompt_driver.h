#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class InputPrompt;

// Acts in the next input prompt as a user would, from inside the prompt's
// own event loop while its caller waits. Nothing happens when no prompt
// comes.
class PromptDriver : public QObject
{
    Q_OBJECT

public:
    // What the user does in the prompt once it is up.
    using Action = std::function<void(InputPrompt &)>;

    explicit PromptDriver(QObject *parent = nullptr);

    // Types `answer` into the entry and presses Return.
    void answer(const QString &answer);
    // Runs `action` in the next prompt.
    void act(Action action);

    // Types `text` into the entry (an input method's commit for any text).
    static void type(InputPrompt &prompt, const QString &text);

    // What the prompt looked like when it came; `came` stays false when no
    // prompt did.
    bool came = false;
    QString title;
    QString message;
    bool focus_in_entry = false;

private:
    Action _action;
};
