/*
 * Runs rows of tagged spans through a LineFormatter and compares the resulting format ranges as
 * short texts. For each row, format() fills a new TagTable from kTags, formats a warm-up line,
 * applies the row's steps to the table, turns the layer texts into spans and formats the line
 * under test. The order matters: spans hold tag ids, so the tags have to be configured before a
 * layer text can be parsed, and the steps must come after the warm-up to show that earlier results
 * do not linger.
 */
#include <QtTest>

#include "highlight/line_formatter.h"
#include "highlight/tag_table.h"
#include "support/format_texts.h"

// A line's tags turned into its formats: pieces cut where spans start and
// end, colours resolved by rank whatever the layer, equal neighbours
// joined, options no tag sets left unset.
namespace {

std::optional<QColor> colour(const QString &text)
{
    // "-" means that the tag does not set this option, which is different from setting some
    // default colour: a tag of lower rank can still supply it.
    if (text == QLatin1String("-"))
        return std::nullopt;
    return QColor(text);
}

// The tags of every case, lowest rank first, as "name foreground background".
const QStringList kTags = {
    "zen #FFFFFF #D32F2F",   // full-width highlight: both options
    "kana #C6A98A -",        // a text class: foreground only
    "ws #1E1E1E #569CD6",    // white-space mark: both options
    "syn_a #111111 -",       // syntax tags: foreground only
    "syn_b #222222 -",
    "same_a #444444 -",      // two tags of one colour
    "same_b #444444 -",
    "shade - #333333",       // background only
    "search #FFFFFF #806000",
};

// Builds rows with many layers: copies("0+6:syn_a", 8) gives eight equal layer texts, and a count
// of 0 gives an empty list.
QStringList copies(const QString &layer, int count)
{
    QStringList layers;
    for (int i = 0; i < count; ++i)
        layers << layer;
    return layers;
}

}  // namespace

class TestLineFormatter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void format_data();
    void format();
};

