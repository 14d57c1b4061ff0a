/*
 * Checks that spaces, tabs and ideographic spaces in a line are found as marks. Each row gives the
 * result in two forms, as one code per character and as start and length in UTF-16 units, because
 * the two differ once a surrogate pair comes before a mark. The tag names of the three kinds are
 * checked as literal strings.
 */
#include <QtTest>

#include "highlight/tag_names.h"
#include "highlight/whitespace_marks.h"
#include "support/line_helpers.h"

namespace {

// Half, Tab, Zenkaku.
QChar code_of(const WhitespaceMark &mark)
{
    // Indexed by the value of the kind, so the letters follow the order half, tab, zenkaku.
    return QLatin1Char("HTZ"[int(mark.kind)]);
}

}  // namespace

class TestWhitespaceMarks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void marks_data();
    void marks();
    void tag_names();
};

void TestWhitespaceMarks::marks_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");  // one code per character, '.' for none
    QTest::addColumn<QString>("layout");    // code, start, length per mark

    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("no white space") << QStringLiteral("ab漢") << "..." << "";
    QTest::newRow("one of each") << line_of({' ', 'a', '\t', 'b', 0x3000}) << "H.T.Z" << "H0+1 T2+1 Z4+1";
    QTest::newRow("trailing spaces and tab") << "x  \t" << ".HHT" << "H1+2 T3+1";
    QTest::newRow("leading tabs") << "\t\tif" << "TT.." << "T0+2";
    // A mark holds one kind only, so touching blanks of different kinds stay separate, whereas
    // equal ones merge as in "T0+2".
    QTest::newRow("neighbours of different kinds") << line_of({' ', '\t', 0x3000, ' '}) << "HTZH"
                                                    << "H0+1 T1+1 Z2+1 H3+1";
    QTest::newRow("ideographic spaces between ideographs") << line_of({0x6F22, 0x3000, 0x3000, 0x5B57})
                                                            << ".ZZ." << "Z1+2";
    QTest::newRow("other white space is not marked")
        << line_of({0xA0, 0x2003, 0x205F, 0x85, 0x1680, 0x0B, 0x0C, 0x0D}) << "........" << "";
    // The first pair takes units 0 and 1, so the space is at 2; the second takes 3 and 4, and the
    // tab is at 5.
    QTest::newRow("after a surrogate pair") << line_of({0x1F600, ' ', 0x1F600, '\t'}) << ".H.T" << "H2+1 T5+1";
}

void TestWhitespaceMarks::marks()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QFETCH(QString, layout);
    const QVector<WhitespaceMark> marks = WhitespaceMarks::find(line);
    QCOMPARE(span_codes(line, marks, code_of), expected);
    QStringList actual;
    for (const WhitespaceMark &mark : marks)
        actual << QStringLiteral("%1%2+%3").arg(code_of(mark)).arg(mark.start).arg(mark.length);
    QCOMPARE(actual.join(QLatin1Char(' ')), layout);
}

void TestWhitespaceMarks::tag_names()
{
    QCOMPARE(tag_names::whitespace(WhitespaceKind::half), QString("whitespace_half"));
    QCOMPARE(tag_names::whitespace(WhitespaceKind::tab), QString("whitespace_tab"));
    QCOMPARE(tag_names::whitespace(WhitespaceKind::zenkaku), QString("whitespace_zenkaku"));
}

QTEST_GUILESS_MAIN(TestWhitespaceMarks)
#include "tst_whitespace_marks.moc"
