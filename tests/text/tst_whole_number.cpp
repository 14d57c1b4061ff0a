/*
 * Pins down which texts are read as a whole number, and with what value, by a signed reader and by
 * a stricter digits-only one. Qt Test runs each _data slot before the slot of the same name, which
 * then runs once per row. Both readers return an optional, so a refused text stays distinct from a
 * zero.
 */
#include <QtTest>

#include "text/whole_number.h"

#include <limits>

// A row with valid == false expects no number at all.
class TestWholeNumber : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void signed_form_data();
    void signed_form();
    void digits_only_data();
    void digits_only();
};

namespace {
constexpr qint64 huge = std::numeric_limits<qint64>::max();

void add_columns()
{
    // Qt Test matches cells to columns by order and type, so rows must write the value as
    // qint64(...) and not as a plain int.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("value");
}

QString fifty_nines()
{
    // Fifty digits exceed the 19 of the largest qint64, so a row using this text expects the bound
    // and not a refusal.
    return QString(50, u'9');
}
}  // namespace

void TestWholeNumber::signed_form_data()
{
    add_columns();
    QTest::newRow("plain") << "12" << true << qint64(12);
    QTest::newRow("blanks around") << " 7 " << true << qint64(7);
    QTest::newRow("tab and ideographic space around") << "\t7\u3000" << true << qint64(7);
    QTest::newRow("plus sign") << "+5" << true << qint64(5);
    QTest::newRow("minus sign") << "-3" << true << qint64(-3);
    QTest::newRow("zero") << "0" << true << qint64(0);
    QTest::newRow("full-width digits") << "\uFF11\uFF12" << true << qint64(12);
    QTest::newRow("arabic-indic three") << "\u0663" << true << qint64(3);
    // This digit takes two UTF-16 units, so it is recognised only when the pair is read as one
    // character.
    QTest::newRow("non-BMP digit (mathematical bold 7)") << QString::fromUcs4(U"\U0001D7D5") << true
                                                        << qint64(7);
    QTest::newRow("underscore between digits") << "1_0" << true << qint64(10);
    QTest::newRow("fifty digits clamp") << fifty_nines() << true << huge;
    // The negative bound is -huge, one above the smallest qint64, so both signs clamp to the same
    // magnitude.
    QTest::newRow("fifty digits negative") << "-" + fifty_nines() << true << -huge;
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("blanks only") << "   " << false << qint64(0);
    QTest::newRow("double underscore") << "1__0" << false << qint64(0);
    QTest::newRow("leading underscore") << "_10" << false << qint64(0);
    QTest::newRow("trailing underscore") << "10_" << false << qint64(0);
    QTest::newRow("decimal point") << "1.0" << false << qint64(0);
    QTest::newRow("blank between digits") << "1 0" << false << qint64(0);
    QTest::newRow("letters") << "ab" << false << qint64(0);
    QTest::newRow("two signs") << "+-1" << false << qint64(0);
    QTest::newRow("sign alone") << "+" << false << qint64(0);
    QTest::newRow("blank after sign") << "+ 1" << false << qint64(0);
    QTest::newRow("roman numeral (a number, not a digit)") << "\u2163" << false << qint64(0);
    QTest::newRow("superscript two (not a decimal digit)") << "\u00B2" << false << qint64(0);
}

void TestWholeNumber::signed_form()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, value);
    const std::optional<qint64> got = whole_number::read_signed(text);
    // A failed QCOMPARE returns from the slot, so the optional is dereferenced below only when it
    // holds a number. The zero in refused rows is never compared.
    QCOMPARE(got.has_value(), valid);
    if (valid)
        QCOMPARE(*got, value);
}

void TestWholeNumber::digits_only_data()
{
    add_columns();
    QTest::newRow("plain") << "3" << true << qint64(3);
    QTest::newRow("zero") << "0" << true << qint64(0);
    QTest::newRow("full-width one two") << "\uFF11\uFF12" << true << qint64(12);
    // The digits are 7 and 0, four units in all, giving 7 * 10 + 0 = 70.
    QTest::newRow("non-BMP digit") << QString::fromUcs4(U"\U0001D7D5\U0001D7CE") << true << qint64(70);
    QTest::newRow("fifty nines clamp") << fifty_nines() << true << huge;
    QTest::newRow("empty") << "" << false << qint64(0);
    // A blank, a sign and an underscore, as in this row and the ones below, are accepted by the
    // signed form but refused here.
    QTest::newRow("leading blank") << " 3" << false << qint64(0);
    QTest::newRow("sign") << "+3" << false << qint64(0);
    QTest::newRow("underscore") << "1_0" << false << qint64(0);
    QTest::newRow("decimal point") << "1.5" << false << qint64(0);
}

void TestWholeNumber::digits_only()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, value);
    const std::optional<qint64> got = whole_number::read_digits(text);
    QCOMPARE(got.has_value(), valid);
    if (valid)
        QCOMPARE(*got, value);
}

QTEST_GUILESS_MAIN(TestWholeNumber)
#include "tst_whole_number.moc"
