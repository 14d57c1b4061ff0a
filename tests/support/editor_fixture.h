#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>

#include "app/text_editor.h"
#include "support/cursor_noting_dialogs.h"
#include "view/status_bar.h"  // the editor's status_bar, which tests read

// A real TextEditor on a real main window, with scripted standard dialogs
// and a temporary folder for the files it opens and saves.
class EditorFixture
{
public:
    CursorNotingDialogs dialogs;
    QTemporaryDir dir;
    QPointer<QMainWindow> root;
    TextEditor *editor = nullptr;

    EditorFixture();
    ~EditorFixture();
    EditorFixture(const EditorFixture &) = delete;
    EditorFixture &operator=(const EditorFixture &) = delete;

    QString path(const QString &name) const;
    bool modified() const;
    QString content() const;

    // The window title for a document called `end`.
    static QString title(const QString &end);

    // Opens `file` through the open dialog (no discard question expected
    // to need an answer beyond those already queued).
    void open(const QString &file);
};
