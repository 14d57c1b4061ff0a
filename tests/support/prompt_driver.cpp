#include "support/prompt_driver.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "editing/input_prompt.h"

PromptDriver::PromptDriver(QObject *parent)
    : QObject(parent)
{
}

void PromptDriver::answer(const QString &answer)
{
    act([answer](InputPrompt &prompt) {
        type(prompt, answer);
        QTest::keyClick(prompt.entry(), Qt::Key_Return);
    });
}

void PromptDriver::act(Action action)
{
    _action = std::move(action);
    // A zero timer runs inside the prompt's own loop, once it is shown.
    QTimer::singleShot(0, this, [this] {
        auto *prompt = qobject_cast<InputPrompt *>(QApplication::activeModalWidget());
        if (!prompt)
            return;
        came = true;
        title = prompt->windowTitle();
        message = prompt->label()->text();
        // The prompt's own focus: it holds the keyboard's when active.
        focus_in_entry = prompt->focusWidget() == prompt->entry();
        _action(*prompt);
    });
}

void PromptDriver::type(InputPrompt &prompt, const QString &text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(prompt.entry(), &commit);
}
