#pragma once

#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QTextDocument>
#include <memory>

#include "view/text_area.h"
#include "app/text_editor.h"
#include "support/scripted_dialogs.h"
#include "utf16_literal.h"

// Scripted dialogs that also note whether the busy cursor was up when each
// dialog came: a dialog must never appear under a busy cursor.
struct CursorNotingDialogs : ScriptedDialogs
{
    int shown_while_busy = 0;

    void note() { shown_while_busy += QGuiApplication::overrideCursor() != nullptr; }

    Answer ask_yes_no_cancel(QWidget *owner, const QString &title, const QString &text) override
    {
        note();
        return ScriptedDialogs::ask_yes_no_cancel(owner, title, text);
    }
    void show_error(QWidget *owner, const QString &title, const QString &text) override
    {
        note();
        ScriptedDialogs::show_error(owner, title, text);
    }
    QString get_open_path(QWidget *owner, const QList<FileFilter> &filters) override
    {
        note();
        return ScriptedDialogs::get_open_path(owner, filters);
    }
    QString get_save_path(QWidget *owner, const SaveRequest &request) override
    {
        note();
        return ScriptedDialogs::get_save_path(owner, request);
    }
};

// A real TextEditor on a real main window, with scripted standard dialogs
// and a temporary folder for the files it opens and saves.
struct EditorFixture
{
    CursorNotingDialogs dialogs;
    QTemporaryDir dir;
    QPointer<QMainWindow> root;
    TextEditor *editor = nullptr;

    EditorFixture()
        : root(new QMainWindow)
    {
        // As in the program: closing the main window destroys it.
        root->setAttribute(Qt::WA_DeleteOnClose);
        editor = new TextEditor(root, &dialogs);
    }
    ~EditorFixture() { delete root.data(); }
    EditorFixture(const EditorFixture &) = delete;
    EditorFixture &operator=(const EditorFixture &) = delete;

    QString path(const QString &name) const { return dir.filePath(name); }
    bool modified() const { return editor->text->document()->isModified(); }
    QString content() const { return editor->text->toPlainText(); }

    static QString title(const QString &end)
    {
        return QStringLiteral("テキストエディタ - 碧硯綴帖 ver.2.17 - ") + end;
    }

    // Opens `file` through the open dialog (no discard question expected
    // to need an answer beyond those already queued).
    void open(const QString &file)
    {
        dialogs.open_paths.enqueue(file);
        editor->open_file();
    }
};

