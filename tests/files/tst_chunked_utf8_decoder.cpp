/*
 * Drives ChunkedUtf8Decoder and Utf8Check through the same bytes, calling step until done and
 * treating a false return as ill-formed input. Text, line count and flags are read only after the
 * last step. Most tests repeat this for chunk sizes 1 to 9, each with fresh objects; the progress
 * test uses a longer input and a fixed size.
 */
#include <QtTest>

#include "files/chunked_utf8_decoder.h"
#include "files/utf8_check.h"
#include "support/utf16_literal.h"

// The decoder and the check (which must accept the same bytes and count the
// same lines) cut into tiny chunks against the same bytes decoded in one:
// every chunk size puts the cuts somewhere else, inside multi-byte
// characters and between the CR and LF of a line end.
class TestChunkedUtf8Decoder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cuts_change_nothing_data();
    void cuts_change_nothing();
    void ill_formed_fails_at_any_cut_data();
    void ill_formed_fails_at_any_cut();
    void progress_moves_chunk_by_chunk();
    void structure_marks_found_at_any_cut_data();
    void structure_marks_found_at_any_cut();
};

void TestChunkedUtf8Decoder::cuts_change_nothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // Line ends plus one, so empty input has one line and text ending in a line end counts the
    // empty line after it.
    QTest::addColumn<int>("lines");
    // True when the text has a character above U+FFFF, which takes a surrogate pair in a QString.
    QTest::addColumn<bool>("pairs");

    QTest::newRow("ASCII, LF") << QByteArray("ab\ncd\n") << QStringLiteral("ab\ncd\n") << 3 << false;
    // The five line ends are CR LF, CR, CR LF, CR, CR LF, which makes six lines. In the run CR CR
    // LF the first CR stands alone and the second belongs to the LF.
    QTest::newRow("CR LF and lone CR") << QByteArray("a\r\nb\rc\r\n\r\r\nd") << QStringLiteral("a\nb\nc\n\n\nd") << 6
                                       << false;
    QTest::newRow("two to four bytes")
        << QByteArray("\xC3\xA9\xE5\x85\xA8\xF0\x9F\x98\x80\r\n\xE8\xA7\x92\r")
        << utf16(u"\u00E9\u5168\U0001F600\n\u89D2\n") << 3 << true;
    // U+FFFF is the highest character that fits in one UTF-16 unit, so no pair is reported.
    QTest::newRow("up to three bytes") << QByteArray("\xC3\xA9\xE5\x85\xA8\xEF\xBF\xBF") << utf16(u"\u00E9\u5168\uFFFF")
                                       << 1 << false;
    QTest::newRow("four bytes last") << QByteArray("ab\xF4\x8F\xBF\xBF") << utf16(u"ab\U0010FFFF") << 1 << true;
    QTest::newRow("byte-order mark kept") << QByteArray("\xEF\xBB\xBFx") << utf16(u"\uFEFFx") << 1 << false;
    // No byte follows to tell whether this CR starts a CR LF, yet it must still come out as a line
    // feed and not be held back.
    QTest::newRow("CR last") << QByteArray("a\r") << QStringLiteral("a\n") << 2 << false;
    QTest::newRow("empty") << QByteArray() << QString() << 1 << false;
}

void TestChunkedUtf8Decoder::cuts_change_nothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(bool, pairs);

    // The sizes run from single bytes to well past four, the longest UTF-8 sequence.
    for (int chunk_size = 1; chunk_size <= 9; ++chunk_size) {
        ChunkedUtf8Decoder decoder(bytes, chunk_size);
        while (!decoder.done())
            QVERIFY2(decoder.step(), qPrintable(QStringLiteral("chunk size %1").arg(chunk_size)));
        QCOMPARE(decoder.take_text(), text);

        Utf8Check check(bytes, chunk_size);
        while (!check.done())
            QVERIFY2(check.step(), qPrintable(QStringLiteral("chunk size %1").arg(chunk_size)));
        QCOMPARE(check.line_count(), lines);
        QCOMPARE(check.has_surrogates(), pairs);
    }
}

