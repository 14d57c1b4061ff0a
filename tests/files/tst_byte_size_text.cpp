/*
 * Formats byte counts and compares the text with each row. Sizes under 1024 are given in bytes,
 * larger ones in binary units, with one decimal below ten and none from ten on. Fractions are
 * rounded up, and that can carry a value into the next unit.
 */
#include <QtTest>

#include <limits>

#include "files/byte_size_text.h"

class TestByteSizeText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formats_data();
    void formats();
};

void TestByteSizeText::formats_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");

    auto row = [](const char *name, qint64 bytes, const char *text) {
        QTest::newRow(name) << bytes << QString::fromLatin1(text);
    };
    row("nothing", 0, "0 B");
    row("under a kibibyte", 1023, "1023 B");
    row("one kibibyte", 1024, "1.0 KiB");
    row("a byte over a kibibyte rounds up", 1025, "1.1 KiB");
    // 10239 / 1024 is about 9.999, which rounds up to ten and so loses its decimal.
    row("just under ten kibibytes", 10 * 1024 - 1, "10 KiB");
    // 1048575 bytes are about 1023.999 KiB; rounding up gives 1024 KiB, which has to appear as 1.0
    // MiB.
    row("just under a mebibyte", (1 << 20) - 1, "1.0 MiB");
    row("the open limit", qint64(512) << 20, "512 MiB");
    // Rounding up keeps a size just past the limit from reading the same as the limit itself.
    row("one byte over the open limit", (qint64(512) << 20) + 1, "513 MiB");
    row("one and a half gibibytes", qint64(3) << 29, "1.5 GiB");
    row("three gibibytes", qint64(3) << 30, "3.0 GiB");
    row("just under a tebibyte", (qint64(1) << 40) - 1, "1.0 TiB");
    row("largest size", std::numeric_limits<qint64>::max(), "8.0 EiB");
}

void TestByteSizeText::formats()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);

    QCOMPARE(byte_size_text::format(bytes), text);
}

QTEST_GUILESS_MAIN(TestByteSizeText)
#include "tst_byte_size_text.moc"
