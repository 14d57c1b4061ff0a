/*
 * Drives a MovingRanges store through the edits of a real QTextDocument and checks the ranges it
 * keeps, their pieces on each line and the lines it reports as changed. Texts and ranges are
 * written as one string with brackets: parse_marked() reads it and write_marked() writes the
 * store's ranges back for comparison. The table tests set ranges, run edits and compare the
 * outcome. The random test sends the same changes to the store and to a Reference, which must have
 * been given the same ranges on the same text, and compares both after each step.
 */
#include <QtTest>

#include <QPlainTextDocumentLayout>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

#include "highlight/marked_text.h"
#include "highlight/moving_ranges.h"

// Ranges that move with the text, on a real document: the edge rules as a
// table, and random edits against a reference that keeps absolute ranges
// and moves them by the same rules from the whole text.
namespace {

using Range = MovingRanges::Range;

// The text as its blocks hold it, lines joined by '\n'.
QString text_of(const QTextDocument &document)
{
    // Built from the blocks because toPlainText() would turn a U+2028 inside a line into a line
    // feed, making it look like a line end. Here each character stands at its document position.
    QStringList lines;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next())
        lines << block.text();
    return lines.join(QLatin1Char('\n'));
}

// A document as the editor's text area has it: plain-text layout, undo on.
std::unique_ptr<QTextDocument> make_document(const QString &text)
{
    auto document = std::make_unique<QTextDocument>();
    // The layout has the document as its parent and goes with it. It is installed before the text,
    // so the text is laid out once, by the right layout.
    document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
    document->setPlainText(text);
    return document;
}

// Every line's pieces as "start+length", a '>' after one that goes on to
// the next line, lines joined by " | ".
QString pieces_text(const QTextDocument &document, const MovingRanges &ranges)
{
    // In "a[bc\nd]ef" the range gives "1+3> | 0+1": "b", "c" and the separator on the first line,
    // marked as going on, and "d" on the second. A line without pieces gives an empty text.
    QStringList lines;
    for (int number = 0; number < document.blockCount(); ++number) {
        QStringList pieces;
        for (const MovingRanges::Piece &piece : ranges.pieces_of(number))
            pieces << QStringLiteral("%1+%2%3").arg(piece.start).arg(piece.length).arg(piece.continues ? ">" : "");
        lines << pieces.join(QLatin1Char(' '));
    }
    return lines.join(QStringLiteral(" | "));
}

// What is wrong with the pieces of a line, or nothing: each must lie in its
// line (its separator included), in order; one that goes on must end with
// the separator and be followed by a piece at the next line's start.
QString pieces_fault(const QTextDocument &document, const MovingRanges &ranges)
{
    // Whether the piece seen last goes on. It is carried from one line to the next, which is how a
    // range broken at a line end is noticed.
    bool open = false;
    int number = 0;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next(), ++number) {
        // Kept as a const reference, since the check below compares addresses of elements within
        // this very list.
        const MovingRanges::Pieces &pieces = ranges.pieces_of(number);
        int at = 0;
        for (const MovingRanges::Piece &piece : pieces) {
            // After a piece that goes on, the next one must be the first of its line and start at
            // 0. The address test also catches a second piece on the same line after one that went
            // on.
            if (open && (piece.start != 0 || &piece != &pieces.first()))
                return QStringLiteral("line %1: a range that went on does not go on here").arg(number);
            // The block's length counts its separator, so "ab" allows pieces up to 3. A piece may
            // start exactly where the one before it ended, since adjacent ranges are allowed, but
            // not earlier.
            if (piece.start < at || piece.length <= 0 || piece.start + piece.length > block.length())
                return QStringLiteral("line %1: piece %2+%3 out of place").arg(number).arg(piece.start).arg(piece.length);
            // The reverse is no fault: a range may end with the separator and not go on, as
            // "a[b\n]cd" does.
            if (piece.continues && piece.start + piece.length != block.length())
                return QStringLiteral("line %1: piece %2+%3 goes on before the line's end")
                    .arg(number)
                    .arg(piece.start)
                    .arg(piece.length);
            at = piece.start + piece.length;
            open = piece.continues;
        }
        // The loop does not run for a line without pieces, so the gap has to be caught here. Even
        // an empty line inside a range holds a piece, namely its separator.
        if (open && pieces.isEmpty())
            return QStringLiteral("line %1: a range that went on does not go on here").arg(number);
    }
    // There is no next line to take up a piece that goes on from the last one.
    return open ? QStringLiteral("a range goes on past the last line") : QString();
}

