#include <QtTest>

#include <QPlainTextDocumentLayout>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "text/code_points.h"
#include "view/character_count.h"

// The count against a recount of the whole text after every kind of change
// a user makes: typing and deleting across lines, pasting several lines at
// once, edit blocks, undo and redo, and a whole new text.
class TestCharacterCount : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void follows_random_edits_data();
    void follows_random_edits();
    void whole_text_replaced();
    void lines_of_a_long_change_keep_their_own_counts();
    void replacement_without_following_data();
    void replacement_without_following();
    void rewritten_lines_data();
    void rewritten_lines();
    void announced_lines_that_do_not_match_are_read_back();
};

namespace {

// As the text area has it: a plain-text layout, without which the document
// reports no changes at all.
void lay_out(QTextDocument &document)
{
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
}

int recount(const QTextDocument &document)
{
    const QString text = document.toRawText();
    return code_points::count(text);
}

// Removes the document's lines one at a time from the last, comparing the
// count with the text after each: a line's pairs kept at the wrong line
// show there.
void remove_lines_checking(QTextDocument &document, const CharacterCount &count)
{
    while (document.blockCount() > 1) {
        const QTextBlock block = document.lastBlock();
        QTextCursor remove(block);
        remove.setPosition(block.position() - 1);
        remove.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        remove.removeSelectedText();
        QCOMPARE(count.total(), recount(document));
    }
}

// Pieces that change the line count and the number of surrogate pairs.
const QStringList pieces = {
    QStringLiteral("a"), QStringLiteral("\n"), QString::fromUcs4(U"\U0001F600"), QStringLiteral("全角\n"),
    QString::fromUcs4(U"x\U00020B9F\ny\n\U0001F600z"), QStringLiteral("\n\n"), QStringLiteral("\u00A0\u2028"),
};

}  // namespace

void TestCharacterCount::follows_random_edits_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u, 42u, 2024u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestCharacterCount::follows_random_edits()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    QTextDocument document(QString::fromUcs4(U"first \U0001F600 line\nsecond\n\U00020B9F third"));
    lay_out(document);
    const CharacterCount *count = new CharacterCount(&document);

    for (int step = 0; step < 400; ++step) {
        QTextCursor cursor(&document);
        const int length = document.characterCount() - 1;
        const int action = random.bounded(6);
        cursor.setPosition(random.bounded(length + 1));
        if (action <= 1) {
            cursor.insertText(pieces[random.bounded(pieces.size())]);
        } else if (action == 2 && length > 0) {
            cursor.setPosition(qMin(length, cursor.position() + random.bounded(12)), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        } else if (action == 3) {
            // Two changes far apart in one edit block.
            cursor.beginEditBlock();
            cursor.insertText(pieces[random.bounded(pieces.size())]);
            QTextCursor other(&document);
            other.setPosition(random.bounded(document.characterCount()));
            other.insertText(pieces[random.bounded(pieces.size())]);
            cursor.endEditBlock();
        } else if (action == 4) {
            document.undo();
        } else {
            document.redo();
        }
        // A removal may have split a pair; the count follows the units.
        QVERIFY2(count->total() == recount(document),
                 qPrintable(QStringLiteral("step %1: %2 counted, %3 in the text")
                                .arg(step).arg(count->total()).arg(recount(document))));
    }
}

void TestCharacterCount::whole_text_replaced()
{
    QTextDocument document(QStringLiteral("abc"));
    lay_out(document);
    const CharacterCount *count = new CharacterCount(&document);
    document.setPlainText(QString::fromUcs4(U"\U0001F600\n\U0001F600\n").repeated(1000));
    QCOMPARE(count->total(), 4000);
    document.clear();
    QCOMPARE(count->total(), 0);
}

// A change of thousands of lines is read in pieces; each line's pairs must
// still be its own, which only shows when lines go one at a time afterwards.
void TestCharacterCount::lines_of_a_long_change_keep_their_own_counts()
{
    QStringList lines;
    for (int line = 0; line < 3000; ++line) {
        const bool pair = line % 7 == 0 || (line >= 1022 && line <= 1025) || line == 2047 || line == 2048;
        lines << (pair ? QString::fromUcs4(U"x\U0001F600") : QStringLiteral("plain"));
    }
    QTextDocument document(QStringLiteral("start"));
    lay_out(document);
    const CharacterCount *count = new CharacterCount(&document);
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("\n") + lines.join(QLatin1Char('\n')));
    QCOMPARE(count->total(), recount(document));
    for (int line : {2048, 2047, 1025, 1024, 1023, 1022, 7, 0, 2500}) {
        const QTextBlock block = document.findBlockByNumber(line);
        QTextCursor remove(block);
        remove.setPosition(block.position() + block.length(), QTextCursor::KeepAnchor);
        remove.removeSelectedText();
        QCOMPARE(count->total(), recount(document));
    }
}

void TestCharacterCount::replacement_without_following_data()
{
    QTest::addColumn<QString>("new_text");
    QTest::addColumn<bool>("finished");
    const QString plain = QStringLiteral("全角 text\n\u00A0\u2028\n").repeated(300);
    const QString pairs = QString::fromUcs4(U"a\U0001F600\n\n\U00020B9F\U0001F600\n").repeated(300);
    QTest::newRow("text without surrogates") << plain << true;
    QTest::newRow("text with pairs") << pairs << true;
    QTest::newRow("a lone surrogate") << plain + QChar(0xD800) << true;
    QTest::newRow("empty text") << QString() << true;
    QTest::newRow("not finished: the old text is back") << pairs << false;
}

