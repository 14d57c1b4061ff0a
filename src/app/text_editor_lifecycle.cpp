#include "app/text_editor.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "text/dialogs.h"
#include "view/text_area.h"
#include "files/blank_text.h"
#include "files/command_line.h"
#include "files/file_types.h"
#include "search/line_target.h"

void TextEditor::_update_title()
{
    const QString name = filename ? QFileInfo(*filename).fileName() : QStringLiteral("無題");
    const QString marker = text->document()->isModified() ? QStringLiteral(" *") : QString();
    root->setWindowTitle(QStringLiteral("テキストエディタ - 碧硯綴帖 ver.2.17 - %1%2").arg(name, marker));
}

void TextEditor::_on_text_modified()
{
    // Both ways: an undo back to the saved text clears the flag, and the
    // marker must not outlive it.
    _update_title();
}

bool TextEditor::_confirm_discard()
{
    // An untitled document of white space alone is as good as empty; the
    // text is read only when the flag leaves the question open.
    const bool needs_question = text->document()->isModified()
                                || (!filename && !blank_text::is_blank(buffer_text()));
    if (!needs_question)
        return true;
    switch (dialogs().ask_yes_no_cancel(root, QStringLiteral("確認"),
                                        QStringLiteral("変更が保存されていません。保存しますか？"))) {
    case Dialogs::Answer::Yes:
        // Saved only when the flag is clear: a cancelled dialog and a failed
        // write both leave it set. An untitled text whose flag was clear
        // already is saved only if it now has a name.
        save_file();
        return !text->document()->isModified() && filename;
    case Dialogs::Answer::No:
        return true;
    case Dialogs::Answer::Cancel:
        break;
    }
    return false;
}

void TextEditor::new_file()
{
    if (_busy || !_confirm_discard())
        return;
    // An ordinary edit: undo can bring the previous text back.
    QTextCursor cursor(text->document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    filename.reset();
    change_language(QStringLiteral("python"));
    text->document()->setModified(false);
    _update_title();
    update_line_numbers();
    highlight_syntax();
}

void TextEditor::_on_close()
{
    if (_busy || !_confirm_discard())
        return;
    _closing = true;
    // Closed from the event loop: a close request of the window itself is
    // still being delivered here, and Qt ignores a second close meanwhile.
    QMetaObject::invokeMethod(root, &QWidget::close, Qt::QueuedConnection);
}

void TextEditor::open_from_command_line(const QString &path, std::optional<qint64> line)
{
    const QString absolute = CommandLine::absolute_path(path);
    const QFileInfo info(absolute);
    // A dangling link is not "nothing there": saving would write through it,
    // so it goes to the read and its error box like any unreadable path.
    if (!info.exists() && !info.isSymLink()) {
        filename = absolute;
        change_language(FileTypes::mode_for_open(FileTypes::extension_of(path)).value_or(language_mode));
        _update_title();
        _update_status_bar();
        return;
    }
    if (!_load_file(absolute) || !line)
        return;
    QTextCursor cursor(text->document());
    cursor.setPosition(LineTarget::position_for(*text->document(), *line));
    text->setTextCursor(cursor);
    text->centerCursor();
}
