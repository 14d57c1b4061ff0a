/*
 * Asks a MovingRangeLayer for the spans of each block of a document and compares them as one text
 * per document. The rows give text and ranges together in brackets; parse_marked() separates them,
 * the plain text goes into the document, and the ranges are then set on the layer, since their
 * positions refer to that text. Tags are configured before the layer is made, except in the last
 * test, which is about a tag that the table lacks.
 */
#include <QtTest>

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

#include "highlight/marked_text.h"
#include "highlight/moving_range_layer.h"
#include "highlight/tag_table.h"

// The spans a layer of moving ranges lays on each line: the pieces of its
// ranges on that line, without the line's separator, under its tag.
namespace {

const QString kTag = QStringLiteral("highlight");

// Every line's spans as "start+length", lines joined by " | "; a span under
// another tag than `tag` is written as such.
QString spans_text(const QTextDocument &document, MovingRangeLayer &layer, int tag)
{
    QStringList lines;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        // A new list for each block, so spans of one line cannot show up in the next line's text.
        LineFormatter::Layer spans;
        layer.fill(spans, block, block.text(), {});
        QStringList texts;
        for (const TagSpan &span : spans)
            texts << QStringLiteral("%1+%2%3").arg(span.start).arg(span.length).arg(span.tag == tag ? "" : "(wrong tag)");
        // A line without spans adds an empty text, so two bare lines are written as " | ".
        lines << texts.join(QLatin1Char(' '));
    }
    return lines.join(QStringLiteral(" | "));
}

}  // namespace

class TestMovingRangeLayer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void spans_data();
    void spans();
    void tag_never_configured();
};

void TestMovingRangeLayer::spans_data()
{
    QTest::addColumn<QString>("marked");    // ranges in brackets
    QTest::addColumn<QString>("expected");  // per line

    QTest::newRow("two ranges on a line") << "[a]b[cd]" << "0+1 2+2";
    // The text is "ab\ncd" and the range covers "b", the separator and "c". The first line gets
    // 1+1, not 1+2, as the separator has no column to colour.
    QTest::newRow("a range over a line end: a span on each line, the separator left out")
        << "a[b\nc]d" << "1+1 | 0+1";
    QTest::newRow("a range over an empty line") << "a[b\n\nc]d" << "1+1 |  | 0+1";
    // Without its separator the piece has length 0, and it must be left out rather than laid as an
    // empty span.
    QTest::newRow("a range holding only a separator: no span") << "ab[\n]cd" << " | ";
    QTest::newRow("no ranges") << "ab\ncd" << " | ";
}

void TestMovingRangeLayer::spans()
{
    QFETCH(QString, marked);
    QFETCH(QString, expected);

    const MarkedText text = parse_marked(marked);
    QTextDocument document;
    // The document becomes the layout's parent and so deletes it.
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
    document.setPlainText(text.text);
    TagTable tags;
    // Another tag comes first, so a layer that simply used the table's first tag would be reported
    // as "(wrong tag)".
    tags.configure(QStringLiteral("below"), {QColor("#111111"), std::nullopt});
    const int tag = tags.configure(kTag, {QColor("#FFFFFF"), QColor("#806000")});
    MovingRangeLayer layer(&document, tags, kTag);
    layer.ranges().set_ranges(text.ranges);

    QCOMPARE(spans_text(document, layer, tag), expected);
}

void TestMovingRangeLayer::tag_never_configured()
{
#ifndef QT_NO_DEBUG
    // QSKIP leaves the function, so in a debug build nothing below it runs and the assertion is
    // not hit.
    QSKIP("a debug build stops at the assertion; this is what a release build does");
#endif
    QTextDocument document;
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
    document.setPlainText(QStringLiteral("abc"));
    TagTable tags;
    tags.configure(QStringLiteral("other"), {QColor("#111111"), std::nullopt});
    MovingRangeLayer layer(&document, tags, kTag);
    layer.ranges().set_ranges({{0, 2}});

    LineFormatter::Layer spans;
    layer.fill(spans, document.firstBlock(), document.firstBlock().text(), {});
    QVERIFY2(spans.isEmpty(), "a span under a tag the table does not know");
}

// Text layout works with fonts, which need a GUI application, so the guiless main would not do
// here.
QTEST_MAIN(TestMovingRangeLayer)
#include "tst_moving_range_layer.moc"
