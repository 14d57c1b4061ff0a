#pragma once

#include <QHash>
#include <QVector>
#include <QStaticText>
#include <QString>
#include <QWidget>

// The status bar: a one-line text label with a sunken border of one pixel
// around it and the padding inside the border, between it and the text.
//
// Not a QLabel: a label's new text asks the window to lay its widgets out
// again, and the text changes with every key (that relayout was 5 % of a
// keystroke's CPU under X). Its size comes from the font alone, never from the
// text, so a new text only repaints it; a long path is cut at the right
// edge instead of widening the window.
class StatusBar : public QWidget
{
    Q_OBJECT

public:
    explicit StatusBar(const QString &text, QWidget *parent = nullptr);

    QString text() const { return _text; }
    void setText(const QString &text);

    // Space between the border and the text, in pixels.
    void set_padding(int horizontal, int vertical);

    static constexpr int border_width = 1;

    // One line of text and the padding.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QRect inside_border() const;
    // Draws the text as runs of digits and of other characters, each laid
    // out once: with every key only the numbers change, and shaping the
    // whole text again (the Japanese labels through a fallback font) was a
    // quarter of a keystroke's CPU. False, drawing nothing, for a text whose
    // runs could shape differently apart (right to left, joined scripts).
    bool draw_in_runs(QPainter &painter);

    // Where the text drawn last starts to differ from `text`, in pixels from
    // the widget's left; the whole inside when that is not known.
    int left_of_change(const QString &text) const;

    QString _text;
    QHash<QString, QStaticText> _runs;
    // The runs of the text drawn last: where each starts in the text and
    // on screen. Empty when it was not drawn in runs.
    struct RunStart
    {
        int at;
        qreal x;
    };
    QVector<RunStart> _drawn;
};
