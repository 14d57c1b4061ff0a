/*
 * Runs the line commands on small texts and compares what they return with the expected text. A
 * table row names a command, its argument and the range; run() picks the matching line_transforms
 * function by that name, and text_of() turns the answer back into one string, so a refusal and a
 * result can be compared the same way. A second table sends text through commenting and then
 * uncommenting. Nothing is shared between rows except the constant that stands for "no change".
 */
#include <QtTest>

#include "editing/line_transforms.h"
#include "text/whole_number.h"

// Each row gives the range's text (its lines joined by line feeds) and the
// text that replaces it; "<none>" where the command changes nothing.
class TestLineTransforms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void transform_data();
    void transform();
    void comment_then_uncomment_data();
    void comment_then_uncomment();
};

namespace {

// Keeps "no result" apart from a result that is empty: "<!-- a" expects this marker, while "<!-->"
// expects an empty string.
const QString none = QStringLiteral("<none>");

QString text_of(const std::optional<TextLines> &lines)
{
    return lines ? joined(lines->lines(), QLatin1Char('\n')) : none;
}

// The command as the editor runs it, the answer of a prompt included.
std::optional<TextLines> run(const QString &command, const QString &argument, const TextLines &lines)
{
    if (command == QLatin1String("comment"))
        return line_transforms::comment(lines, argument);
    if (command == QLatin1String("uncomment"))
        return line_transforms::uncomment(lines, argument);
    if (command == QLatin1String("prefix"))
        return line_transforms::add_prefix(lines, argument);
    if (command == QLatin1String("remove")) {
        // The argument is text as typed, so it has to be read as a number first. Input that yields
        // no count, such as "+1" or an empty answer, ends here as "no change" and remove_prefix is
        // not called.
        const std::optional<qint64> count = whole_number::read_digits(argument);
        if (!count)
            return std::nullopt;
        return line_transforms::remove_prefix(lines, *count);
    }
    if (command == QLatin1String("html comment"))
        return line_transforms::html_comment(lines);
    if (command == QLatin1String("html uncomment"))
        return line_transforms::html_uncomment(lines);
    // Ends the whole run, so a misspelt command in a row cannot pass as a row that expects no
    // change.
    qFatal("unknown command");
}

}  // namespace

