/*
 * Notes lines with their start and end states in a LineTransitions table and checks what end_of()
 * then knows. States are plain numbers here, and an unknown line comes back as an empty optional,
 * written as -1 in the rows. The second test overfills the table to check its bound, then empties
 * it.
 */
#include <QtTest>

#include "highlight/line_transitions.h"

// A repeated line's end state comes from the table only when both its text
// and the state it starts in are the same as before.
class TestLineTransitions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void known_only_for_the_same_start_and_text_data();
    void known_only_for_the_same_start_and_text();
    void stays_small();
};

void TestLineTransitions::known_only_for_the_same_start_and_text_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("expected");  // -1: not known

    QTest::newRow("the same line from the same state") << 3 << QStringLiteral("    return x") << 7;
    QTest::newRow("the same text from another state") << 4 << QStringLiteral("    return x") << -1;
    QTest::newRow("another text from the same state") << 3 << QStringLiteral("    return y") << -1;
    QTest::newRow("a prefix of the text") << 3 << QStringLiteral("    return") << -1;
    // An empty text is a line like any other: its noted end state 3 must come back, not "unknown".
    QTest::newRow("the empty line") << 3 << QString() << 3;
    // One character over the limit. The test does note this line, with end state 9, but the table
    // must not keep it.
    QTest::newRow("a line too long to keep") << 3 << QString(LineTransitions::max_length + 1, QLatin1Char('x')) << -1;
}

void TestLineTransitions::known_only_for_the_same_start_and_text()
{
    QFETCH(int, start);
    QFETCH(QString, line);
    QFETCH(int, expected);

    LineTransitions transitions;
    transitions.note(3, QStringLiteral("    return x"), 7);
    transitions.note(3, QString(), 3);
    transitions.note(3, QString(LineTransitions::max_length + 1, QLatin1Char('x')), 9);

    // -1 can stand for "not known" because no end state noted here is negative.
    const std::optional<int> known = transitions.end_of(start, line);
    QCOMPARE(known.value_or(-1), expected);
}

void TestLineTransitions::stays_small()
{
    LineTransitions transitions;
    // Three times as many different lines as the table may hold, so it has to drop some; the bound
    // is checked after each note, not just at the end.
    for (int i = 0; i < 3 * LineTransitions::max_lines; ++i) {
        transitions.note(0, QString::number(i), i);
        QVERIFY(transitions.size() <= LineTransitions::max_lines);
    }
    // What was noted last is still known.
    const QString last = QString::number(3 * LineTransitions::max_lines - 1);
    QCOMPARE(transitions.end_of(0, last).value_or(-1), 3 * LineTransitions::max_lines - 1);

    transitions.clear();
    QCOMPARE(transitions.size(), 0);
    // A size of 0 alone would not show that lookups have forgotten the line, so the last one is
    // asked for again.
    QVERIFY(!transitions.end_of(0, last));
}

QTEST_GUILESS_MAIN(TestLineTransitions)
#include "tst_line_transitions.moc"
