#include <QtTest>

#include "view/unchanged_words.h"

// What of a drawn text may stay on screen under a new one: the whole words
// both begin with, and nothing where shaping or the script of neighbours
// could draw those words otherwise.
class TestUnchangedWords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void kept_prefix_data();
    void kept_prefix();
};

void TestUnchangedWords::kept_prefix_data()
{
    QTest::addColumn<QString>("drawn");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("kept");

    QTest::newRow("the column changes") << QStringLiteral("a.py  |  行 1, 列 9  |  総文字数: 99")
                                        << QStringLiteral("a.py  |  行 1, 列 10  |  総文字数: 100")
                                        << QStringLiteral("a.py  |  行 1, 列 ");
    // Back to the word's start: the changed digit's neighbours are shaped with it.
    QTest::newRow("inside a word") << QStringLiteral("a.py  |  行 120,") << QStringLiteral("a.py  |  行 121,")
                                   << QStringLiteral("a.py  |  行 ");
    QTest::newRow("the same text") << QStringLiteral("無題  |  行 1") << QStringLiteral("無題  |  行 1")
                                   << QStringLiteral("無題  |  行 ");
    QTest::newRow("the first word changes") << QStringLiteral("a.py  |  行 1") << QStringLiteral("b.py  |  行 1")
                                            << QString();
    QTest::newRow("a longer text") << QStringLiteral("x 1") << QStringLiteral("x 1 2") << QStringLiteral("x ");
    // The last word alike may be followed by more in one of them.
    QTest::newRow("a shorter text") << QStringLiteral("x 1 2") << QStringLiteral("x 1") << QStringLiteral("x ");
    // Digits and signs alone take the script of what follows them.
    QTest::newRow("no script before the change") << QStringLiteral("2024 / 行 1") << QStringLiteral("2024 / 列 1")
                                                 << QString();
    // A right-to-left text is laid out from the right as a whole.
    QTest::newRow("right to left before") << QStringLiteral("file \u05E9\u05DC\u05D5\u05DD a")
                                          << QStringLiteral("file \u05E9\u05DC\u05D5\u05DD b") << QString();
    QTest::newRow("right to left after") << QStringLiteral("file a") << QStringLiteral("file \u0645\u0644")
                                         << QString();
    QTest::newRow("empty") << QString() << QStringLiteral("a b") << QString();
}

void TestUnchangedWords::kept_prefix()
{
    QFETCH(QString, drawn);
    QFETCH(QString, next);
    QFETCH(QString, kept);

    QCOMPARE(drawn.left(unchanged_words::kept_prefix(drawn, next)), kept);
}

QTEST_APPLESS_MAIN(TestUnchangedWords)
#include "tst_unchanged_words.moc"