void TestLineTransforms::transform_data()
{
    // Values are streamed into a row in the order of these columns, and transform() fetches them
    // by the same names and type.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("expected");

    QTest::newRow("comment: token and blank on every line") << "comment" << "#" << "a\n  b" << "# a\n#   b";
    QTest::newRow("comment: empty lines too") << "comment" << "#" << "a\n\nb" << "# a\n# \n# b";
    // "a\n" is two lines, the second one empty, and that empty line gets the token and blank as
    // well.
    QTest::newRow("comment: range ending at a line start") << "comment" << "#" << "a\n" << "# a\n# ";
    QTest::newRow("comment: double slash") << "comment" << "//" << "x;" << "// x;";
    QTest::newRow("comment: non-BMP and U+3000 kept") << "comment" << "#" << "\U0001F600\u3000" << "# \U0001F600\u3000";

    QTest::newRow("uncomment: token and blank go") << "uncomment" << "#" << "# a\n# b" << "a\nb";
    // Token and blank are matched together: "#a" lacks the blank and is left alone while its
    // neighbour "# b" is changed.
    QTest::newRow("uncomment: token without blank stays") << "uncomment" << "#" << "#a\n# b" << "#a\nb";
    QTest::newRow("uncomment: indented comment stays") << "uncomment" << "#" << "  # a" << "  # a";
    QTest::newRow("uncomment: token twice, first goes") << "uncomment" << "#" << "# # a" << "# a";
    QTest::newRow("uncomment: token and blank alone") << "uncomment" << "#" << "# \n" << "\n";
    QTest::newRow("uncomment: double slash") << "uncomment" << "//" << "// a\n//b\n# c" << "a\n//b\n# c";
    QTest::newRow("uncomment: nothing to remove") << "uncomment" << "#" << "a\n\nb" << "a\n\nb";

    QTest::newRow("prefix: every line, empty ones too") << "prefix" << "> " << "a\n\nb" << "> a\n> \n> b";
    QTest::newRow("prefix: blanks only") << "prefix" << "  " << "a\n" << "  a\n  ";
    QTest::newRow("prefix: U+3000 and non-BMP") << "prefix" << "\u3000\U0001F600" << "a" << "\u3000\U0001F600a";

    // Four lines go in: "abcd" loses two characters, "ab" becomes empty, "a" is shorter than the
    // count and becomes empty too, and the last was empty already. The three line feeds remain.
    QTest::newRow("remove: two from each line") << "remove" << "2" << "abcd\nab\na\n" << "cd\n\n\n";
    QTest::newRow("remove: zero leaves the text") << "remove" << "0" << "ab\ncd" << "ab\ncd";
    QTest::newRow("remove: non-BMP is one character") << "remove" << "1" << "\U0001F600x" << "x";
    // Counting is by code point, not by UTF-16 unit: "a" and the emoji are two characters but
    // three units, and the second line drops two emoji, which are four units.
    QTest::newRow("remove: a pair is never split") << "remove" << "2" << "a\U0001F600b\n\U0001F600\U0001F601c"
                                                  << "b\nc";
    QTest::newRow("remove: U+3000 and tab are one each") << "remove" << "2" << "\u3000\tx" << "x";
    // Digits of other scripts count by their value: the two full-width digits make 12, and 14
    // letters less 12 leave "mn".
    QTest::newRow("remove: full-width one two is twelve") << "remove" << "\uFF11\uFF12" << "abcdefghijklmn" << "mn";
    QTest::newRow("remove: arabic-indic three") << "remove" << "\u0663" << "abcd" << "d";
    // This digit takes two UTF-16 units, so reading the number unit by unit would not recognise
    // it.
    QTest::newRow("remove: non-BMP digit seven") << "remove" << "\U0001D7D5" << "abcdefgh" << "h";
    QTest::newRow("remove: fifty nines empty every line") << "remove" << QString(50, u'9') << "ab\n\U0001F600\nc"
                                                         << "\n\n";
    QTest::newRow("remove: leading blank is no number") << "remove" << " 1" << "ab" << none;
    QTest::newRow("remove: sign is no number") << "remove" << "+1" << "ab" << none;
    QTest::newRow("remove: decimal point is no number") << "remove" << "1.0" << "ab" << none;
    QTest::newRow("remove: empty answer") << "remove" << "" << "ab" << none;

    QTest::newRow("html comment: markers on lines of their own") << "html comment" << "" << "a\nb"
                                                                 << "<!--\na\nb\n-->";
    QTest::newRow("html comment: range ending with a line feed") << "html comment" << "" << "a\n" << "<!--\na\n\n-->";
    QTest::newRow("html uncomment: what comment wrapped") << "html uncomment" << "" << "<!--\na\nb\n-->" << "a\nb";
    QTest::newRow("html uncomment: one line with blanks") << "html uncomment" << "" << "<!-- word -->" << "word";
    QTest::newRow("html uncomment: markers against the text") << "html uncomment" << "" << "<!--word-->" << "word";
    QTest::newRow("html uncomment: against the text on one side") << "html uncomment" << "" << "<!--\nword-->"
                                                                 << "word";
    // Two blanks stand on each side of the word; one goes with each marker and the other belongs
    // to the text.
    QTest::newRow("html uncomment: only one blank goes with a marker") << "html uncomment" << ""
                                                                      << "<!--  word  -->" << " word ";
    QTest::newRow("html uncomment: a tab is text") << "html uncomment" << "" << "<!--\tword\t-->" << "\tword\t";
    QTest::newRow("html uncomment: line feeds at both ends go") << "html uncomment" << "" << "<!--\n\na\n\n-->"
                                                               << "a";
    // The line feed next to a marker goes, but blanks beyond it are indentation and stay.
    QTest::newRow("html uncomment: indent inside stays") << "html uncomment" << "" << "<!--\n  a  \n-->" << "  a  ";
    // The markers are four and three characters long, seven together, but this text has five, so
    // they share two. The length left between them must not be taken as negative; the result is
    // empty.
    QTest::newRow("html uncomment: markers overlapping <!-->") << "html uncomment" << "" << "<!-->" << "";
    QTest::newRow("html uncomment: markers overlapping <!--->") << "html uncomment" << "" << "<!--->" << "";
    QTest::newRow("html uncomment: markers touching") << "html uncomment" << "" << "<!---->" << "";
    QTest::newRow("html uncomment: one blank between markers") << "html uncomment" << "" << "<!-- -->" << "";
    QTest::newRow("html uncomment: no closing marker") << "html uncomment" << "" << "<!-- a" << none;
    QTest::newRow("html uncomment: no opening marker") << "html uncomment" << "" << "a -->" << none;
    // The closing marker has to be the very end of the range, so a single line feed after it is
    // enough for a refusal.
    QTest::newRow("html uncomment: range ending with a line feed") << "html uncomment" << "" << "<!--\na\n-->\n"
                                                                  << none;
    QTest::newRow("html uncomment: marker not at the start") << "html uncomment" << "" << " <!-- a -->" << none;
}

void TestLineTransforms::transform()
{
    QFETCH(QString, command);
    QFETCH(QString, argument);
    QFETCH(QString, range);
    QFETCH(QString, expected);
    // The range's lines are gone before the result is read: what the result
    // holds must live on its own.
    QCOMPARE(text_of(run(command, argument, TextLines(range, QLatin1Char('\n')))), expected);
}

// Comment followed by uncomment gives the lines back; in "html" mode empty
// lines at the ends are lost on the way.
void TestLineTransforms::comment_then_uncomment_data()
{
    QTest::addColumn<bool>("html");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("expected");

    // The third line becomes "#   # b" on the way, and uncommenting takes off just the first token
    // and blank, which leaves its own "# b" in place.
    QTest::newRow("token") << false << "a\n\n  # b\n" << "a\n\n  # b\n";
    QTest::newRow("html") << true << "a\n  b" << "a\n  b";
    // Wrapping gives "<!--\n\na\n\nb\n\n-->". Unwrapping strips the line feeds at both ends, the
    // text's own included, but keeps the empty line between "a" and "b".
    QTest::newRow("html, empty lines at the ends") << true << "\na\n\nb\n" << "a\n\nb";
}

void TestLineTransforms::comment_then_uncomment()
{
    QFETCH(bool, html);
    QFETCH(QString, range);
    QFETCH(QString, expected);
    const TextLines lines(range, QLatin1Char('\n'));
    const TextLines commented = html ? line_transforms::html_comment(lines)
                                     : line_transforms::comment(lines, QStringLiteral("#"));
    const std::optional<TextLines> back =
        html ? line_transforms::html_uncomment(commented)
             : std::optional<TextLines>(line_transforms::uncomment(commented, QStringLiteral("#")));
    QCOMPARE(text_of(back), expected);
}

// No widgets are used, so the test runs without a GUI application. The moc include below is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLineTransforms)
#include "tst_line_transforms.moc"
