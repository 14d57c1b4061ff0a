#include <QtTest>

#include "editing/trailing_white_space.h"

// Each row: the document's text and what remains of it; "<none>" when
// nothing is to change.
class TestTrailingWhiteSpace : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void removed_data();
    void removed();
};

void TestTrailingWhiteSpace::removed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("blank on the first line, two empty lines at the end") << "a \nb\n\n" << "a\nb";
    // Empty lines at the end do not count as a change by themselves; in the row above they go only
    // because the blank after "a" goes too.
    QTest::newRow("same without the blank: unchanged, empty lines stay") << "a\nb\n\n" << "<none>";
    QTest::newRow("tab, U+3000, no-break space, em space") << "a\t\nb\u3000\nc\u00A0\nd\u2003" << "a\nb\nc\nd";
    QTest::newRow("lines of white space at the end go") << "a \n  \n\u3000" << "a";
    QTest::newRow("white space only") << "  \n\t" << "";
    QTest::newRow("leading and inner white space stay") << "  a b \n\tc" << "  a b\n\tc";
    QTest::newRow("non-BMP before the blank stays whole") << "\U0001F600 " << "\U0001F600";
    QTest::newRow("zero-width space is no white space") << "a\u200B" << "<none>";
    QTest::newRow("empty document") << "" << "<none>";
}

void TestTrailingWhiteSpace::removed()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const std::optional<TextLines> result = trailing_white_space::removed(TextLines(text, QLatin1Char('\n')));
    QCOMPARE(result ? joined(result->lines(), QLatin1Char('\n')) : QStringLiteral("<none>"), expected);
}

QTEST_GUILESS_MAIN(TestTrailingWhiteSpace)
#include "tst_trailing_white_space.moc"