void TestLineFormatter::format_data()
{
    QTest::addColumn<QStringList>("steps");   // "raise NAME" or "configure NAME FG BG", before formatting
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("layers");  // per layer: "start+length:tag ..."
    QTest::addColumn<QStringList>("expected");  // "start+length fg/bg"

    QTest::newRow("empty line") << QStringList() << 0 << QStringList{"", ""} << QStringList();
    // Six characters and no result: stretches without a tag are left out rather than returned with
    // an empty format.
    QTest::newRow("no tags: options stay unset") << QStringList() << 6 << QStringList{"", "", ""} << QStringList();
    QTest::newRow("one span inside the line")
        << QStringList() << 8 << QStringList{"2+3:syn_a"} << QStringList{"2+3 #111111/-"};
    QTest::newRow("spans tiling the line")
        << QStringList() << 6 << QStringList{"0+2:syn_a 2+1:syn_b 3+3:syn_a"}
        << QStringList{"0+2 #111111/-", "2+1 #222222/-", "3+3 #111111/-"};
    // Joining goes by the resolved colours, not by the tags: 0+2 and 2+3 carry different tags of
    // one colour and become 0+5.
    QTest::newRow("adjacent tags of equal colour joined")
        << QStringList() << 7 << QStringList{"0+2:same_a 2+3:same_b 5+2:syn_a"}
        << QStringList{"0+5 #444444/-", "5+2 #111111/-"};
    QTest::newRow("equal colours joined across layers")
        << QStringList() << 6 << QStringList{"0+3:same_a", "3+3:same_b"} << QStringList{"0+6 #444444/-"};
    // Columns 2 to 5 have no tag, so the two equal formats do not touch and must stay apart;
    // column 8, after the last span, is left out too.
    QTest::newRow("gap between spans left unset")
        << QStringList() << 9 << QStringList{"0+2:syn_a 6+2:syn_a"} << QStringList{"0+2 #111111/-", "6+2 #111111/-"};
    // Each option is resolved on its own. On columns 2 and 3 syn_a outranks zen and gives the
    // foreground, but it sets no background, so zen's red shows through.
    QTest::newRow("full-width run under a token: token foreground on red")
        << QStringList() << 6 << QStringList{"0+6:syn_a", "2+2:zen"}
        << QStringList{"0+2 #111111/-", "2+2 #111111/#D32F2F", "4+2 #111111/-"};
    QTest::newRow("full-width run without a foreground tag shows its own")
        << QStringList() << 4 << QStringList{"", "1+2:zen"} << QStringList{"1+2 #FFFFFF/#D32F2F"};
    // On column 2 ws outranks zen and sets both options, so nothing of the run is left there, and
    // the run is cut into 0+2 and 3+2.
    QTest::newRow("white-space mark wins over the full-width run")
        << QStringList() << 5 << QStringList{"0+2:kana 3+2:kana", "0+5:zen", "2+1:ws"}
        << QStringList{"0+2 #C6A98A/#D32F2F", "2+1 #1E1E1E/#569CD6", "3+2 #C6A98A/#D32F2F"};
    // search comes in the first layer and still wins on columns 1 to 3, since it has the highest
    // rank. Around it syn_a gives the foreground and zen the background, as if the layers had come
    // in another order.
    QTest::newRow("rank decides, not the layer order")
        << QStringList() << 6 << QStringList{"1+3:search", "0+6:syn_a", "0+6:zen"}
        << QStringList{"0+1 #111111/#D32F2F", "1+3 #FFFFFF/#806000", "4+2 #111111/#D32F2F"};
    QTest::newRow("background-only tag keeps the token foreground")
        << QStringList() << 5 << QStringList{"0+5:syn_b", "1+2:shade"}
        << QStringList{"0+1 #222222/-", "1+2 #222222/#333333", "3+2 #222222/-"};
    QTest::newRow("background-only tag alone leaves the foreground unset")
        << QStringList() << 3 << QStringList{"0+3:shade"} << QStringList{"0+3 -/#333333"};
    // Spans start or end at 2, 4, 6 and 7, but 6 gives no cut in the result: shade outranks zen,
    // so column 6 looks like columns 4 and 5, and they join to 4+3. From 7 on shade has ended and
    // zen's background appears.
    QTest::newRow("overlapping spans cut into pieces")
        << QStringList() << 10 << QStringList{"0+4:syn_a 4+6:syn_b", "2+5:shade", "6+4:zen"}
        << QStringList{"0+2 #111111/-", "2+2 #111111/#333333", "4+3 #222222/#333333", "7+3 #222222/#D32F2F"};
    // Raised above syn_a, zen now gives the foreground as well; unraised it would give the
    // background alone.
    QTest::newRow("a raised tag decides")
        << QStringList{"raise zen"} << 4 << QStringList{"0+4:syn_a", "1+2:zen"}
        << QStringList{"0+1 #111111/-", "1+2 #FFFFFF/#D32F2F", "3+1 #111111/-"};
    // The new foreground #00FF00 must not appear: configuring a known tag leaves its rank below
    // syn_a, so the new background is all that changes on columns 0 and 1.
    QTest::newRow("a re-configured tag shows its new colour and keeps its rank")
        << QStringList{"configure zen #00FF00 #0000FF"} << 4 << QStringList{"0+4:syn_a", "0+2:zen"}
        << QStringList{"0+2 #111111/#0000FF", "2+2 #111111/-"};
    QTest::newRow("re-configured to the colour of its neighbour: joined")
        << QStringList{"configure syn_b #111111 -"} << 4 << QStringList{"0+2:syn_a 2+2:syn_b"}
        << QStringList{"0+4 #111111/-"};

    // Any number of layers counts, not only the first few.
    QTest::newRow("nine layers: the ninth holds the top tag")
        << QStringList() << 6 << (copies("0+6:syn_a", 8) << "2+2:search")
        << QStringList{"0+2 #111111/-", "2+2 #FFFFFF/#806000", "4+2 #111111/-"};
    // Twelve layers, eleven results: same_a on column 5 and same_b on column 6 have one colour and
    // join to 5+2.
    QTest::newRow("twelve layers of one character each")
        << QStringList() << 12
        << QStringList{"0+1:zen",  "1+1:kana",   "2+1:ws",     "3+1:syn_a", "4+1:syn_b", "5+1:same_a",
                       "6+1:same_b", "7+1:shade", "8+1:search", "9+1:syn_a", "10+1:zen", "11+1:ws"}
        << QStringList{"0+1 #FFFFFF/#D32F2F", "1+1 #C6A98A/-",       "2+1 #1E1E1E/#569CD6", "3+1 #111111/-",
                       "4+1 #222222/-",       "5+2 #444444/-",       "7+1 -/#333333",       "8+1 #FFFFFF/#806000",
                       "9+1 #111111/-",       "10+1 #FFFFFF/#D32F2F", "11+1 #1E1E1E/#569CD6"};
    // 16 + 1 + 3 = 20 layers, with search in the seventeenth. Neither the many layers before it
    // nor the three after it may hide its two columns.
    QTest::newRow("twenty layers on one stretch: the rank decides")
        << QStringList() << 4 << (copies("0+4:syn_a", 16) << "1+2:search" << copies("0+4:zen", 3))
        << QStringList{"0+1 #111111/#D32F2F", "1+2 #FFFFFF/#806000", "3+1 #111111/#D32F2F"};
}

