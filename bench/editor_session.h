#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "bench_dialogs.h"

class QMainWindow;
class TextEditor;

// How a file gets into the editor: the editor's own open_file (the open
// dialog answered with the path), or, where open_file does not load files
// yet, reading the file and setPlainText plus change_language.
enum class OpenRoute { OpenFile, SetPlainText };

// A real TextEditor on a shown main window (offscreen), with the helpers the
// scenarios drive it through.
class EditorSession
{
public:
    explicit EditorSession(OpenRoute route);
    ~EditorSession();
    EditorSession(const EditorSession &) = delete;
    EditorSession &operator=(const EditorSession &) = delete;

    TextEditor &editor() const { return *_editor; }

    // Opens the file in language mode `mode` by the session's route. Only
    // what the next paint needs is coloured; the rest follows when idle.
    void open(const QString &path, const QString &mode);
    // Runs open_file on `path`; true when the document then holds the
    // file's text. `message` gets what the editor said otherwise.
    bool try_open_file(const QString &path, QString *message);

    // Processes events until the highlighter's idle work is done and the
    // pending paints are made.
    void settle();
    // Synchronous paint of the text area and the gutter.
    void repaint();
    // One key typed into the text area: press (the edit), release (the
    // editor's refresh), `extra_work` if any, then the repaint. The time of
    // it all in ms.
    double timed_key(int key, const QString &key_text = QString(),
                     const std::function<void()> &extra_work = {});

    // Puts the cursor at the start or end of a line and scrolls it into view.
    void put_cursor(int block_number, bool at_end);
    int line_count() const;
    // True when the last visible line with text has formats (it was coloured for the paint).
    bool last_visible_line_formatted() const;

private:
    OpenRoute _route;
    BenchDialogs _dialogs;  // outlives the editor, which refers to it
    std::unique_ptr<QMainWindow> _window;
    TextEditor *_editor;  // child of the window
};