// The store's rules on absolute ranges, with the whole text before and
// after each change at hand.
class Reference
{
public:
    // Takes the text along with the ranges, as change() compares against the text before the edit.
    // The ranges are stored unchecked and must be in order, without overlap and within the text.
    void set(const QString &text, const QVector<Range> &ranges)
    {
        _text = text;
        _ranges = ranges;
    }
    const QVector<Range> &ranges() const { return _ranges; }

    // Takes the arguments of contentsChange, with the text as it is after the change; the text
    // before it is the one kept from the last call.
    void change(const QString &text, int from, int removed, int added)
    {
        // Qt may count the final paragraph separator; the text ends before.
        removed = qMin(removed, int(_text.size()) - from);
        // Both counts are cut to what the texts hold after `from`. With "abc" before, from 0 and
        // removed 4, the count becomes 3. Uncut, a difference between the two counts could be
        // false and the shortcut below missed.
        added = qMin(added, int(text.size()) - from);
        // Kept aside because _text has to move on to the new text even when the shortcut returns
        // early; the next change starts from it.
        const QString before = _text;
        _text = text;
        // Covers changes of format and text rewritten as it was. Without this, replacing "abc" in
        // "x [abc] y" by "abc" would count as removing all of the range and then typing outside
        // it, and the range would be lost.
        if (removed == added && lines_with_ranges_unchanged(before, text))
            return;
        // Where a position lands once the removed stretch is gone: up to `from` it stays, from the
        // end of the stretch on it moves left, and inside it falls to `from`. Removing 1 to 3
        // takes the range 2 to 5 to 1 to 3, as in "x[bc] y".
        const auto after_removal = [&](int position) {
            return position <= from ? position : position >= from + removed ? position - removed : from;
        };
        QVector<Range> moved;
        for (const Range &range : qAsConst(_ranges)) {
            int start = after_removal(range.start);
            int end = after_removal(range.start + range.length);
            // Start and end have met, so no character of the range is left and it goes for good;
            // an undo will not bring it back.
            if (end <= start)
                continue;
            // Both comparisons are strict, so text joins a range only with characters of it on
            // both sides. For the range 2 to 5, an insertion at 3 grows it, one at 2 shifts it,
            // and one at 5 leaves it as it is.
            if (start < from && from < end) {
                end += added;
            } else if (start >= from) {
                start += added;
                end += added;
            }
            moved.append({start, end - start});
        }
        // Shifts and cuts keep the ranges in order and apart, so the list needs no sorting before
        // the next change.
        _ranges = moved;
    }

private:
    // Compares whole lines, but just those that hold a range: a change elsewhere that keeps the
    // length and the number of lines moves no range. Without ranges the answer is true.
    bool lines_with_ranges_unchanged(const QString &before, const QString &after) const
    {
        const QStringList old_lines = before.split(QLatin1Char('\n'));
        const QStringList new_lines = after.split(QLatin1Char('\n'));
        // With another number of lines, equal numbers no longer mean the same line, and indexing
        // the new list could run past its end.
        if (old_lines.size() != new_lines.size())
            return false;
        for (const Range &range : _ranges) {
            const int first = before.leftRef(range.start).count(QLatin1Char('\n'));
            const int last = before.leftRef(range.start + range.length - 1).count(QLatin1Char('\n'));
            for (int line = first; line <= last; ++line) {
                if (old_lines[line] != new_lines[line])
                    return false;
            }
        }
        return true;
    }

    // The text as of the last set() or change(); the positions in _ranges refer to it.
    QString _text;
    QVector<Range> _ranges;
};

