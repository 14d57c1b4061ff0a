#include <QtTest>

#include <QAction>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QMainWindow>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "app/text_editor.h"
#include "highlight/buffer_highlighter.h"
#include "support/format_texts.h"
#include "support/pixel_count.h"
#include "support/menu_entries.h"
#include "support/scripted_dialogs.h"
#include "view/line_number_gutter.h"
#include "view/text_area.h"

// Japanese typed through an input method, as fcitx5 or ibus send it: the
// preedit shows the input method's own formats whatever the tags around
// it, commits are edits like typing, and the candidate window is put at
// the caret.
namespace {

// The format a character of the layout (preedit included) is drawn with:
// every format range over it merged in order, as QTextLayout resolves them.
QTextCharFormat drawn_format(const QTextLayout *layout, int position)
{
    QTextCharFormat format;
    for (const QTextLayout::FormatRange &range : layout->formats()) {
        if (position >= range.start && position < range.start + range.length)
            format.merge(range.format);
    }
    return format;
}

QString brush_text(const QTextCharFormat &format, QTextFormat::Property property)
{
    return format.hasProperty(property) ? format.brushProperty(property).color().name().toUpper()
                                        : QStringLiteral("-");
}

// "FG/BG" of a layout character, "-" for an option no format sets.
QString colours_at(const QTextLayout *layout, int position)
{
    const QTextCharFormat format = drawn_format(layout, position);
    return brush_text(format, QTextFormat::ForegroundBrush) + QLatin1Char('/')
           + brush_text(format, QTextFormat::BackgroundBrush);
}

}  // namespace

class TestInputMethod : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void preedit_shows_only_its_own_formats_data();
    void preedit_shows_only_its_own_formats();
    void commit_replaces_the_selection_data();
    void commit_replaces_the_selection();
    void commit_is_one_undo_step();
    void commit_with_line_breaks_leaves_no_composition_data();
    void commit_with_line_breaks_leaves_no_composition();
    void cursor_rectangle_is_the_caret_data();
    void cursor_rectangle_is_the_caret();

private:
    void choose_language(const QString &language);
    // Sets the text, `|` marking where the cursor goes.
    void set_text(const QString &marked);
    void send_preedit(const QString &preedit, const QTextCharFormat &segment);
    QString tag_colours(int position) const;
    QRect preedit_cell() const;

    QMainWindow *root = nullptr;
    TextEditor *editor = nullptr;
    ScriptedDialogs dialogs;
};

void TestInputMethod::init()
{
    root = new QMainWindow;
    editor = new TextEditor(root, &dialogs);
    root->show();
    QVERIFY(QTest::qWaitForWindowActive(root));
    editor->text->setFocus();
}

void TestInputMethod::cleanup()
{
    delete root;
    root = nullptr;
    editor = nullptr;
}

void TestInputMethod::choose_language(const QString &language)
{
    QAction *action = menu_entries::action(root, QStringLiteral("言語モード"), language);
    QVERIFY(action);
    action->trigger();
}

void TestInputMethod::set_text(const QString &marked)
{
    const int at = marked.indexOf(QLatin1Char('|'));
    QVERIFY(at >= 0);
    editor->text->setPlainText(QString(marked).remove(at, 1));
    QTextCursor cursor = editor->text->textCursor();
    cursor.setPosition(at);
    editor->text->setTextCursor(cursor);
    editor->on_key_release();
    QCoreApplication::processEvents();
}

void TestInputMethod::send_preedit(const QString &preedit, const QTextCharFormat &segment)
{
    // As Mozc sends a segment being converted: the segment's format over the
    // whole preedit and the preedit's cursor at its end.
    const QList<QInputMethodEvent::Attribute> attributes{
        {QInputMethodEvent::TextFormat, 0, int(preedit.size()), segment},
        {QInputMethodEvent::Cursor, int(preedit.size()), 1, QVariant()}};
    QInputMethodEvent event(preedit, attributes);
    QCoreApplication::sendEvent(editor->text, &event);
    QCoreApplication::processEvents();
}

