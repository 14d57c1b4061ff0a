#include <QAbstractTextDocumentLayout>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include "highlight/code_points.h"
#include "view/character_count.h"

namespace {

int counted_afresh(const QTextDocument &document)
{
    return code_points::count(document.toPlainText());
}

}  // namespace

// QTextDocument reports changes only once it has a layout, as it has in a
// text area; a laid-out document needs a GUI application.
class TestCharacterCount : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void follows_edits_data();
    void follows_edits();
    void follows_random_edits_data();
    void follows_random_edits();
};

void TestCharacterCount::follows_edits_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("edit");

    const QString faces = QString::fromUcs4(U"\U0001F600a\U0001F601");
    QTest::newRow("type into empty") << QString() << QStringLiteral("type abc");
    QTest::newRow("type a pair into empty") << QString() << QStringLiteral("type pair");
    QTest::newRow("type a pair after text") << QStringLiteral("abc") << QStringLiteral("type pair");
    QTest::newRow("delete a pair") << faces << QStringLiteral("delete first");
    QTest::newRow("delete plain text beside pairs") << faces << QStringLiteral("delete middle");
    QTest::newRow("replace two units by one pair")
        << QStringLiteral("ab") << QStringLiteral("replace all by pair");
    QTest::newRow("replace a pair by two units") << faces << QStringLiteral("replace all by ab");
    QTest::newRow("set the whole text") << faces << QStringLiteral("set text");
    QTest::newRow("clear") << faces << QStringLiteral("clear");
    QTest::newRow("undo and redo a pair") << QStringLiteral("x") << QStringLiteral("undo redo");
    QTest::newRow("line feeds count one each")
        << QStringLiteral("a\nb") << QStringLiteral("type line feed");
}

void TestCharacterCount::follows_edits()
{
    QFETCH(QString, initial);
    QFETCH(QString, edit);

    QTextDocument document;
    document.documentLayout();
    document.setPlainText(initial);
    CharacterCount count(&document);
    QCOMPARE(count.total(), counted_afresh(document));

    const QString pair = QString::fromUcs4(U"\U00020BB7");  // 𠮷
    QTextCursor cursor(&document);
    if (edit == QLatin1String("type abc")) {
        cursor.insertText(QStringLiteral("abc"));
    } else if (edit == QLatin1String("type pair")) {
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(pair);
    } else if (edit == QLatin1String("delete first")) {
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else if (edit == QLatin1String("delete middle")) {
        cursor.setPosition(2);
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else if (edit == QLatin1String("replace all by pair")) {
        cursor.select(QTextCursor::Document);
        cursor.insertText(pair);
    } else if (edit == QLatin1String("replace all by ab")) {
        cursor.setPosition(2, QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("ab"));
    } else if (edit == QLatin1String("set text")) {
        document.setPlainText(QStringLiteral("plain\n") + pair);
    } else if (edit == QLatin1String("clear")) {
        document.clear();
    } else if (edit == QLatin1String("undo redo")) {
        cursor.insertText(pair);
        QCOMPARE(count.total(), counted_afresh(document));
        document.undo();
        QCOMPARE(count.total(), counted_afresh(document));
        document.redo();
    } else if (edit == QLatin1String("type line feed")) {
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("\n\n"));
    } else {
        QFAIL("unknown edit");
    }
    QCOMPARE(count.total(), counted_afresh(document));
}

void TestCharacterCount::follows_random_edits_data()
{
    QTest::addColumn<QStringList>("pieces");

    QTest::newRow("ascii") << QStringList{QStringLiteral("a"), QStringLiteral("bc\n"),
                                          QStringLiteral("def")};
    QTest::newRow("japanese") << QStringList{QStringLiteral("日本"), QStringLiteral("語\n"),
                                             QStringLiteral("ｶﾅ")};
    QTest::newRow("pairs") << QStringList{QString::fromUcs4(U"\U0001F600"), QStringLiteral("x\n"),
                                          QString::fromUcs4(U"\U00020BB7y")};
}

// Random insertions, removals and replacements, each checked against a
// count of the whole text.
void TestCharacterCount::follows_random_edits()
{
    QFETCH(QStringList, pieces);

    QTextDocument document;
    document.documentLayout();
    CharacterCount count(&document);
    QRandomGenerator random(20261215);
    for (int step = 0; step < 400; ++step) {
        const QString text = document.toPlainText();
        const int chars = code_points::count(text);
        const int from = code_points::to_utf16(text, int(random.bounded(chars + 1)));
        const int to = code_points::to_utf16(
            text, code_points::from_utf16(text, from) + int(random.bounded(4)));
        QTextCursor cursor(&document);
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        if (random.bounded(3) == 0)
            cursor.removeSelectedText();
        else
            cursor.insertText(pieces.at(int(random.bounded(pieces.size()))));
        QCOMPARE(count.total(), counted_afresh(document));
    }
}

QTEST_MAIN(TestCharacterCount)
#include "tst_character_count.moc"