// Steps of the edge table: "insert:AT:TEXT", "remove:FROM:TO",
// "replace:FROM:TO:TEXT", "format:FROM:TO" (bold, no change of text),
// "begin" and "end" of an edit block, "undo", "redo", "set:TEXT".
void run_step(QTextDocument &document, QTextCursor &block_cursor, const QString &step)
{
    // A colon parts the fields, so the text of a step cannot contain one.
    const QStringList parts = step.split(QLatin1Char(':'));
    QTextCursor cursor(&document);
    // The first call sets the anchor and the second moves just the position, which leaves from..to
    // selected.
    const auto select = [&](int from, int to) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
    };
    if (parts[0] == QLatin1String("insert")) {
        cursor.setPosition(parts[1].toInt());
        cursor.insertText(parts[2]);
    } else if (parts[0] == QLatin1String("remove")) {
        select(parts[1].toInt(), parts[2].toInt());
        cursor.removeSelectedText();
    } else if (parts[0] == QLatin1String("replace")) {
        select(parts[1].toInt(), parts[2].toInt());
        cursor.insertText(parts[3]);
    } else if (parts[0] == QLatin1String("format")) {
        select(parts[1].toInt(), parts[2].toInt());
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        // The document announces a change of format as a change of its contents too, with
        // characters removed and added, so the store has to tell it from a real edit.
        cursor.mergeCharFormat(bold);
    } else if (parts[0] == QLatin1String("begin")) {
        // An edit block belongs to the document, not to the cursor, so insertions made through the
        // steps' own cursors fall into it. Each "begin" needs its "end", or the change is not
        // announced.
        block_cursor.beginEditBlock();
    } else if (parts[0] == QLatin1String("end")) {
        block_cursor.endEditBlock();
    } else if (parts[0] == QLatin1String("undo")) {
        document.undo();
    } else if (parts[0] == QLatin1String("redo")) {
        document.redo();
    } else if (parts[0] == QLatin1String("set")) {
        document.setPlainText(parts[1]);
    } else {
        // QFAIL returns from run_step() alone; the calling test goes on to its next step, though
        // it is already marked as failed.
        QFAIL(qPrintable(QStringLiteral("unknown step %1").arg(step)));
    }
}

// Chosen for the line handling: line feeds alone, doubled and between words, and a U+2028, which
// stays inside its line.
const QStringList kSnippets = {
    QStringLiteral("x"),   QStringLiteral("yz"),     QStringLiteral("\n"),         QStringLiteral("a\nb"),
    QStringLiteral("\n\n"), QStringLiteral("words "), QStringLiteral("one\ntwo\nthree"), QStringLiteral("a\u2028b"),
};

}  // namespace

class TestMovingRanges : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void set_ranges_data();
    void set_ranges();
    void edits_data();
    void edits();
    void random_edits_match_reference_data();
    void random_edits_match_reference();
};

void TestMovingRanges::set_ranges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("ranges");    // "start+length", in the order given
    QTest::addColumn<QString>("expected");      // the text with the ranges kept
    QTest::addColumn<QString>("pieces");        // per line, as pieces_text() writes them
    QTest::addColumn<QString>("reported");      // the lines reported, "first-last", or empty

    // The second line starts at 6, so the range at 9 is the piece 3+2 there. The store reports one
    // stretch from the first to the last line concerned.
    QTest::newRow("ranges on two lines")
        << "ab cd\nef gh" << QStringList{"0+2", "9+2"} << "[ab] cd\nef [gh]" << "0+2 | 3+2" << "0-1";
    QTest::newRow("a range over a line end")
        << "abc\ndef" << QStringList{"1+4"} << "a[bc\nd]ef" << "1+3> | 0+1" << "0-1";
    // 1+6 covers "b", a separator, "cd", a separator and "e". The middle line is covered whole, so
    // its piece has length 3, with the separator counted.
    QTest::newRow("a range over three lines")
        << "ab\ncd\nef" << QStringList{"1+6"} << "a[b\ncd\ne]f" << "1+2> | 0+3> | 0+1" << "0-2";
    // The range holds the separator and nothing after it, so its piece is not marked as going on,
    // and the second line has no piece and is not reported.
    QTest::newRow("a range ending with a line's separator")
        << "ab\ncd" << QStringList{"1+2"} << "a[b\n]cd" << "1+2 | " << "0-0";
    QTest::newRow("a line separator inside a line is no line end")
        << "a\u2028b\ncd" << QStringList{"0+3", "4+1"} << "[a\u2028b]\n[c]d" << "0+3 | 0+1" << "0-1";
    QTest::newRow("adjacent ranges stay two") << "aaaa" << QStringList{"0+2", "2+2"} << "[aa][aa]" << "0+2 2+2"
                                              << "0-0";
    // Taken in the order given: 1+0 is empty, 1+2 is kept, 2+2 overlaps it, 0+1 starts before it,
    // 5+2 would end at 7 in a text of 6, and 4+1 is kept.
    QTest::newRow("empty, overlapping, out of order and past the end: left out")
        << "abcdef" << QStringList{"1+0", "1+2", "2+2", "0+1", "5+2", "4+1"} << "a[bc]d[e]f" << "1+2 4+1" << "0-0";
    QTest::newRow("none") << "abc" << QStringList() << "abc" << "" << "";
}

