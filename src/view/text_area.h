#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <functional>

// The editor's text area. Key, mouse and wheel bindings are the editor's
// (an event filter of TextEditor); this class adds what needs the widget
// itself: its own painting of the selection and the cursor, so that the
// selection ranks below every coloured tag, and a hook that lets the
// highlighter finish the visible lines before they are drawn.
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
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _selection_background;
    QColor _selection_foreground;
    QColor _cursor_colour;
    std::function<void(int, int)> _before_paint;
};
