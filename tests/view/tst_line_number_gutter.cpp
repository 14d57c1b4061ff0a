#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>
#include <cmath>
#include <memory>

#include "app/text_editor.h"
#include "support/editor_fixture.h"
#include "view/line_number_gutter.h"
#include "view/text_area.h"
#include "support/screen_rows.h"
#include "support/settle.h"

namespace {

// A text area that lets the test read the geometry the text area paints with.
class GeometryTextEdit : public QPlainTextEdit
{
public:
    using QPlainTextEdit::blockBoundingGeometry;
    using QPlainTextEdit::contentOffset;
    using QPlainTextEdit::firstVisibleBlock;
};

QFont editor_font(int size)
{
    QFont font(QStringLiteral("Consolas"), size);
    font.setStyleHint(QFont::Monospace);
    return font;
}

// The gutter beside a framed text area, as the main window lays them out.
struct Editor
{
    QWidget window;
    GeometryTextEdit *text = new GeometryTextEdit;
    LineNumberGutter *gutter = new LineNumberGutter(text);

    explicit Editor(int font_size = 12)
    {
        auto *layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(gutter);
        layout->addWidget(text);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        set_font_size(font_size);
        window.resize(520, 400);
    }

    void set_font_size(int size)
    {
        text->setFont(editor_font(size));
        gutter->setFont(editor_font(size));
    }

    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // Top of the first display line of `block` in gutter coordinates, as the
    // text area paints it.
    qreal first_line_top(const QTextBlock &block) const
    {
        const qreal in_viewport =
            text->blockBoundingGeometry(block).translated(text->contentOffset()).top()
            + block.layout()->lineAt(0).y();
        const QPoint viewport_origin = text->viewport()->mapTo(&window, QPoint());
        const QPoint gutter_origin = gutter->mapTo(&window, QPoint());
        return in_viewport + viewport_origin.y() - gutter_origin.y();
    }
};

}  // namespace

class TestLineNumberGutter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void width_follows_line_count_data();
    void width_follows_line_count();
    void text_area_narrows_at_once();
    void numbers_level_with_lines_data();
    void numbers_level_with_lines();
    void numbers_level_with_text_on_screen_data();
    void numbers_level_with_text_on_screen();
    void follows_scrolling();
    void numbers_stay_beside_a_composition_data();
    void numbers_stay_beside_a_composition();
    void repainting_a_band_redraws_it_whole_data();
    void repainting_a_band_redraws_it_whole();
    void paints_in_its_colours();
    void numbers_only_up_to_line_count();
};

void TestLineNumberGutter::width_follows_line_count_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("chars");

    QTest::newRow("empty document") << QString() << 1 << 4;
    QTest::newRow("one line") << QStringLiteral("abc") << 1 << 4;
    QTest::newRow("final line feed") << QStringLiteral("abc\n") << 2 << 4;
    QTest::newRow("999 lines") << screen_rows::numbered_lines(999) << 999 << 4;
    QTest::newRow("1,000 lines") << screen_rows::numbered_lines(1000) << 1000 << 5;
    QTest::newRow("9,999 lines") << screen_rows::numbered_lines(9999) << 9999 << 5;
    QTest::newRow("10,000 lines") << screen_rows::numbered_lines(10000) << 10000 << 6;
    QTest::newRow("10,000 lines by a final line feed")
        << screen_rows::numbered_lines(9999) + QLatin1Char('\n') << 10000 << 6;
}