void TestMovingRanges::set_ranges()
{
    QFETCH(QString, text);
    QFETCH(QStringList, ranges);
    QFETCH(QString, expected);
    QFETCH(QString, pieces);
    QFETCH(QString, reported);

    auto document = make_document(text);
    MovingRanges store(document.get());
    QStringList reports;
    // Connected before set_ranges(), since the lines reported by that very call are part of what
    // is checked.
    connect(&store, &MovingRanges::lines_changed, this,
            [&](int first, int last) { reports << QStringLiteral("%1-%2").arg(first).arg(last); });
    QVector<Range> given;
    for (const QString &range : ranges)
        given.append({range.section('+', 0, 0).toInt(), range.section('+', 1, 1).toInt()});
    store.set_ranges(given);

    QCOMPARE(write_marked(text, store.ranges()), expected);
    QCOMPARE(pieces_text(*document, store), pieces);
    QCOMPARE(reports.join(QLatin1Char(' ')), reported);
    // Compared with the ranges given, not with those kept, so a row whose ranges are all left out
    // would not fit this test.
    QCOMPARE(store.is_empty(), given.isEmpty());

    reports.clear();
    store.clear();
    QVERIFY(store.ranges().isEmpty());
    QVERIFY(store.is_empty());
    // Clearing has to report the same lines as setting did, because those are the ones that lose
    // their ranges.
    QCOMPARE(reports.join(QLatin1Char(' ')), reported);
}

