#include <QtTest>

#include <QTextCursor>
#include <QTextDocument>

#include "files/document_loader.h"
#include "support/utf16_literal.h"

// The loader against a real document: the text arrives exactly, a large one
// in several slices with progress that only moves forward, and the whole
// replacement is two steps of the undo history, as a removal and an
// insertion are.
class TestDocumentLoader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void replaces_the_text_data();
    void replaces_the_text();
    void undo_empties_then_brings_the_old_text_back();
    void into_an_empty_document_data();
    void into_an_empty_document();
    void cancelled_in_an_empty_document_data();
    void cancelled_in_an_empty_document();
    void an_empty_document_keeps_its_history();
    void a_slice_not_utf8_changes_nothing_data();
    void a_slice_not_utf8_changes_nothing();
};

namespace {

QString text_of(const QTextDocument &document)
{
    return document.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

bool load(QTextDocument &document, const QString &content, const DocumentLoader::Progress &progress = {})
{
    return DocumentLoader::replace_text(document, content.toUtf8(), progress) == DocumentLoader::Outcome::Loaded;
}

}  // namespace

void TestDocumentLoader::replaces_the_text_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("expected_reports");

    const QString line = QStringLiteral("x = 1  # 全角\n");
    const int lines_per_slice = std::min(DocumentLoader::slice_size / line.toUtf8().size(), DocumentLoader::slice_lines);
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("one line without a line feed") << QStringLiteral("abc") << 1;
    QTest::newRow("non-BMP and byte-order mark") << utf16(u"\uFEFF\U0001F600a\n\U00020B9F\n") << 1;
    QTest::newRow("three slices") << line.repeated(lines_per_slice * 2 + 10) << 3;
}

void TestDocumentLoader::replaces_the_text()
{
    QFETCH(QString, content);
    QFETCH(int, expected_reports);

    QTextDocument document(QStringLiteral("old text\nsecond line"));
    QVector<double> reports;
    QVERIFY(load(document, content, [&](double fraction) {
        reports.append(fraction);
        return true;
    }));

    QCOMPARE(document.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')), content);
    QCOMPARE(reports.size(), expected_reports);
    for (int i = 1; i < reports.size(); ++i)
        QVERIFY2(reports[i] > reports[i - 1], "progress went back");
    if (!reports.isEmpty())
        QCOMPARE(reports.last(), 1.0);
}

// As a removal and an insertion: the first undo empties the document, the
// next brings the old text back; redo goes forward the same way.
void TestDocumentLoader::undo_empties_then_brings_the_old_text_back()
{
    const QString old_text = QStringLiteral("old text\nsecond line");
    QTextDocument document(old_text);
    document.clearUndoRedoStacks();
    const QString content = QStringLiteral("new line\n").repeated(DocumentLoader::slice_size / 4);
    QVERIFY(load(document, content));
    QVERIFY(document.isUndoAvailable());
    document.undo();
    QVERIFY(document.isEmpty());
    document.undo();
    QCOMPARE(document.toPlainText(), old_text);
    QVERIFY(!document.isUndoAvailable());
    document.redo();
    QVERIFY(document.isEmpty());
    document.redo();
    QCOMPARE(text_of(document), content);
}

void TestDocumentLoader::into_an_empty_document_data()
{
    QTest::addColumn<QString>("content");
    QTest::newRow("one line") << QStringLiteral("abc");
    QTest::newRow("every kind of character")
        << utf16(u"\uFEFFa\u00A0b\u2028c\n\U0001F600\u3000\t\n\n\U00020B9F end\n");
    QTest::newRow("three slices") << QStringLiteral("x = 1  # 全角\n").repeated(DocumentLoader::slice_size / 5);
}

// A fresh window's document: the text arrives exactly, one undo empties the
// document again (and marks it changed), redo brings the text back exactly,
// and there is nothing further to undo.
void TestDocumentLoader::into_an_empty_document()
{
    QFETCH(QString, content);
    QTextDocument document;
    QVERIFY(load(document, content));
    document.setModified(false);  // as the editor does after an open
    QVERIFY(text_of(document) == content);

    QVERIFY(document.isUndoAvailable());
    document.undo();
    QVERIFY(document.isEmpty());
    QVERIFY(document.isModified());
    QVERIFY(!document.isUndoAvailable());
    document.redo();
    QVERIFY(text_of(document) == content);
    QVERIFY(!document.isModified());

    // Typing after the undo drops the redo step, as after any undo.
    document.undo();
    QTextCursor(&document).insertText(QStringLiteral("typed"));
    QVERIFY(!document.isRedoAvailable());
    document.undo();
    QVERIFY(document.isEmpty());
    QVERIFY(!document.isUndoAvailable());
}

void TestDocumentLoader::cancelled_in_an_empty_document_data()
{
    QTest::addColumn<int>("slices_before_cancel");
    QTest::addColumn<bool>("was_modified");
    QTest::newRow("first slice, unchanged") << 1 << false;
    QTest::newRow("second slice, changed") << 2 << true;
}

// Cancelled, the document is empty with its modified flag as it was, and
// the load has left no step behind; redo steps from before are gone, as an
// edit would drop them.
void TestDocumentLoader::cancelled_in_an_empty_document()
{
    QFETCH(int, slices_before_cancel);
    QFETCH(bool, was_modified);
    QTextDocument document;
    QTextCursor(&document).insertText(QStringLiteral("undone"));
    document.undo();
    QVERIFY(document.isRedoAvailable());
    document.setModified(was_modified);

    const QString content = QStringLiteral("line\n").repeated(DocumentLoader::slice_size / 2);
    int reports = 0;
    QCOMPARE(DocumentLoader::replace_text(document, content.toUtf8(),
                                          [&](double) { return ++reports < slices_before_cancel; }),
             DocumentLoader::Outcome::Cancelled);
    QCOMPARE(reports, slices_before_cancel);
    QVERIFY(document.isEmpty());
    QCOMPARE(document.isModified(), was_modified);
    QVERIFY(!document.isUndoAvailable());
    QVERIFY(!document.isRedoAvailable());
}

// Empty, but with steps to undo (text typed and deleted): the load must not
// drop that history.
void TestDocumentLoader::an_empty_document_keeps_its_history()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("typed"));
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    QVERIFY(load(document, QStringLiteral("new text")));
    document.undo();
    QVERIFY(document.isEmpty());
    document.undo();
    QCOMPARE(text_of(document), QStringLiteral("typed"));
}