void TestLineFormatter::format()
{
    QFETCH(QStringList, steps);
    QFETCH(int, length);
    QFETCH(QStringList, layers);
    QFETCH(QStringList, expected);

    // Made anew for each row, so a raise or configure step cannot leak into the next one.
    TagTable tags;
    for (const QString &tag : kTags) {
        const QStringList words = tag.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The order of these calls sets the ranks: a tag configured later stands above the earlier
        // ones.
        tags.configure(words[0], {colour(words[1]), colour(words[2])});
    }
    // Made before the steps run, so the formatter has to notice later changes to the table it was
    // given.
    LineFormatter formatter(tags);
    // A first line through the same formatter, so its cache holds formats
    // made before the steps, and its buffers are longer than a row needs.
    const LineFormatter::Layer warm{{0, 4, *tags.id("zen")}, {4, 2, *tags.id("syn_b")}};
    // 24 layers, four more than the largest row has; the result is dropped. A stale format of zen
    // or syn_b, the tags that the steps change, would show in the rows that re-configure or raise
    // them.
    formatter.format(6, QVector<const LineFormatter::Layer *>(24, &warm));

    // Anything but "raise" is taken for "configure". The split keeps empty parts, so words in a
    // step are parted by exactly one blank.
    for (const QString &step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("raise"))
            tags.raise(words[1]);
        else
            tags.configure(words[1], {colour(words[2]), colour(words[3])});
    }

    QVector<LineFormatter::Layer> layer_spans;
    for (const QString &layer : layers) {
        LineFormatter::Layer spans;
        // Empty parts are skipped, so an empty layer text gives a layer without spans, which is
        // still passed on and counts as a layer.
        for (const QString &span : layer.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList parts = span.split(QRegularExpression(QStringLiteral("[+:]")));
            // "2+3:syn_a" was split into "2", "3" and "syn_a". The id is dereferenced unchecked,
            // so a row may name only tags listed in kTags.
            spans.append({parts[0].toInt(), parts[1].toInt(), *tags.id(parts[2])});
        }
        layer_spans.append(spans);
    }
    // Addresses are taken once layer_spans has its final size; an append in between could move the
    // layers and leave earlier pointers dangling.
    QVector<const LineFormatter::Layer *> pointers;
    for (const LineFormatter::Layer &spans : qAsConst(layer_spans))
        pointers.append(&spans);

    QCOMPARE(format_texts(formatter.format(length, pointers)), expected);
}

QTEST_GUILESS_MAIN(TestLineFormatter)
#include "tst_line_formatter.moc"