void TestMovingRanges::edits_data()
{
    QTest::addColumn<QString>("before");       // the text with its ranges in brackets
    QTest::addColumn<QStringList>("steps");    // see run_step()
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("reported");     // the lines reported by each step that reported

    // Typing at a range's edge joins it only where both neighbours belong to it.
    QTest::newRow("typed inside: grows") << "x [abc] y" << QStringList{"insert:3:Z"} << "x [aZbc] y" << "0-0";
    QTest::newRow("typed at its start: outside") << "x [abc] y" << QStringList{"insert:2:Z"} << "x Z[abc] y" << "0-0";
    QTest::newRow("typed at its end: outside") << "x [abc] y" << QStringList{"insert:5:Z"} << "x [abc]Z y" << "0-0";
    QTest::newRow("typed between adjacent ranges: joins neither")
        << "[ab][cd]" << QStringList{"insert:2:Z"} << "[ab]Z[cd]" << "0-0";
    QTest::newRow("typed before it on its line: shifted") << "x [abc] y" << QStringList{"insert:0:ZZ"} << "ZZx [abc] y"
                                                          << "0-0";
    QTest::newRow("typed at the end of the text after a range") << "ab[cd]" << QStringList{"insert:4:Z"} << "ab[cd]Z"
                                                                << "0-0";
    // No range on the edited line and no line count changed, so nothing is reported.
    QTest::newRow("typed on another line: nothing to move") << "a\n[bc]" << QStringList{"insert:0:Z"} << "Za\n[bc]"
                                                            << "";
    QTest::newRow("a line split above: the range keeps its line")
        << "a\n[bc]" << QStringList{"insert:1:\n"} << "a\n\n[bc]" << "";

    // Removal.
    QTest::newRow("deleting across its start: shrinks") << "x [abc] y" << QStringList{"remove:1:3"} << "x[bc] y" << "0-0";
    QTest::newRow("deleting across its end: shrinks") << "x [abc] y" << QStringList{"remove:4:6"} << "x [ab]y" << "0-0";
    QTest::newRow("deleting inside: shrinks") << "x [abc] y" << QStringList{"remove:3:4"} << "x [ac] y" << "0-0";
    QTest::newRow("deleting all its characters: gone") << "x [abc] y" << QStringList{"remove:2:5"} << "x  y" << "0-0";
    QTest::newRow("deleting around it: gone") << "x [abc] y" << QStringList{"remove:1:6"} << "xy" << "0-0";
    QTest::newRow("deleting a whole line holding a range") << "a\n[bc]\nd" << QStringList{"remove:2:5"} << "a\nd"
                                                           << "1-1";
    // Both lines above go, and the range's line becomes the first one. Here the range does get a
    // report, under its new line number.
    QTest::newRow("deleting the lines above a range: it moves up")
        << "a\nb\n[cd]" << QStringList{"remove:0:4"} << "[cd]" << "0-0";

    // Replacement: what is removed leaves, what is inserted follows the rules of typing.
    QTest::newRow("replacing inside by longer text: grows")
        << "x [abc] y" << QStringList{"replace:3:4:XYZ"} << "x [aXYZc] y" << "0-0";
    // Removed and added counts are equal, as for a change of format, but the line's text differs,
    // so this has to be handled as an edit.
    QTest::newRow("replacing one character inside by another: still one range")
        << "x [abc] y" << QStringList{"replace:3:4:Q"} << "x [aQc] y" << "0-0";
    QTest::newRow("replacing all its characters by as many others: gone")
        << "x [abc] y" << QStringList{"replace:2:5:xyz"} << "x xyz y" << "0-0";
    // Taking out "c" and the blank leaves the range 2 to 4. "QQ" then goes in at 4, right at its
    // end, and so stays outside.
    QTest::newRow("replacing across its end: shrinks, the new text outside")
        << "x [abc] y" << QStringList{"replace:4:6:QQ"} << "x [ab]QQy" << "0-0";

    // Lines split and joined.
    QTest::newRow("Return typed inside: one range over two lines")
        << "[abcd]" << QStringList{"insert:2:\n"} << "[ab\ncd]" << "0-1";
    QTest::newRow("Return typed at its start") << "[abcd]" << QStringList{"insert:0:\n"} << "\n[abcd]" << "0-1";
    QTest::newRow("Return typed at its end") << "[abcd]" << QStringList{"insert:4:\n"} << "[abcd]\n" << "0-1";
    QTest::newRow("typed at a line's start inside a range over two lines: grows")
        << "[ab\ncd]" << QStringList{"insert:3:Z"} << "[ab\nZcd]" << "1-1";
    QTest::newRow("typed at a line's end inside a range over two lines: grows")
        << "[ab\ncd]" << QStringList{"insert:2:Z"} << "[abZ\ncd]" << "0-0";
    QTest::newRow("joining the lines of a range over two lines")
        << "[ab\ncd]" << QStringList{"remove:2:3"} << "[abcd]" << "0-0";
    QTest::newRow("joining two lines with a range each: they stay two")
        << "[ab]\n[cd]" << QStringList{"remove:2:3"} << "[ab][cd]" << "0-0";
    QTest::newRow("the second line's part of a range removed, then typed after it")
        << "[ab\ncd]ef" << QStringList{"remove:3:5", "insert:3:Z"} << "[ab\n]Zef" << "1-1";
    QTest::newRow("a range over three lines loses its middle line")
        << "[ab\ncd\nef]" << QStringList{"remove:3:6"} << "[ab\nef]" << "1-1";
    // From "ab\ncd\nef" the removal takes positions 1 to 6 and leaves "a" and "f", both of the
    // same range, so one range on one line remains.
    QTest::newRow("a range over three lines, removed from its first line into its last")
        << "[ab\ncd\nef]" << QStringList{"remove:1:7"} << "[af]" << "0-0";
    QTest::newRow("a range holding only a line feed: typed after it stays outside")
        << "ab[\n]cd" << QStringList{"insert:3:Z"} << "ab[\n]Zcd" << "";

    // Changes of formats move nothing, nor does rewriting a text as it was.
    QTest::newRow("format change over a range") << "x [abc] y" << QStringList{"format:0:7"} << "x [abc] y" << "";
    QTest::newRow("format change over two lines with ranges")
        << "[ab]\n[cd]" << QStringList{"format:0:5"} << "[ab]\n[cd]" << "";
    QTest::newRow("a range's text replaced by the same text") << "x [abc] y" << QStringList{"replace:2:5:abc"}
                                                              << "x [abc] y" << "";

    // Qt reports an edit block as one stretch replaced: the ranges in it go.
    QTest::newRow("edit block around a range: the stretch between is replaced")
        << "a [bc] d" << QStringList{"begin", "insert:0:X", "insert:7:Y", "end"} << "Xa bc dY" << "0-0";
    QTest::newRow("edit block on another line than the range's")
        << "a b\n[cd]" << QStringList{"begin", "insert:0:X", "insert:4:Y", "end"} << "Xa bY\n[cd]" << "";

    // Undo and redo are edits like any other.
    QTest::newRow("undo of a range's deletion: it does not come back")
        << "x [abc] y" << QStringList{"remove:2:5", "undo"} << "x abc y" << "0-0";
    QTest::newRow("undo of typing inside: shrinks back")
        << "x [abc] y" << QStringList{"insert:3:Z", "undo"} << "x [abc] y" << "0-0 0-0";
    QTest::newRow("redo of typing inside: grows again")
        << "x [abc] y" << QStringList{"insert:3:Z", "undo", "redo"} << "x [aZbc] y" << "0-0 0-0 0-0";
    // Replaces the whole contents, which takes the ranges of both lines; the report names the one
    // line that remains.
    QTest::newRow("the whole text set: gone") << "x [abc] y\n[z]" << QStringList{"set:new text"} << "new text" << "0-0";
}

