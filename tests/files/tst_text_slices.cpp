/*
 * Checks how a byte text is cut into slices that stop after a line feed, given a size and a line
 * limit. Each data row holds a text, both limits and the expected end offsets, which are exclusive
 * and count bytes. The test compares the offsets, then walks them to rebuild the text.
 */
#include <QtTest>

#include "files/text_slices.h"

class TestTextSlices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ends_data();
    void ends();
};

void TestTextSlices::ends_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("slice_size");
    QTest::addColumn<int>("max_lines");
    QTest::addColumn<QVector<int>>("ends");

    QTest::newRow("empty") << QByteArray() << 4 << 100 << QVector<int>{};
    QTest::newRow("shorter than a slice") << QByteArray("ab\ncd") << 10 << 100 << QVector<int>{5};
    QTest::newRow("cut after the next line feed") << QByteArray("ab\ncd\nef\n") << 2 << 100 << QVector<int>{3, 6, 9};
    // The fourth byte is itself the line feed, so the cut falls at 4 and does not wait for the
    // next one at 7.
    QTest::newRow("line feed exactly at the slice size") << QByteArray("abc\nde\n") << 4 << 100 << QVector<int>{4, 7};
    QTest::newRow("long line stays whole") << QByteArray("abcdefgh\nx") << 3 << 100 << QVector<int>{9, 10};
    QTest::newRow("no line feed at all") << QByteArray("abcdefgh") << 3 << 100 << QVector<int>{8};
    QTest::newRow("empty lines") << QByteArray("\n\n\n") << 1 << 100 << QVector<int>{1, 2, 3};
    // A four-byte character straddles the slice size: the cut waits for the
    // line feed.
    QTest::newRow("character at the cut") << QByteArray("a\xF0\x9F\x98\x80" "b\nc") << 2 << 100 << QVector<int>{7, 8};
    QTest::newRow("slice size below one") << QByteArray("a\nb") << 0 << 100 << QVector<int>{2, 3};
    // Many short lines: the line count cuts before the size does.
    QTest::newRow("line count cuts first") << QByteArray("\n\n\n\n\n") << 100 << 2 << QVector<int>{2, 4, 5};
    // "abc\n" fills 4 bytes, then "d\n" and "e\n" fill the next 4 with two lines, below the limit
    // of 3.
    QTest::newRow("size cuts first") << QByteArray("abc\nd\ne\nf\n") << 4 << 3 << QVector<int>{4, 8, 10};
    QTest::newRow("one line a slice") << QByteArray("ab\ncd\ne") << 100 << 1 << QVector<int>{3, 6, 7};
    QTest::newRow("line count below one") << QByteArray("a\nb\n") << 100 << 0 << QVector<int>{2, 4};
}

void TestTextSlices::ends()
{
    QFETCH(QByteArray, text);
    QFETCH(int, slice_size);
    QFETCH(int, max_lines);
    QFETCH(QVector<int>, ends);

    const QVector<int> result = text_slices::ends(text, slice_size, max_lines);
    QCOMPARE(result, ends);
    // Joined again, the slices are the text, and each but the last ends a line.
    QByteArray joined;
    int start = 0;
    for (const int end : result) {
        // Strictly growing ends rule out empty slices and keep the index end - 1 from going
        // negative.
        QVERIFY(end > start);
        if (end != text.size())
            QCOMPARE(text.at(end - 1), '\n');
        joined += text.mid(start, end - start);
        start = end;
    }
    // Also fails if the last end stops short of the text, which the loop alone would accept.
    QCOMPARE(joined, text);
}

QTEST_GUILESS_MAIN(TestTextSlices)
#include "tst_text_slices.moc"
