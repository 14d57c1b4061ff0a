/*
 * Checks the status line made from a path, a cursor and a character count against whole expected
 * strings. Each row gives an optional path, a document and a cursor offset in UTF-16 units; the
 * test sets a cursor in a real QTextDocument and takes the line's text, number and offset from it.
 * Columns and totals are expected in code points, so a surrogate pair counts once.
 */
#include <QtTest>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <optional>

#include "text/code_points.h"
#include "view/status_text.h"

using OptionalPath = std::optional<QString>;
Q_DECLARE_METATYPE(OptionalPath)

class TestStatusText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void at_cursor_data();
    void at_cursor();
};

void TestStatusText::at_cursor_data()
{
    QTest::addColumn<OptionalPath>("filename");
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("cursor_utf16");
    QTest::addColumn<QString>("expected");

    const QString tail = QStringLiteral("  |  文字コード: UTF-8  |  タブ幅: 4");
    // Four UTF-16 units but three characters: the pair fills units 1 and 2, so b starts at offset
    // 3.
    const QString face = QString::fromUcs4(U"a\U0001F600b");  // a, a pair, b

    QTest::newRow("start-up: empty, untitled")
        << OptionalPath() << QString() << 0
        << QStringLiteral("無題  |  行 1, 列 1  |  総文字数: 0") + tail;
    // A path that is set but empty, unlike the unset one above; both read 無題.
    QTest::newRow("empty filename shows untitled")
        << OptionalPath(QString()) << QStringLiteral("ab") << 0
        << QStringLiteral("無題  |  行 1, 列 1  |  総文字数: 2") + tail;
    QTest::newRow("full path")
        << OptionalPath(QStringLiteral("/home/user/源/main.py")) << QStringLiteral("ab") << 2
        << QStringLiteral("/home/user/源/main.py  |  行 1, 列 3  |  総文字数: 2") + tail;
    // Chained QString::arg calls would replace a marker inside a path already inserted, so the
    // path has to come through untouched.
    QTest::newRow("path holding a place marker")
        << OptionalPath(QStringLiteral("/tmp/%1 and %2.txt")) << QStringLiteral("ab") << 1
        << QStringLiteral("/tmp/%1 and %2.txt  |  行 1, 列 2  |  総文字数: 2") + tail;
    QTest::newRow("second line, line end counts one")
        << OptionalPath() << QStringLiteral("ab\nc") << 4
        << QStringLiteral("無題  |  行 2, 列 2  |  総文字数: 4") + tail;
    QTest::newRow("start of second line")
        << OptionalPath() << QStringLiteral("ab\nc") << 3
        << QStringLiteral("無題  |  行 2, 列 1  |  総文字数: 4") + tail;
    QTest::newRow("final line feed counts, cursor after it")
        << OptionalPath() << QStringLiteral("ab\n") << 3
        << QStringLiteral("無題  |  行 2, 列 1  |  総文字数: 3") + tail;
    QTest::newRow("non-BMP character counts one, before it")
        << OptionalPath() << face << 1
        << QStringLiteral("無題  |  行 1, 列 2  |  総文字数: 3") + tail;
    QTest::newRow("non-BMP character counts one, after it")
        << OptionalPath() << face << 3
        << QStringLiteral("無題  |  行 1, 列 3  |  総文字数: 3") + tail;
    QTest::newRow("non-BMP character on a later line")
        << OptionalPath() << QStringLiteral("x\n") + face + QStringLiteral("\nyz") << 5
        << QStringLiteral("無題  |  行 2, 列 3  |  総文字数: 8") + tail;
    QTest::newRow("line after a non-BMP character")
        << OptionalPath() << QStringLiteral("x\n") + face + QStringLiteral("\nyz") << 8
        << QStringLiteral("無題  |  行 3, 列 2  |  総文字数: 8") + tail;
    QTest::newRow("japanese text")
        << OptionalPath() << QStringLiteral("日本語\nかな") << 6
        << QStringLiteral("無題  |  行 2, 列 3  |  総文字数: 6") + tail;
}

void TestStatusText::at_cursor()
{
    QFETCH(OptionalPath, filename);
    QFETCH(QString, document);
    QFETCH(int, cursor_utf16);
    QFETCH(QString, expected);

    // The cursor's line and position as the text area gives them.
    QTextDocument text_document(document);
    QTextCursor cursor(&text_document);
    cursor.setPosition(cursor_utf16);
    // blockNumber() counts from 0, the shown line from 1. The total is taken from the source
    // string, since QTextDocument::characterCount() would add one for the closing paragraph
    // separator.
    const StatusText status = StatusText::at_cursor(filename, cursor.block().text(), cursor.positionInBlock(),
                                                    cursor.blockNumber() + 1, code_points::count(document), 4);
    QCOMPARE(status.text(), expected);
}

QTEST_MAIN(TestStatusText)
#include "tst_status_text.moc"