void TestLineNumberGutter::width_follows_line_count()
{
    QFETCH(QString, document);
    QFETCH(int, lines);
    QFETCH(int, chars);

    Editor editor;
    QVERIFY(editor.show());
    const int empty_width = editor.gutter->width();

    editor.text->setPlainText(document);
    editor.gutter->rebuild();
    settle();

    QCOMPARE(editor.gutter->line_count(), lines);
    QCOMPARE(editor.gutter->width_in_chars(), chars);
    // Measured as the widget measures: a widget's font carries its screen's
    // resolution, a free QFont does not.
    const qreal char_width =
        QFontMetricsF(editor.gutter->font()).horizontalAdvance(QLatin1Char('0'));
    QCOMPARE(editor.gutter->width(),
             int(std::ceil(chars * char_width)) + 2 * LineNumberGutter::inner_margin);
    // Four characters is also the width before any rebuild.
    QVERIFY(std::abs(empty_width - (editor.gutter->width() - (chars - 4) * char_width)) <= 1);

    // The last number fits with room to spare and stands against the margin.
    editor.text->moveCursor(QTextCursor::End);
    editor.text->ensureCursorVisible();
    settle();
    const QMap<int, QRectF> painted = editor.gutter->painted_numbers();
    QVERIFY2(painted.contains(lines), qPrintable(QString::number(painted.lastKey())));
    const QRectF last = painted.value(lines);
    QCOMPARE(last.right(), qreal(editor.gutter->width() - LineNumberGutter::inner_margin));
    QVERIFY(last.left() >= LineNumberGutter::inner_margin + char_width - 1);
}

// A file's text goes in right after the gutter is set for its lines: the text
// area must have its new width by then, or Qt lays out every line of the new
// text again when the width changes.
void TestLineNumberGutter::text_area_narrows_at_once()
{
    Editor editor;
    QVERIFY(editor.show());
    const int gutter_before = editor.gutter->width();
    const int text_before = editor.text->width();

    editor.gutter->set_line_count(100000);

    const int growth = editor.gutter->width() - gutter_before;
    QVERIFY(growth > 0);
    QCOMPARE(editor.text->width(), text_before - growth);
}

void TestLineNumberGutter::numbers_level_with_lines_data()
{
    QTest::addColumn<int>("font_size");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<double>("scroll_fraction");

    for (int size : {8, 12, 40}) {
        for (bool wrap : {false, true}) {
            for (double fraction : {0.0, 0.5, 1.0}) {
                const QString name = QStringLiteral("%1 pt, wrap %2, scrolled to %3")
                                         .arg(size)
                                         .arg(wrap ? QStringLiteral("on") : QStringLiteral("off"))
                                         .arg(fraction);
                QTest::newRow(qPrintable(name)) << size << wrap << fraction;
            }
        }
    }
}

void TestLineNumberGutter::numbers_level_with_lines()
{
    QFETCH(int, font_size);
    QFETCH(bool, wrap);
    QFETCH(double, scroll_fraction);

    Editor editor;
    // The last line is short, so that its number shows at the end of the view.
    editor.text->setPlainText(screen_rows::numbered_lines(301, 3, 120));
    editor.gutter->rebuild();
    QVERIFY(editor.show());

    // Change what the text area shows while it is on screen: the gutter must
    // repaint by itself.
    editor.set_font_size(font_size);
    editor.text->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    settle();
    QScrollBar *bar = editor.text->verticalScrollBar();
    bar->setValue(int(std::lround(bar->maximum() * scroll_fraction)));
    settle();

    const QMap<int, QRectF> painted = editor.gutter->painted_numbers();
    const int viewport_height = editor.text->viewport()->height();
    const qreal line_height = QFontMetricsF(editor.text->font()).height();
    int wrapped_lines = 0;
    int expected_count = 0;
    for (QTextBlock block = editor.text->firstVisibleBlock(); block.isValid(); block = block.next()) {
        const qreal in_viewport = editor.text->blockBoundingGeometry(block)
                                      .translated(editor.text->contentOffset())
                                      .top();
        if (in_viewport >= viewport_height)
            break;
        if (block.layout()->lineCount() > 1)
            ++wrapped_lines;
        if (in_viewport + block.layout()->lineAt(0).height() <= 0)
            continue;  // its first display line is scrolled out of view
        const int number = block.blockNumber() + 1;
        QVERIFY2(painted.contains(number), qPrintable(QStringLiteral("line %1").arg(number)));
        const QRectF box = painted.value(number);
        QVERIFY2(std::abs(box.top() - editor.first_line_top(block)) <= 1,
                 qPrintable(QStringLiteral("line %1 at %2, text at %3")
                                .arg(number)
                                .arg(box.top())
                                .arg(editor.first_line_top(block))));
        QVERIFY(std::abs(box.height() - line_height) <= 1);
        QCOMPARE(box.right(), qreal(editor.gutter->width() - LineNumberGutter::inner_margin));
        ++expected_count;
    }
    QCOMPARE(painted.size(), expected_count);
    QVERIFY(expected_count > 0);
    // The rows that wrap must really wrap, or they test nothing more.
    QCOMPARE(wrapped_lines > 0, wrap);
}

