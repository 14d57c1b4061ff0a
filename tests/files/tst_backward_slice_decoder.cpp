#include <QtTest>

#include "files/backward_slice_decoder.h"
#include "files/text_file_reader.h"

// The slices handed out from the last to the first, with every slice size
// putting the cuts somewhere else: put back in order they are the whole
// text decoded at once, and the share taken only grows, up to the whole.
class TestBackwardSliceDecoder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void slices_make_the_whole_text_data();
    void slices_make_the_whole_text();
    void ill_formed_slice_ends_the_decoding();
};

void TestBackwardSliceDecoder::slices_make_the_whole_text_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("lines") << QByteArray("ab\ncd\n\nef");
    QTest::newRow("CR LF and lone CR") << QByteArray("a\r\nb\rc\r\n\r\r\nd\r");
    QTest::newRow("multi-byte characters") << QByteArray("\xC3\xA9\n\xE5\x85\xA8\xF0\x9F\x98\x80\n\xE2\x80\xA8x\n");
    QTest::newRow("one long line") << QByteArray("abcdefghijklmnop");
    QTest::newRow("only line feeds") << QByteArray("\n\n\n");
}

void TestBackwardSliceDecoder::slices_make_the_whole_text()
{
    QFETCH(QByteArray, utf8);
    const QString whole = *TextFileReader::decode(utf8);

    for (int slice_size = 1; slice_size <= 9; ++slice_size) {
        BackwardSliceDecoder slices(utf8, slice_size, 2);
        QString joined;
        double taken = 0;
        while (!slices.done()) {
            const std::optional<QString> slice = slices.take();
            QVERIFY(slice.has_value());
            joined.prepend(*slice);
            QVERIFY2(slices.fraction_taken() > taken, qPrintable(QStringLiteral("slice size %1").arg(slice_size)));
            taken = slices.fraction_taken();
        }
        QCOMPARE(joined, whole);
        QCOMPARE(taken, 1.0);
    }
}

// Bytes the reader would have refused: the slice that holds them comes
// back empty-handed and nothing more is handed out.
void TestBackwardSliceDecoder::ill_formed_slice_ends_the_decoding()
{
    BackwardSliceDecoder slices(QByteArray("ok\nbad \xFF\nlast\n"), 1, 1);
    QCOMPARE(slices.take(), std::optional<QString>(QStringLiteral("last\n")));
    QVERIFY(!slices.done());
    QCOMPARE(slices.take(), std::nullopt);
    QVERIFY(slices.done());
}

QTEST_GUILESS_MAIN(TestBackwardSliceDecoder)
#include "tst_backward_slice_decoder.moc"