void TestMovingRanges::edits()
{
    QFETCH(QString, before);
    QFETCH(QStringList, steps);
    QFETCH(QString, after);
    QFETCH(QString, reported);

    const MarkedText start = parse_marked(before);
    auto document = make_document(start.text);
    MovingRanges store(document.get());
    store.set_ranges(start.ranges);
    // Confirms that the store took over the row's ranges unchanged, so that a mistake in the row
    // is not mistaken for a fault in an edit.
    QCOMPARE(write_marked(start.text, store.ranges()), before);
    QStringList reports;
    // Connected after set_ranges(), so the list holds reports of the edit steps alone.
    connect(&store, &MovingRanges::lines_changed, this,
            [&](int first, int last) { reports << QStringLiteral("%1-%2").arg(first).arg(last); });

    // Lives through all steps, because "begin" and "end" are separate steps that share it.
    QTextCursor block_cursor(document.get());
    for (const QString &step : steps)
        run_step(*document, block_cursor, step);

    QCOMPARE(write_marked(text_of(*document), store.ranges()), after);
    // Ranges can read back correctly although a piece is out of place or a chain is broken, so the
    // pieces are checked for themselves.
    QCOMPARE(pieces_fault(*document, store), QString());
    QCOMPARE(reports.join(QLatin1Char(' ')), reported);
}