void TestLineNumberGutter::numbers_level_with_text_on_screen_data()
{
    QTest::addColumn<bool>("whole_editor");
    QTest::addColumn<int>("font_size");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<double>("scroll_fraction");

    for (bool whole_editor : {false, true}) {
        for (int size : {8, 12, 40}) {
            for (bool wrap : {false, true}) {
                for (double fraction : {0.0, 0.6}) {
                    const QString name = QStringLiteral("%1: %2 pt, wrap %3, scrolled to %4")
                                             .arg(whole_editor ? QStringLiteral("editor") : QStringLiteral("gutter"))
                                             .arg(size)
                                             .arg(wrap ? QStringLiteral("on") : QStringLiteral("off"))
                                             .arg(fraction);
                    QTest::newRow(qPrintable(name)) << whole_editor << size << wrap << fraction;
                }
            }
        }
    }
}

// Each line of the text starts with its own number, so the digits in the
// gutter and in the text are the same glyphs: their ink must share its rows,
// also after the scrollbar moved the view. Checked on the gutter beside a
// plain text area, and in the editor's window, where the editor's own
// commands set the size and the wrap and the editor rebuilds the gutter.
void TestLineNumberGutter::numbers_level_with_text_on_screen()
{
    QFETCH(bool, whole_editor);
    QFETCH(int, font_size);
    QFETCH(bool, wrap);
    QFETCH(double, scroll_fraction);

    std::unique_ptr<Editor> bare;
    std::unique_ptr<EditorFixture> fixture;
    QWidget *window = nullptr;
    QPlainTextEdit *text = nullptr;
    LineNumberGutter *gutter = nullptr;
    if (whole_editor) {
        fixture = std::make_unique<EditorFixture>();
        fixture->editor->set_font_size(font_size);
        fixture->editor->toggle_wrap(wrap);
        window = fixture->root;
        text = fixture->editor->text;
        gutter = fixture->editor->line_numbers;
    } else {
        bare = std::make_unique<Editor>(font_size);
        bare->text->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        window = &bare->window;
        text = bare->text;
        gutter = bare->gutter;
    }
    // Keep the text cursor's bar out of the compared lines.
    text->setCursorWidth(0);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Every second line takes about one and a half display lines when
    // wrapped, so that several lines show at every size.
    const QFontMetricsF metrics(text->font());
    const int blanks_per_line = int(text->viewport()->width() / metrics.horizontalAdvance(QLatin1Char(' ')));
    text->setPlainText(screen_rows::numbered_lines(200, 2, blanks_per_line * 3 / 4));
    if (!whole_editor)
        gutter->rebuild();
    settle();
    QCOMPARE(text->document()->lineCount() > text->document()->blockCount(), wrap);
    QScrollBar *bar = text->verticalScrollBar();
    bar->setValue(int(std::lround(bar->maximum() * scroll_fraction)));
    settle();

    const QImage shot = window->grab().toImage();
    const QRect gutter_rect(gutter->mapTo(window, QPoint()), gutter->size());
    const QRect viewport_rect(text->viewport()->mapTo(window, QPoint()), text->viewport()->size());
    // The left padding of both holds nothing but their background.
    const QColor gutter_background = shot.pixelColor(gutter_rect.left() + 1, gutter_rect.center().y());
    const QColor text_background = shot.pixelColor(viewport_rect.left() + 1, viewport_rect.center().y());

    int compared = 0;
    for (QTextBlock block = text->cursorForPosition(QPoint(0, 0)).block(); block.isValid(); block = block.next()) {
        const int top = viewport_rect.top() + text->cursorRect(QTextCursor(block)).top();
        // Finding the geometry lays the line out; only then has it lines.
        const int bottom = top + int(std::ceil(block.layout()->lineAt(0).height()));
        if (bottom > viewport_rect.bottom())
            break;
        if (top < viewport_rect.top())
            continue;  // its first display line is scrolled out
        const QString number = QString::number(block.blockNumber() + 1);
        const int number_right = viewport_rect.left()
                                 + int(std::ceil(text->document()->documentMargin() + metrics.horizontalAdvance(number)));
        const auto in_gutter = screen_rows::ink_rows(
            shot, QRect(QPoint(gutter_rect.left(), top), QPoint(gutter_rect.right(), bottom - 1)),
            gutter_background);
        const auto in_text = screen_rows::ink_rows(
            shot, QRect(QPoint(viewport_rect.left(), top), QPoint(number_right, bottom - 1)),
            text_background);
        const QString where = QStringLiteral("line %1: gutter %2..%3, text %4..%5")
                                  .arg(number)
                                  .arg(in_gutter.first)
                                  .arg(in_gutter.second)
                                  .arg(in_text.first)
                                  .arg(in_text.second);
        QVERIFY2(in_text.first >= 0, qPrintable(where));
        QVERIFY2(in_gutter == in_text, qPrintable(where));
        ++compared;
    }
    QVERIFY(compared >= 3);
}

