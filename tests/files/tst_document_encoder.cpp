#include <QtTest>

#include <QTextDocument>

#include "files/document_encoder.h"
#include "files/text_file_writer.h"

// The bytes a save writes: the document's raw text with its lines joined by
// line feeds, encoded as the writer encodes any text, whatever the lengths
// of its lines (the encoder gathers lines into pieces of its own).
class TestDocumentEncoder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bytes_are_the_raw_text_data();
    void bytes_are_the_raw_text();
    void half_a_pair_gives_no_bytes_data();
    void half_a_pair_gives_no_bytes();
    void progress_rises_to_the_end();
};

namespace {

const QChar high_surrogate(0xD83D);
const QChar low_surrogate(0xDE00);  // with the high one: U+1F600

// `count` lines of `width` units each.
QString lines(int count, int width, QChar filler)
{
    QStringList all;
    for (int i = 0; i < count; ++i)
        all << QString(width, filler);
    return all.join(QLatin1Char('\n'));
}

// A pair on every side of every piece end: lines of odd lengths, each
// ending with a surrogate pair.
QString pairs_at_every_end()
{
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += QString(i % 17, QLatin1Char('a')) + high_surrogate + low_surrogate + QLatin1Char('\n');
    return text;
}

}  // namespace

void TestDocumentEncoder::bytes_are_the_raw_text_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one line") << QStringLiteral("print(1)");
    QTest::newRow("final line feed") << QStringLiteral("a\nb\n");
    QTest::newRow("only line feeds") << QStringLiteral("\n\n\n");
    QTest::newRow("raw characters stay") << QStringLiteral("a\u00a0b\u2028c\u3000d\te");
    QTest::newRow("line longer than a piece") << lines(3, 40000, QLatin1Char('x'));
    QTest::newRow("many short lines") << lines(20000, 3, QChar(0x3042));
    QTest::newRow("pairs at piece ends") << pairs_at_every_end();
}

void TestDocumentEncoder::bytes_are_the_raw_text()
{
    QFETCH(QString, text);
    QTextDocument document;
    document.setPlainText(text);
    QString raw = document.toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QCOMPARE(raw, text);  // the document holds the text as given
    const document_encoder::Encoded encoded = document_encoder::encode(document, {});
    QCOMPARE(encoded.unpaired_surrogate, std::nullopt);
    QCOMPARE(encoded.bytes, TextFileWriter::encode(text));
    QCOMPARE(QString::fromUtf8(encoded.bytes), text);  // nothing written as '?'
}

// UTF-8 has no bytes for half of a pair (Qt would write '?'): the first
// such place is told instead, and no bytes are given.
void TestDocumentEncoder::half_a_pair_gives_no_bytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");

    QTest::newRow("low half alone") << QString(QStringLiteral("a")) + low_surrogate + QStringLiteral("b") << 1;
    QTest::newRow("high half at the end") << QString(QStringLiteral("ab\n")) + high_surrogate << 3;
    QTest::newRow("high half before a line end") << QString(high_surrogate) + QStringLiteral("\n") + low_surrogate << 0;
    QTest::newRow("two highs, then a low") << QString(high_surrogate) + high_surrogate + low_surrogate << 0;
    QTest::newRow("the first of two, after whole pairs")
        << QString(high_surrogate) + low_surrogate + low_surrogate + QStringLiteral("x") + high_surrogate << 2;
    QTest::newRow("in a later piece") << lines(2000, 20, QLatin1Char('p')) + QStringLiteral("\nq") + low_surrogate
                                      << 2000 * 21 + 1;
}

void TestDocumentEncoder::half_a_pair_gives_no_bytes()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QTextDocument document;
    document.setPlainText(text);
    const document_encoder::Encoded encoded = document_encoder::encode(document, {});
    QCOMPARE(encoded.unpaired_surrogate, std::optional<int>(position));
    QVERIFY(encoded.bytes.isEmpty());
}

void TestDocumentEncoder::progress_rises_to_the_end()
{
    QTextDocument document;
    document.setPlainText(lines(60000, 60, QLatin1Char('v')));  // 3.6 million units
    QVector<double> reports;
    const QByteArray bytes = document_encoder::encode(document, [&reports](double done) { reports << done; }).bytes;
    QCOMPARE(bytes.size(), 60000 * 61 - 1);
    QVERIFY2(reports.size() >= 3, "a large document is encoded with progress between pieces");
    QVERIFY(std::is_sorted(reports.cbegin(), reports.cend()));
    QVERIFY(reports.first() > 0);
    QCOMPARE(reports.last(), 1.0);
}

QTEST_MAIN(TestDocumentEncoder)
#include "tst_document_encoder.moc"