void TestMovingRanges::random_edits_match_reference_data()
{
    QTest::addColumn<quint32>("seed");
    // Fixed seeds repeat the same run each time, and the seed is in the row's name, so one failing
    // sequence can be run alone.
    for (const quint32 seed : {7001u, 7002u, 7003u, 7004u, 7005u, 7006u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestMovingRanges::random_edits_match_reference()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    // A number from 0 up to, but not including, the bound. A bound of 0, as an empty stretch could
    // give, is treated as 1 and yields 0.
    const auto below = [&](int bound) { return int(random.bounded(quint32(qMax(1, bound)))); };

    QString initial;
    // Each line ends with a line feed, so the document has 31 blocks, the last one empty, and
    // edits at the end of the text meet that case as well.
    for (int line = 0; line < 30; ++line)
        initial += QStringLiteral("line %1 with some words %2\n").arg(line).arg(QString(below(20), QLatin1Char('w')));
    auto document = make_document(initial);
    MovingRanges store(document.get());
    Reference reference;
    // After the store, as the highlighter's own connection comes after it.
    connect(document.get(), &QTextDocument::contentsChange, this,
            [&](int from, int removed, int added) { reference.change(text_of(*document), from, removed, added); });

    // characterCount() includes the final paragraph separator, which is not part of the text, so
    // it is taken off. The result is also the last position a cursor can take.
    const auto size = [&] { return document->characterCount() - 1; };
    // Builds ranges in ascending order, without overlap and inside the text. This is required: the
    // store leaves out bad ranges while the reference keeps what it is given, so a bad one would
    // make them differ for no fault.
    const auto random_ranges = [&] {
        QVector<Range> ranges;
        int at = below(8);
        while (at < size() - 1) {
            // Mostly short ones on a line, now and then one over line ends.
            const int length = 1 + (random.bounded(5u) == 0 ? below(60) : below(6));
            if (at + length > size())
                break;
            ranges.append({at, length});
            // One time in four the next range starts right where this one ends, to exercise
            // adjacent ranges that must not merge.
            at += length + (random.bounded(4u) == 0 ? 0 : 1 + below(30));
        }
        return ranges;
    };
    // Both get the same ranges on the same text, so any later difference comes from how they
    // followed the changes.
    const auto set_both = [&](const QVector<Range> &ranges) {
        store.set_ranges(ranges);
        reference.set(text_of(*document), ranges);
    };
    set_both(random_ranges());

    const auto edit = [&](QString &log) {
        QTextCursor cursor(document.get());
        const int from = below(size() + 1);
        // One time in four a stretch of up to 119 characters, which can span several lines,
        // otherwise up to 7. It may be empty, and it is cut at the end of the text.
        const int to = qMin(size(), from + (random.bounded(4u) == 0 ? below(120) : below(8)));
        const QString snippet = kSnippets[below(kSnippets.size())];
        switch (below(6)) {
        case 0:
            cursor.setPosition(from);
            cursor.insertText(snippet);
            log += QStringLiteral("insert %1 at %2; ").arg(QString(snippet).replace('\n', "\\n")).arg(from);
            break;
        case 1:
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            log += QStringLiteral("remove %1..%2; ").arg(from).arg(to);
            break;
        case 2:
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            cursor.insertText(snippet);
            log += QStringLiteral("replace %1..%2; ").arg(from).arg(to);
            break;
        case 3: {
            // As many characters as were there, mostly other ones.
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            // A selection gives block ends as U+2029. Turned into line feeds they split lines
            // again when inserted; a U+2028 is left as it is.
            QString same = cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
            // About one time in three the text goes back unchanged, where the ranges have to stay.
            // Otherwise one character is overwritten, possibly a line feed, which joins two lines
            // at equal length.
            if (random.bounded(3u) != 0 && !same.isEmpty())
                same[below(same.size())] = QLatin1Char('#');
            cursor.insertText(same);
            log += QStringLiteral("same-length replace %1..%2; ").arg(from).arg(to);
            break;
        }
        case 4: {
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            QTextCharFormat format;
            format.setFontItalic(random.bounded(2u));
            cursor.mergeCharFormat(format);
            log += QStringLiteral("format %1..%2; ").arg(from).arg(to);
            break;
        }
        default:
            // With nothing to undo or redo the call does nothing, and both sides simply keep their
            // ranges.
            if (random.bounded(2u)) {
                document->undo();
                log += QStringLiteral("undo; ");
            } else {
                document->redo();
                log += QStringLiteral("redo; ");
            }
        }
    };

    for (int step = 0; step < 400; ++step) {
        QString log;
        const int kind = below(20);
        if (kind == 0) {
            set_both(random_ranges());
            log = QStringLiteral("new ranges; ");
        } else if (kind == 1) {
            store.clear();
            // The document is unchanged here, so the reference is emptied by hand, as no signal
            // will tell it.
            reference.set(text_of(*document), {});
            log = QStringLiteral("clear; ");
        } else if (kind == 2) {
            // The edits use their own cursors but fall into this block, so store and reference
            // learn of them as merged changes rather than one by one.
            QTextCursor block_cursor(document.get());
            block_cursor.beginEditBlock();
            log = QStringLiteral("edit block: ");
            for (int i = 1 + below(3); i > 0; --i)
                edit(log);
            block_cursor.endEditBlock();
        } else if (kind == 3) {
            document->setPlainText(initial);
            log = QStringLiteral("text set; ");
        } else {
            edit(log);
        }
        // An empty store follows nothing: give it ranges again now and then.
        if (store.is_empty() && below(4) == 0) {
            set_both(random_ranges());
            log += QStringLiteral("new ranges; ");
        }

        // Names the seed, the step and the edits made in it, so that a failure can be traced to
        // its step.
        const QString context = QStringLiteral("seed %1 step %2: %3").arg(seed).arg(step).arg(log);
        const QString text = text_of(*document);
        // Compares the marked texts instead of the lists of ranges, so the message shows at once
        // where the brackets differ.
        QVERIFY2(write_marked(text, store.ranges()) == write_marked(text, reference.ranges()),
                 qPrintable(QStringLiteral("%1\n  store:     %2\n  reference: %3")
                                .arg(context, write_marked(text, store.ranges()), write_marked(text, reference.ranges()))));
        QVERIFY2(pieces_fault(*document, store).isEmpty(),
                 qPrintable(context + QLatin1Char(' ') + pieces_fault(*document, store)));
        // After an edit has removed the last range, the store has to say that it is empty and not
        // merely return no ranges; refilling it above depends on that.
        QCOMPARE(store.is_empty(), store.ranges().isEmpty());
    }
}

QTEST_MAIN(TestMovingRanges)
#include "tst_moving_ranges.moc"