void TestLineNumberGutter::follows_scrolling()
{
    Editor editor;
    editor.text->setPlainText(screen_rows::numbered_lines(500));
    editor.gutter->rebuild();
    QVERIFY(editor.show());
    settle();
    QCOMPARE(editor.gutter->painted_numbers().firstKey(), 1);

    for (int top_line : {100, 37, 480}) {
        editor.text->verticalScrollBar()->setValue(top_line);
        settle();
        const int first = editor.text->firstVisibleBlock().blockNumber() + 1;
        QVERIFY(first > 1);
        QCOMPARE(editor.gutter->painted_numbers().firstKey(), first);
    }
}

void TestLineNumberGutter::numbers_stay_beside_a_composition_data()
{
    QTest::addColumn<int>("top_line");
    QTest::addColumn<bool>("at_start");
    QTest::addColumn<bool>("wrap");

    QTest::newRow("end of the top line") << 1 << false << false;
    QTest::newRow("end of the top line, further down") << 20 << false << false;
    QTest::newRow("start of the top line") << 5 << true << false;
    QTest::newRow("start of the top line, wrapped") << 5 << true << true;
    QTest::newRow("end of the top line, wrapped") << 5 << false << true;
}

// An input method composing a long text on the top line: every visible
// line keeps its number, level with it, from the top line on.
void TestLineNumberGutter::numbers_stay_beside_a_composition()
{
    QFETCH(int, top_line);
    QFETCH(bool, at_start);
    QFETCH(bool, wrap);
    Editor editor;
    editor.text->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    editor.text->setPlainText(screen_rows::numbered_lines(60));
    editor.gutter->rebuild();
    QVERIFY(editor.show());
    editor.text->setFocus();
    settle();
    editor.text->verticalScrollBar()->setValue(top_line);
    settle();
    QTextCursor cursor(editor.text->document()->findBlockByNumber(top_line));
    if (!at_start)
        cursor.movePosition(QTextCursor::EndOfBlock);
    editor.text->setTextCursor(cursor);
    editor.text->verticalScrollBar()->setValue(top_line);
    settle();

    const QString composing(100, QChar(0x3042));
    QInputMethodEvent event(composing, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, composing.size(), 1, QVariant())});
    QCoreApplication::sendEvent(editor.text, &event);
    editor.text->verticalScrollBar()->setValue(top_line);
    settle();
    editor.gutter->repaint();
    settle();

    const QTextBlock top = editor.text->firstVisibleBlock();
    QCOMPARE(top.blockNumber(), top_line);
    const QMap<int, QRectF> painted = editor.gutter->painted_numbers();
    QVERIFY(!painted.isEmpty());
    QCOMPARE(painted.firstKey(), top_line + 1);
    for (QTextBlock block = top; block.isValid() && painted.contains(block.blockNumber() + 1); block = block.next())
        QCOMPARE(painted.value(block.blockNumber() + 1).top(), editor.first_line_top(block));
}