// A file's text put in while the count does not follow, then ordinary
// edits: the count matches the text after each.
void TestCharacterCount::replacement_without_following()
{
    QFETCH(QString, new_text);
    QFETCH(bool, finished);
    const QString old_text = QString::fromUcs4(U"old \U0001F600\nlines\n\U00020B9F");
    QTextDocument document(old_text);
    lay_out(document);
    auto *count = new CharacterCount(&document);
    {
        const bool has_surrogates
            = std::any_of(new_text.cbegin(), new_text.cend(), [](QChar c) { return c.isSurrogate(); });
        CharacterCount::Replacement replacement(*count, has_surrogates);
        QTextCursor cursor(&document);
        cursor.select(QTextCursor::Document);
        cursor.insertText(new_text);
        if (finished)
            replacement.finished();
        else
            document.undo();
    }
    QCOMPARE(document.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')),
             finished ? new_text : old_text);
    QCOMPARE(count->total(), recount(document));

    QRandomGenerator random(7);
    for (int step = 0; step < 100; ++step) {
        QTextCursor cursor(&document);
        cursor.setPosition(random.bounded(document.characterCount()));
        if (step % 3 == 0) {
            cursor.setPosition(qMin(document.characterCount() - 1, cursor.position() + random.bounded(30)),
                               QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        } else {
            cursor.insertText(pieces[random.bounded(pieces.size())]);
        }
        QCOMPARE(count->total(), recount(document));
    }
}

void TestCharacterCount::rewritten_lines_data()
{
    QTest::addColumn<int>("first_line");
    QTest::addColumn<int>("old_line_count");
    QTest::addColumn<QStringList>("new_lines");
    const QString smile = QString::fromUcs4(U"\U0001F600");
    const QString scold = QString::fromUcs4(U"\U00020B9F");
    QTest::newRow("pairs added") << 1 << 2 << QStringList{QStringLiteral("x") + smile, smile + smile};
    QTest::newRow("pairs removed") << 0 << 3 << QStringList{QStringLiteral("a"), QStringLiteral("b"), QString()};
    QTest::newRow("more lines") << 1 << 1 << QStringList{smile, QStringLiteral("b"), scold + QStringLiteral("c")};
    QTest::newRow("fewer lines") << 0 << 4 << QStringList{smile};
    QTest::newRow("a line feed inside a new line")
        << 1 << 2 << QStringList{smile + QStringLiteral("\nb"), QStringLiteral("c") + scold};
    QTest::newRow("the last line") << 4 << 1 << QStringList{QStringLiteral("end") + smile + smile};
    QTest::newRow("line breaks of every kind inside new lines")
        << 1 << 2
        << QStringList{smile + QStringLiteral("\rb\r\n") + scold, QStringLiteral("c\u2029") + smile,
                       QStringLiteral("d\r")};
    QTest::newRow("lone halves and characters that do not break a line")
        << 1 << 2
        << QStringList{QString(QChar(0xD83D)) + QStringLiteral("\n") + QChar(0xDE00) + QStringLiteral("x")
                           + QChar(0xD83D),
                       QStringLiteral("a\u2028b\x0B\x0C\t") + smile + QStringLiteral("\u3000\uFF21") + QChar(0xDE00)};
    QTest::newRow("every line, unchanged")
        << 0 << 5
        << QStringList{QStringLiteral("first ") + smile, QStringLiteral("second"), scold + QStringLiteral(" third"),
                       smile + scold, QString()};
}

// A command that gives the count its new lines: the count matches the text
// afterwards, and each line's pairs stand at that line.
void TestCharacterCount::rewritten_lines()
{
    QFETCH(int, first_line);
    QFETCH(int, old_line_count);
    QFETCH(QStringList, new_lines);
    QTextDocument document(QString::fromUcs4(U"first \U0001F600\nsecond\n\U00020B9F third\n\U0001F600\U00020B9F\n"));
    lay_out(document);
    auto *count = new CharacterCount(&document);
    {
        const CharacterCount::Rewrite rewrite(*count, first_line, old_line_count,
                                              QVector<QStringView>(new_lines.cbegin(), new_lines.cend()));
        const QTextBlock first = document.findBlockByNumber(first_line);
        const QTextBlock last = document.findBlockByNumber(first_line + old_line_count - 1);
        QTextCursor cursor(&document);
        cursor.setPosition(first.position());
        cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(new_lines.join(QLatin1Char('\n')));
    }
    QCOMPARE(count->total(), recount(document));
    remove_lines_checking(document, *count);
}

// A command whose edit is not what it announced (a line more here): the
// count reads the change back instead of trusting the announcement.
void TestCharacterCount::announced_lines_that_do_not_match_are_read_back()
{
    QTextDocument document(QString::fromUcs4(U"a\n\U0001F600b\nc"));
    lay_out(document);
    auto *count = new CharacterCount(&document);
    {
        const CharacterCount::Rewrite rewrite(*count, 1, 1, {QStringLiteral("plain")});
        const QTextBlock line = document.findBlockByNumber(1);
        QTextCursor cursor(line);
        cursor.setPosition(line.position() + line.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(QString::fromUcs4(U"\U0001F600\n\U00020B9Fx"));
    }
    QCOMPARE(count->total(), recount(document));
    remove_lines_checking(document, *count);
}

QTEST_MAIN(TestCharacterCount)
#include "tst_character_count.moc"