// The colours of a character of the cursor's line, counted in the layout
// (the preedit included).
QString TestInputMethod::tag_colours(int position) const
{
    return colours_at(editor->text->textCursor().block().layout(), position);
}

// The preedit's cell in the viewport, one pixel in from each side. The
// caret stands at the preedit's end (its cursor is put there).
QRect TestInputMethod::preedit_cell() const
{
    const QTextLayout *layout = editor->text->textCursor().block().layout();
    const int start = layout->preeditAreaPosition();
    const int end = start + layout->preeditAreaText().size();
    const QTextLine line = layout->lineForTextPosition(start);
    const int width = qRound(line.cursorToX(end) - line.cursorToX(start));
    const QRect caret = editor->text->cursorRect();
    return QRect(caret.left() - width + 1, caret.top() + 1, width - 3, caret.height() - 2);
}

// ---- the preedit among coloured text -------------------------------------------

void TestInputMethod::preedit_shows_only_its_own_formats_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("zenkaku");
    QTest::addColumn<QString>("text");         // `|` where the preedit goes
    QTest::addColumn<bool>("segment_background");  // the segment format sets a background
    QTest::addColumn<QString>("before");  // "FG/BG" of the character before the preedit

    // Dark theme: the full-width highlight's background is #D32F2F; in the
    // text mode full-width characters are #D6D6D6 and ASCII letters #8AB4D8;
    // a Python name is #9CDCFE.
    QTest::newRow("after full-width text, highlight on, segment with a background")
        << "text" << true << "全角|" << true << "#D6D6D6/#D32F2F";
    QTest::newRow("after full-width text, highlight on, underlined segment")
        << "text" << true << "全角|" << false << "#D6D6D6/#D32F2F";
    QTest::newRow("inside a full-width run") << "text" << true << "全|角" << false << "#D6D6D6/#D32F2F";
    QTest::newRow("after ASCII letters in the text mode") << "text" << false << "xy|" << false << "#8AB4D8/-";
    QTest::newRow("inside a Python name after full-width text")
        << "python" << true << "名前|x = 1" << false << "#9CDCFE/#D32F2F";
    QTest::newRow("on an empty line") << "text" << true << "|" << false << QString();
}

void TestInputMethod::preedit_shows_only_its_own_formats()
{
    QFETCH(QString, language);
    QFETCH(bool, zenkaku);
    QFETCH(QString, text);
    QFETCH(bool, segment_background);
    QFETCH(QString, before);

    choose_language(language);
    if (editor->highlight_zenkaku != zenkaku)
        editor->zenkaku_var->trigger();
    set_text(text);
    const int start = editor->text->textCursor().positionInBlock();
    const QString line = editor->text->textCursor().block().text();
    QStringList line_colours;
    for (int i = 0; i < line.size(); ++i)
        line_colours << tag_colours(i);
    if (start > 0)
        QCOMPARE(line_colours[start - 1], before);

    QTextCharFormat segment;
    segment.setFontUnderline(true);
    if (segment_background)
        segment.setBackground(QColor(QStringLiteral("#0000FF")));
    const QString preedit = QStringLiteral("かな");
    send_preedit(preedit, segment);

    const QTextLayout *layout = editor->text->textCursor().block().layout();
    QCOMPARE(layout->preeditAreaText(), preedit);
    QCOMPARE(layout->preeditAreaPosition(), start);
    const QString expected = segment_background ? QStringLiteral("-/#0000FF") : QStringLiteral("-/-");
    const QColor highlight(editor->zenkaku_colors.value(editor->theme_mode, "background"));

    // Through the change's own pass, a full refresh, and a repaint after a
    // re-styling (each lays the line's formats out again).
    for (const char *step : {"input", "key release", "theme switch"}) {
        if (qstrcmp(step, "key release") == 0) {
            editor->on_key_release();
        } else if (qstrcmp(step, "theme switch") == 0) {
            editor->set_light_theme();
            editor->set_dark_theme();
        }
        editor->text->viewport()->repaint();
        for (int i = 0; i < preedit.size(); ++i) {
            QVERIFY2(tag_colours(start + i) == expected,
                     qPrintable(QStringLiteral("%1: preedit %2 shows %3").arg(step).arg(i).arg(tag_colours(start + i))));
        }
        QVERIFY2(drawn_format(layout, start).fontUnderline(), step);
        // The line's own characters keep their colours, those after the
        // preedit at their moved places.
        for (int i = 0; i < line.size(); ++i) {
            const int at = i < start ? i : i + preedit.size();
            QVERIFY2(tag_colours(at) == line_colours[i],
                     qPrintable(QStringLiteral("%1: character %2 shows %3").arg(step).arg(i).arg(tag_colours(at))));
        }
        // On screen: not one pixel of the highlight's red inside the preedit.
        const QImage image = editor->text->viewport()->grab().toImage();
        const QRect cell = preedit_cell();
        QVERIFY(cell.width() > 8 && cell.height() > 8);
        QCOMPARE(count_near(image, cell, highlight), 0);
    }

    // Committed, the text takes its tags' colours.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("仮名"));
    QCoreApplication::sendEvent(editor->text, &commit);
    editor->on_key_release();
    QVERIFY(layout->preeditAreaText().isEmpty());
    const QString committed = tag_colours(start);
    if (zenkaku)
        QCOMPARE(committed.section(QLatin1Char('/'), 1), highlight.name().toUpper());
}

