/*
 * Runs one table of texts and selections through two tests, each with a new TextArea per row. The
 * copy test compares the clipboard with the expected string; the cut test pastes straight back and
 * compares the document with its earlier state, leaving the clipboard column unread. Selections
 * are UTF-16 offsets, the end exclusive.
 */
#include <QtTest>

#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>

#include "view/text_area.h"

// What copy and cut put on the clipboard, and that a cut pasted back gives
// the text it took. Qt's own copy turned no-break spaces into blanks and
// U+2028 into line breaks, so moving a line changed its characters.
class TestTextAreaClipboard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void copy_gives_characters_as_they_are_data();
    void copy_gives_characters_as_they_are();
    void cut_and_paste_give_the_text_back_data();
    void cut_and_paste_give_the_text_back();
};

namespace {

void select(TextArea &area, int from, int to)
{
    QTextCursor cursor(area.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    area.setTextCursor(cursor);
}

void add_rows()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("clipboard");

    const QString nbsp(QChar(0x00A0));
    const QString line_separator(QChar::LineSeparator);
    QTest::newRow("no-break space") << "a" + nbsp + "b" << 0 << 3 << "a" + nbsp + "b";
    QTest::newRow("line separator inside a line")
        << "a" + line_separator + "b\nc" << 0 << 3 << "a" + line_separator + "b";
    // Offset 1 is b and 6 is e, so both line breaks fall within the selection; the document holds
    // them as U+2029 paragraph separators, yet the clipboard must have line feeds.
    QTest::newRow("two lines and the break after them") << QStringLiteral("ab\ncd\nef") << 1 << 6
                                                        << QStringLiteral("b\ncd\n");
    QTest::newRow("ideographic space, soft hyphen, half-width kana")
        << QStringLiteral("\u3000x\u00ADｱ") << 0 << 4 << QStringLiteral("\u3000x\u00ADｱ");
    QTest::newRow("non-BMP characters") << QStringLiteral("𠮷a😀") << 0 << 5 << QStringLiteral("𠮷a😀");
    QTest::newRow("tab, NUL and an object replacement character")
        << QStringLiteral("\tq") + QChar(0) + QChar(0xFFFC) << 0 << 4 << QStringLiteral("\tq") + QChar(0) + QChar(0xFFFC);
}

}  // namespace

void TestTextAreaClipboard::copy_gives_characters_as_they_are_data()
{
    add_rows();
}

void TestTextAreaClipboard::copy_gives_characters_as_they_are()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, clipboard);

    TextArea area;
    area.setPlainText(text);
    select(area, from, to);
    // Emptied first, so that text left by an earlier row can't pass for a copy that put nothing
    // there.
    QGuiApplication::clipboard()->clear();
    area.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void TestTextAreaClipboard::cut_and_paste_give_the_text_back_data()
{
    add_rows();
}

void TestTextAreaClipboard::cut_and_paste_give_the_text_back()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);

    TextArea area;
    area.setPlainText(text);
    // toPlainText() would turn no-break spaces into blanks and U+2028 into line feeds, hiding the
    // very losses looked for.
    const QString before = area.document()->toRawText();
    select(area, from, to);
    area.cut();
    // Had the cut left the selection in place, the paste would replace it with the same text and
    // the last comparison would still pass.
    QVERIFY(area.document()->toRawText() != before);
    area.paste();
    QCOMPARE(area.document()->toRawText(), before);
}

QTEST_MAIN(TestTextAreaClipboard)
#include "tst_text_area_clipboard.moc"
