#pragma once

#include <QColor>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class QPlainTextEdit;
class QTextBlock;

// The line-number column beside a text area. It is laid out left of the text
// area (not inside its viewport margins) and spans the height of the frame
// that holds it; it paints the numbers of the visible lines, right-aligned
// against its right inner margin, each level with the first display line of
// its line, so the numbers stay level with word wrap on as well.
//
// It keeps only N, the number of lines to number, which the editor sets at
// each rebuild; everything else is read from the text area when painting.
// Its font (QWidget::font) is the line-number font: it measures its width and
// paints its numbers in it.
class LineNumberGutter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int inner_margin = 4;  // pixels on each side
    static constexpr int min_width_chars = 4;

    explicit LineNumberGutter(QPlainTextEdit *text_area, QWidget *parent = nullptr);

    // Numbers the lines 1 to `count` (at least 1) and sets the width for them.
    void set_line_count(int count);
    // The rebuild: N becomes the number of lines of the text area's document.
    void rebuild();
    int line_count() const { return _line_count; }

    // Width in characters of the font: the greater of 4 and the digits of N
    // plus one.
    static int width_in_chars_for(int line_count);
    int width_in_chars() const { return width_in_chars_for(_line_count); }
    // Width in pixels for the current font, inner margins included.
    int width_in_pixels() const;

    void set_colors(const QColor &background, const QColor &foreground);
    QColor background_color() const { return _background; }
    QColor foreground_color() const { return _foreground; }

    // The numbers on screen as painted: for each, the box of its text in this
    // widget's coordinates (top and height of the display line it stands
    // beside, left and width of the digits). A paint of part of the widget
    // replaces the numbers in that part.
    QMap<int, QRectF> painted_numbers() const { return _painted; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct NumberBox
    {
        int number;
        QRectF box;
        qreal baseline;
    };

    // The numbers of the visible lines that reach into `dirty` and where they
    // go, in this widget's coordinates, with the band of the widget in which
    // the text shows.
    QVector<NumberBox> _visible_numbers(const QRectF &dirty, QRectF *text_band) const;
    // Where `block` begins, in the text area's viewport.
    qreal _top_in_viewport(const QTextBlock &block) const;
    // Vertical offset from the text area's viewport to this widget.
    int _viewport_offset() const;
    void _update_width();
    void _on_text_update(const QRect &rect, int dy);

    QPointer<QPlainTextEdit> _text_area;
    int _line_count = 0;
    QColor _background{0x25, 0x25, 0x26};
    QColor _foreground{0x85, 0x85, 0x85};
    QMap<int, QRectF> _painted;
};