void TestDocumentLoader::a_slice_not_utf8_changes_nothing_data()
{
    QTest::addColumn<QString>("old_text");
    QTest::addColumn<bool>("typed_and_deleted");
    QTest::addColumn<int>("bad_slice");  // counted from the end, where the load starts

    for (const int bad_slice : {0, 2}) {
        const QByteArray at = QByteArray::number(bad_slice);
        QTest::newRow("with text, slice " + at) << QStringLiteral("old text\nsecond line") << false << bad_slice;
        QTest::newRow("fresh, slice " + at) << QString() << false << bad_slice;
        QTest::newRow("empty with history, slice " + at) << QString() << true << bad_slice;
    }
}

// The reader checks the bytes before the load; should a slice still turn
// out ill-formed, the document is left exactly as it was: its text, its
// modified flag and its undo history.
void TestDocumentLoader::a_slice_not_utf8_changes_nothing()
{
    QFETCH(QString, old_text);
    QFETCH(bool, typed_and_deleted);
    QFETCH(int, bad_slice);

    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(typed_and_deleted ? QStringLiteral("typed") : old_text);
    if (typed_and_deleted) {
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
    }
    const int steps = document.availableUndoSteps();
    const bool was_modified = document.isModified();

    const QByteArray line("line \xE5\x85\xA8\n");
    const int lines_per_slice = std::min(DocumentLoader::slice_size / line.size() + 1, DocumentLoader::slice_lines);
    QByteArray utf8 = line.repeated(lines_per_slice * 4);
    utf8[utf8.size() - bad_slice * lines_per_slice * line.size() - 3] = '\xFF';

    int reports = 0;
    QCOMPARE(DocumentLoader::replace_text(document, utf8, [&reports](double) { return ++reports; }),
             DocumentLoader::Outcome::NotUtf8);
    QCOMPARE(reports > 0, bad_slice > 0);  // slices went in before the bad one
    QCOMPARE(text_of(document), old_text);
    QCOMPARE(document.isModified(), was_modified);
    QCOMPARE(document.availableUndoSteps(), steps);
    if (typed_and_deleted) {
        document.undo();
        QCOMPARE(text_of(document), QStringLiteral("typed"));
    }
}

QTEST_GUILESS_MAIN(TestDocumentLoader)
#include "tst_document_loader.moc"