// ---- commits are edits like typing -------------------------------------------

void TestInputMethod::commit_replaces_the_selection_data()
{
    QTest::addColumn<bool>("composed_first");  // a preedit came before the commit

    QTest::newRow("direct commit") << false;
    QTest::newRow("commit after composing") << true;
}

void TestInputMethod::commit_replaces_the_selection()
{
    QFETCH(bool, composed_first);

    choose_language(QStringLiteral("text"));
    set_text(QStringLiteral("abc def|"));
    QTextCursor cursor = editor->text->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    editor->text->setTextCursor(cursor);

    if (composed_first)
        send_preedit(QStringLiteral("にほん"), QTextCharFormat());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("日本"));
    QCoreApplication::sendEvent(editor->text, &commit);
    editor->on_key_release();

    QCOMPARE(editor->text->toPlainText(), QStringLiteral("日本 def"));
    QCOMPARE(editor->text->textCursor().position(), 2);
    QVERIFY(!editor->text->textCursor().hasSelection());
    QVERIFY(editor->text->document()->isModified());

    // Undo gives the selected text back, and nothing else is lost.
    while (editor->text->toPlainText() != QStringLiteral("abc def") && editor->text->document()->isUndoAvailable())
        QTest::keyClick(editor->text, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->text->toPlainText(), QStringLiteral("abc def"));
}

// Qt clears the composition only in the line the cursor ends in; the line
// it began in kept showing it (text the document does not hold), with its
// formats and cursor movement off by its length.
void TestInputMethod::commit_with_line_breaks_leaves_no_composition_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");  // `|` where the composition goes
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("after");

    QTest::newRow("inside a Python string") << "python" << "x = 'a|bc' # c" << "仮\n名" << "x = 'a仮\n名bc' # c";
    QTest::newRow("text mode, two breaks") << "text" << "ab|" << "a\nb\nc" << "aba\nb\nc";
    QTest::newRow("break at the end of the commit") << "text" << "ab|cd" << "x\n" << "abx\ncd";
}

void TestInputMethod::commit_with_line_breaks_leaves_no_composition()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(QString, commit);
    QFETCH(QString, after);

    choose_language(language);
    set_text(text);
    QTextCharFormat segment;
    segment.setFontUnderline(true);
    send_preedit(QStringLiteral("かなか"), segment);
    QInputMethodEvent finished;
    finished.setCommitString(commit);
    QCoreApplication::sendEvent(editor->text, &finished);
    editor->on_key_release();

    QCOMPARE(editor->text->toPlainText(), after);
    for (QTextBlock block = editor->text->document()->firstBlock(); block.isValid(); block = block.next()) {
        QCOMPARE(block.layout()->preeditAreaText(), QString());
        for (int i = 0; i < block.length() - 1; ++i)
            QVERIFY2(!drawn_format(block.layout(), i).fontUnderline(), qPrintable(block.text()));
    }
    // Formatted as the same text given afresh.
    const auto formats = [this] {
        editor->highlighter()->ensure_all();
        QStringList lines;
        for (QTextBlock block = editor->text->document()->firstBlock(); block.isValid(); block = block.next())
            lines << format_texts(block.layout()->formats()).join(QLatin1Char(';'));
        return lines;
    };
    const QStringList seen = formats();
    editor->text->setPlainText(after);
    QCOMPARE(seen, formats());
}

