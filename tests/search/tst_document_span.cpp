/*
 * Checks the step from a character count, or from a line and column, to a position in a
 * QTextDocument. Positions are UTF-16 units, while end_after counts a surrogate pair or a line end
 * as one character. Input outside the text is clamped, and a position inside a pair is handled by
 * rules of its own.
 */
#include <QtTest>

#include <QTextDocument>

#include "search/document_span.h"

class TestDocumentSpan : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void end_after_data();
    void end_after();
    void at_line_column_data();
    void at_line_column();
};

void TestDocumentSpan::end_after_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");  // of [start, end)

    const QString face = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("within a line") << "abcdef" << 1 << 3 << 4 << "bcd";
    QTest::newRow("a pair is one character") << "a" + face + "b" << 1 << 1 << 3 << face;
    QTest::newRow("pair, then more") << "a" + face + "bc" << 0 << 3 << 4 << "a" + face + "b";
    QTest::newRow("a line end is one character") << "ab\ncd" << 1 << 3 << 4 << "b\nc";
    QTest::newRow("over an empty line") << "a\n\nb" << 0 << 4 << 4 << "a\n\nb";
    QTest::newRow("clamped at the end of the text") << "abc" << 1 << 10 << 3 << "bc";
    // The end is clamped below the start, 3 against 9, and the text of such a span is empty.
    QTest::newRow("start beyond the text") << "abc" << 9 << 2 << 3 << "";
    QTest::newRow("no characters") << "abc" << 2 << 0 << 2 << "";
    // A recorded start that edits left inside a pair.
    QTest::newRow("start inside a pair: back to its start") << "a" + face + "b" << 2 << 0 << 1 << "";
    // With one character the end is that of the pair, and the text, taken from 2, is just its
    // second half.
    QTest::newRow("start inside a pair, one character") << "a" + face + "b" << 2 << 1 << 3 << face.mid(1);
    QTest::newRow("start inside a pair on a later line") << "x\n" + face + "y" << 3 << 2 << 5 << face.mid(1) + "y";
}

void TestDocumentSpan::end_after()
{
    QFETCH(QString, document);
    QFETCH(int, start);
    QFETCH(int, characters);
    QFETCH(int, end);
    QFETCH(QString, text);

    QTextDocument doc;
    doc.setPlainText(document);
    QCOMPARE(document_span::end_after(doc, start, characters), end);
    // Line ends have to come back as '\n', though QTextCursor's selectedText would give U+2029 for
    // them.
    QCOMPARE(document_span::text(doc, start, end), text);
}

void TestDocumentSpan::at_line_column_data()
{
    const QString face = QString::fromUcs4(U"\U0001F600");
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("position");
    QTest::newRow("within a line") << "ab\ncdef" << 1 << 2 << 5;
    QTest::newRow("first line") << "ab\ncd" << 0 << 1 << 1;
    QTest::newRow("past the line's end: its end") << "ab\ncd" << 0 << 9 << 2;
    QTest::newRow("past the last line: the text's end") << "ab\ncd" << 5 << 0 << 5;
    // The column counts UTF-16 units, so 1 falls between the halves at 2 and 3 and goes back to 2.
    QTest::newRow("inside a pair: its start") << "x\n" + face + "y" << 1 << 1 << 2;
    QTest::newRow("empty line") << "a\n\nb" << 1 << 3 << 2;
}

void TestDocumentSpan::at_line_column()
{
    QFETCH(QString, document);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(int, position);
    QTextDocument doc;
    doc.setPlainText(document);
    QCOMPARE(document_span::at_line_column(doc, line, column), position);
}

QTEST_MAIN(TestDocumentSpan)
#include "tst_document_span.moc"
