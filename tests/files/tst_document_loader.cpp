#include <QtTest>

#include <QTextDocument>

#include "files/document_loader.h"
#include "support/utf16_literal.h"

// The loader against a real document: the text arrives exactly, a large one
// in several slices with progress that only moves forward, and the whole
// replacement is one step of the undo history.
class TestDocumentLoader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void replaces_the_text_data();
    void replaces_the_text();
    void one_undo_step_brings_the_old_text_back();
};

void TestDocumentLoader::replaces_the_text_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("expected_reports");

    const QString line = QStringLiteral("x = 1  # 全角\n");
    const int lines_per_slice = DocumentLoader::slice_size / line.size();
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
    DocumentLoader::replace_text(document, content, [&](double fraction) {
        reports.append(fraction);
        return true;
    });

    QCOMPARE(document.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')), content);
    QCOMPARE(reports.size(), expected_reports);
    for (int i = 1; i < reports.size(); ++i)
        QVERIFY2(reports[i] > reports[i - 1], "progress went back");
    if (!reports.isEmpty())
        QCOMPARE(reports.last(), 1.0);
}

void TestDocumentLoader::one_undo_step_brings_the_old_text_back()
{
    const QString old_text = QStringLiteral("old text\nsecond line");
    QTextDocument document(old_text);
    document.clearUndoRedoStacks();
    const QString content = QStringLiteral("new line\n").repeated(DocumentLoader::slice_size / 4);
    DocumentLoader::replace_text(document, content, {});
    QVERIFY(document.isUndoAvailable());
    document.undo();
    QCOMPARE(document.toPlainText(), old_text);
    QVERIFY(!document.isUndoAvailable());
}

QTEST_GUILESS_MAIN(TestDocumentLoader)
#include "tst_document_loader.moc"