void TestChunkedUtf8Decoder::ill_formed_fails_at_any_cut_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // E5 announces three bytes and only two are there. The fault shows only when the input ends,
    // so the unfinished tail must not be dropped silently.
    QTest::newRow("truncated at the end") << QByteArray("abc\xE5\x85");
    // Five continuation bytes are more than the three a sequence can have, so a cut among them may
    // have no lead byte within reach. The literal is split before "cd" because c and d are hex
    // digits and would be read as part of the escape.
    QTest::newRow("stray continuation bytes") << QByteArray("ab\x80\x80\x80\x80\x80" "cd");
    // C0 AF would decode to 2F, a slash, which has to be written as one byte.
    QTest::newRow("overlong") << QByteArray("ab\xC0\xAF" "cd");
    // ED A0 80 would decode to U+D800, a surrogate, which UTF-8 must not encode.
    QTest::newRow("surrogate") << QByteArray("ab\xED\xA0\x80" "cd");
}

void TestChunkedUtf8Decoder::ill_formed_fails_at_any_cut()
{
    QFETCH(QByteArray, bytes);

    for (int chunk_size = 1; chunk_size <= 9; ++chunk_size) {
        ChunkedUtf8Decoder decoder(bytes, chunk_size);
        // Which step fails depends on the cuts, so the loop accepts a failure at any of them and
        // then stops stepping. Reaching the end without one leaves this false and fails the test.
        bool failed = false;
        while (!decoder.done() && !failed)
            failed = !decoder.step();
        QVERIFY2(failed, qPrintable(QStringLiteral("chunk size %1").arg(chunk_size)));

        Utf8Check check(bytes, chunk_size);
        failed = false;
        while (!check.done() && !failed)
            failed = !check.step();
        QVERIFY2(failed, qPrintable(QStringLiteral("check, chunk size %1").arg(chunk_size)));
    }
}

// The check's share done is what a read's progress shows.
void TestChunkedUtf8Decoder::progress_moves_chunk_by_chunk()
{
    // Each line has 9 bytes, 900 in all, so the chunks of 64 do not come out even and some cuts
    // fall near the three-byte character.
    const QByteArray bytes = QByteArray("line \xE5\x85\xA8\n").repeated(100);
    Utf8Check check(bytes, 64);
    QVector<double> seen;
    while (!check.done()) {
        QVERIFY(check.step());
        seen.append(check.fraction());
    }
    // 900 / 64 is 14 in whole numbers: a lower bound, not the exact number of steps.
    QVERIFY(seen.size() >= bytes.size() / 64);
    for (int i = 1; i < seen.size(); ++i)
        QVERIFY(seen[i] > seen[i - 1]);
    QCOMPARE(seen.last(), 1.0);
}

void TestChunkedUtf8Decoder::structure_marks_found_at_any_cut_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("marks");
    QTest::newRow("U+2029") << QByteArray("ab\xE2\x80\xA9" "cd") << true;
    // Qt's text documents use U+FDD0 and U+FDD1 internally to mark the start and end of a frame.
    // This row and the next put them at the very edges of the input.
    QTest::newRow("U+FDD0 first") << QByteArray("\xEF\xB7\x90" "abc") << true;
    QTest::newRow("U+FDD1 last") << QByteArray("abc\xEF\xB7\x91") << true;
    // Neighbours of the marks, and a line separator, stay.
    QTest::newRow("U+2028, U+2028, U+FDCF, U+FDD2")
        << QByteArray("\xE2\x80\xA8" "a\xE2\x80\xAA" "b\xEF\xB7\x8F" "c\xEF\xB7\x92") << false;
    QTest::newRow("plain") << QByteArray("a\r\nb\n") << false;
}

// The text area would turn these characters into line breaks: the check
// finds them wherever the chunks are cut.
void TestChunkedUtf8Decoder::structure_marks_found_at_any_cut()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, marks);

    for (int chunk_size = 1; chunk_size <= 9; ++chunk_size) {
        // A mark is three bytes long. In the first row it takes bytes 2 to 4, so size 3 puts a cut
        // after its first byte and size 4 after its second.
        Utf8Check check(bytes, chunk_size);
        while (!check.done())
            QVERIFY(check.step());
        // Comparing with the expected flag also catches a mark reported where there is none.
        QVERIFY2(check.has_structure_marks() == marks, qPrintable(QStringLiteral("chunk size %1").arg(chunk_size)));
    }
}

QTEST_GUILESS_MAIN(TestChunkedUtf8Decoder)
#include "tst_chunked_utf8_decoder.moc"