void TestLineNumberGutter::repainting_a_band_redraws_it_whole_data()
{
    QTest::addColumn<qreal>("from_line");
    QTest::addColumn<qreal>("lines");

    QTest::newRow("one line") << 4.0 << 1.0;
    QTest::newRow("half a line, top half") << 6.0 << 0.5;
    QTest::newRow("across two numbers") << 8.5 << 1.0;
    QTest::newRow("a sliver") << 10.3 << 0.1;
}

// The window system may expose a band of the gutter alone: what shows
// there must then be what a full paint shows, numbers cut by the band's edges
// included, and the numbers elsewhere stay known as painted.
void TestLineNumberGutter::repainting_a_band_redraws_it_whole()
{
    QFETCH(qreal, from_line);
    QFETCH(qreal, lines);

    Editor editor;
    editor.text->setPlainText(screen_rows::numbered_lines(60));
    editor.gutter->rebuild();
    QVERIFY(editor.show());
    settle();
    const QMap<int, QRectF> all = editor.gutter->painted_numbers();
    QVERIFY(all.size() > 12);
    QImage full(editor.gutter->size(), QImage::Format_RGB32);
    editor.gutter->render(&full);

    // The band alone painted onto white: inside it, the full paint's pixels.
    const qreal line_height = all.value(2).top() - all.value(1).top();
    const QRect band(0, qRound(all.value(1).top() + (from_line - 1) * line_height), editor.gutter->width(),
                     qMax(1, qRound(lines * line_height)));
    QImage partial(editor.gutter->size(), QImage::Format_RGB32);
    partial.fill(Qt::white);
    editor.gutter->render(&partial, band.topLeft(), QRegion(band));

    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = 0; x < band.width(); ++x)
            QVERIFY2(partial.pixel(x, y) == full.pixel(x, y),
                     qPrintable(QStringLiteral("%1,%2 in the band %3..%4").arg(x).arg(y).arg(band.top()).arg(band.bottom())));
    QCOMPARE(editor.gutter->painted_numbers(), all);
}

void TestLineNumberGutter::paints_in_its_colours()
{
    Editor editor;
    editor.text->setPlainText(QStringLiteral("one\ntwo"));
    editor.gutter->rebuild();
    const QColor background(QStringLiteral("#F0F0F0"));
    const QColor foreground(QStringLiteral("#237893"));
    editor.gutter->set_colors(background, foreground);
    QVERIFY(editor.show());
    settle();

    const QImage image = editor.gutter->grab().toImage();
    QCOMPARE(image.pixelColor(0, 0), background);
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), background);
    const QRect box = editor.gutter->painted_numbers().value(1).toAlignedRect();
    QVERIFY(!box.isEmpty());
    bool has_foreground = false;
    for (int y = box.top(); y <= box.bottom() && !has_foreground; ++y)
        for (int x = box.left(); x <= box.right() && !has_foreground; ++x)
            has_foreground = image.pixelColor(x, y) == foreground;
    QVERIFY(has_foreground);
}

void TestLineNumberGutter::numbers_only_up_to_line_count()
{
    Editor editor;
    editor.text->setPlainText(screen_rows::numbered_lines(5));
    QVERIFY(editor.show());
    settle();
    // Nothing is numbered before the first rebuild.
    QVERIFY(editor.gutter->painted_numbers().isEmpty());

    editor.gutter->set_line_count(3);
    settle();
    QCOMPARE(editor.gutter->painted_numbers().keys(), (QList<int>{1, 2, 3}));

    editor.gutter->rebuild();
    settle();
    QCOMPARE(editor.gutter->painted_numbers().keys(), (QList<int>{1, 2, 3, 4, 5}));
}

QTEST_MAIN(TestLineNumberGutter)
#include "tst_line_number_gutter.moc"