void TestInputMethod::commit_is_one_undo_step()
{
    choose_language(QStringLiteral("text"));
    set_text(QStringLiteral("|"));
    QTest::keyClicks(editor->text, QStringLiteral("ab"));
    send_preedit(QStringLiteral("にほんご"), QTextCharFormat());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("日本語"));
    QCoreApplication::sendEvent(editor->text, &commit);
    editor->on_key_release();
    QCOMPARE(editor->text->toPlainText(), QStringLiteral("ab日本語"));
    QVERIFY(editor->text->document()->isModified());
    QVERIFY(editor->root->windowTitle().endsWith(QStringLiteral(" *")));

    QTest::keyClick(editor->text, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->text->toPlainText(), QStringLiteral("ab"));
    QCOMPARE(editor->text->textCursor().position(), 2);
    QTest::keyClick(editor->text, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(editor->text->toPlainText(), QStringLiteral("ab日本語"));
}

// ---- the candidate window stands at the caret -----------------------------------

void TestInputMethod::cursor_rectangle_is_the_caret_data()
{
    QTest::addColumn<QString>("situation");

    QTest::newRow("start of the document") << "start";
    QTest::newRow("after text, gutter filled") << "text";
    QTest::newRow("during a preedit") << "preedit";
    QTest::newRow("scrolled right and down") << "scrolled";
    QTest::newRow("zoomed in") << "zoomed";
    QTest::newRow("wrapped line") << "wrapped";
}

void TestInputMethod::cursor_rectangle_is_the_caret()
{
    QFETCH(QString, situation);

    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("行%1 ").arg(i) + QString(i % 7 == 0 ? 150 : 20, QLatin1Char('x')) + QLatin1Char('\n');
    editor->text->setPlainText(text);
    QTextCursor cursor = editor->text->textCursor();
    if (situation != QLatin1String("start")) {
        const QTextBlock block = editor->text->document()->findBlockByNumber(situation == QLatin1String("start") ? 0 : 140);
        cursor.setPosition(block.position() + 130);
    }
    if (situation == QLatin1String("zoomed"))
        editor->change_font_size(6);
    if (situation == QLatin1String("wrapped"))
        editor->toggle_wrap(true);
    editor->text->setTextCursor(cursor);
    editor->text->ensureCursorVisible();
    if (situation == QLatin1String("preedit"))
        send_preedit(QStringLiteral("かんじ"), QTextCharFormat());
    editor->on_key_release();
    QCoreApplication::processEvents();
    QVERIFY(editor->line_numbers->width() > 0);
    if (situation == QLatin1String("scrolled"))
        QVERIFY(editor->text->horizontalScrollBar()->value() > 0 && editor->text->verticalScrollBar()->value() > 0);

    // The caret as drawn, in the viewport, and where the input method is told it is.
    const QRect caret = editor->text->cursorRect();
    QVERIFY(editor->text->viewport()->rect().contains(caret.topLeft()));
    const QRect in_text_area(editor->text->viewport()->mapTo(editor->text, caret.topLeft()), caret.size());
    QCOMPARE(editor->text->inputMethodQuery(Qt::ImCursorRectangle).toRect(), in_text_area);
    // What the platform's input method reads: the focus widget's answer
    // mapped into the window.
    QInputMethod *input_method = QGuiApplication::inputMethod();
    input_method->update(Qt::ImQueryAll);
    const QRect in_window(editor->text->viewport()->mapTo(root, caret.topLeft()), caret.size());
    QCOMPARE(input_method->cursorRectangle().toRect(), in_window);
}

QTEST_MAIN(TestInputMethod)
#include "tst_input_method.moc"
