#include <QtTest>

#include "files/text_slices.h"
#include "support/utf16_literal.h"

class TestTextSlices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ends_data();
    void ends();
};

void TestTextSlices::ends_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("slice_size");
    QTest::addColumn<QVector<int>>("ends");

    QTest::newRow("empty") << QString() << 4 << QVector<int>{};
    QTest::newRow("shorter than a slice") << QStringLiteral("ab\ncd") << 10 << QVector<int>{5};
    QTest::newRow("cut after the next line feed") << QStringLiteral("ab\ncd\nef\n") << 2 << QVector<int>{3, 6, 9};
    QTest::newRow("line feed exactly at the slice size") << QStringLiteral("abc\nde\n") << 4 << QVector<int>{4, 7};
    QTest::newRow("long line stays whole") << QStringLiteral("abcdefgh\nx") << 3 << QVector<int>{9, 10};
    QTest::newRow("no line feed at all") << QStringLiteral("abcdefgh") << 3 << QVector<int>{8};
    QTest::newRow("empty lines") << QStringLiteral("\n\n\n") << 1 << QVector<int>{1, 2, 3};
    // A pair straddles the slice size: the cut waits for the line feed.
    QTest::newRow("surrogate pair at the cut") << utf16(u"a\U0001F600b\nc") << 2 << QVector<int>{5, 6};
    QTest::newRow("slice size below one") << QStringLiteral("a\nb") << 0 << QVector<int>{2, 3};
}

void TestTextSlices::ends()
{
    QFETCH(QString, text);
    QFETCH(int, slice_size);
    QFETCH(QVector<int>, ends);

    const QVector<int> result = text_slices::ends(text, slice_size);
    QCOMPARE(result, ends);
    // Joined again, the slices are the text, and each but the last ends a line.
    QString joined;
    int start = 0;
    for (const int end : result) {
        QVERIFY(end > start);
        if (end != text.size())
            QCOMPARE(text.at(end - 1), QLatin1Char('\n'));
        joined += text.mid(start, end - start);
        start = end;
    }
    QCOMPARE(joined, text);
}

QTEST_GUILESS_MAIN(TestTextSlices)
#include "tst_text_slices.moc"
