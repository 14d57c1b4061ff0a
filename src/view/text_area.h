#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <functional>

// The editor's text area. Key, mouse and wheel bindings are the editor's
// (an event filter of TextEditor); this class adds what needs the widget
// itself: its own painting of the selection and the cursor, so that the
// selection ranks below every coloured tag, a hook that lets the
// highlighter finish the visible lines before they are drawn, the
// selection a jump keeps apart from the cursor, and what a key types
// (Ctrl+Y redoes; Alt with a key types nothing).
class LineRepaintLayout;

class TextArea : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TextArea(QWidget *parent = nullptr);

    // Inner padding between the frame and the text, in pixels.
    void set_padding(int horizontal, int vertical);

    void set_selection_colours(const QColor &background, const QColor &foreground);
    void set_cursor_colour(const QColor &colour);

    // Called with the numbers of the first and the last visible block
    // before painting, and as the view scrolls vertically: lines brought
    // up to date from inside the paint each ask for a repaint, and every
    // scroll step painted the whole view twice.
    void set_before_paint(std::function<void(int first_visible_block, int last_visible_block)> hook);
    // The document's layout, which this text area made.
    LineRepaintLayout &line_layout() const;
    // Moves the insertion cursor to `position` and leaves the selection
    // where it is, as a jump to a line does: it stays shown, and
    // `selection()`, copy and cut act on it, until the cursor next moves,
    // a new selection is made or the text area is clicked.
    void move_cursor_keeping_selection(int position);
    // The first visible line and how many of its display lines (a wrapped
    // line) are scrolled past.
    struct ViewTop {
        int block = 0;
        int display_line = 0;
    };
    ViewTop view_top() const;
    // Puts the insertion cursor at `position` with nothing selected, a kept
    // selection included, and shows `top` at the top of the view, which
    // does not follow the cursor.
    void place_cursor(int position, ViewTop top);
    // Wrapping on or off, the view keeping its top line (Qt's switch would
    // scroll to the cursor, colouring every line on the way).
    void set_wrapping(bool on);
    // The selected stretch: the cursor's own, or else the one a move kept.
    QTextCursor selection() const;
    // Copy and cut of `selection()`.
    void copy_selection();
    void cut_selection();

    int first_visible_block_number() const;
    int last_visible_block_number() const;

    // The input method's questions, answered in this widget's coordinates.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

protected:
    // Copy, cut, drag and the X11 selection: the selected characters as
    // they are.
    QMimeData *createMimeDataFromSelection() const override;
    // Qt takes a finished composition's text off only the line the cursor
    // ends in: a commit that breaks the line left it showing in the line it
    // began in, where the document has no such text.
    void inputMethodEvent(QInputMethodEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Without wrapping a line's layout does not depend on the width, yet Qt
    // lays the whole document out again for a new one, making a layout
    // object for every line (seconds and 260 bytes a line in a large file):
    // not for a wider view.
    void resizeEvent(QResizeEvent *event) override;

private:
    QColor _selection_background;
    QColor _selection_foreground;
    QColor _cursor_colour;
    std::function<void(int, int)> _before_paint;
    // The view is being set in steps: the lines it passes on the way need
    // no colours.
    bool _placing_view = false;
    // Qt has laid the document out for a width once.
    bool _width_given = false;
    // Follows edits as any cursor does; null when no selection is kept.
    QTextCursor _kept_selection;

    bool keeps_a_selection() const;
    void drop_kept_selection();
    void keep_horizontal_range();
    // Makes `change` and then shows `top` at the top of the view, at the
    // same horizontal place, colouring no line on the way.
    void show_after(ViewTop top, const std::function<void()> &change);
};
