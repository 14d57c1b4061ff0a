#include <QtTest>

#include <QMainWindow>
#include <QTextDocument>

#include "support/allocation_count.h"
#include "support/editor_fixture.h"
#include "support/settle.h"
#include "view/text_area.h"

class TestEditorTeardown : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void closing_touches_only_the_lines_shown();
};

// Qt's syntax highlighter takes its formats off every line of the document
// when it goes, giving each line without a layout object one to do so:
// closing the editor on a file of 1.4 million lines took seconds and
// 380 MB after the window was gone.
void TestEditorTeardown::closing_touches_only_the_lines_shown()
{
    const int line_count = 20000;
    EditorFixture fixture;
    fixture.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.root));
    QStringList lines;
    for (int i = 0; i < line_count; ++i)
        lines << QStringLiteral("value_%1 = compute(%1)").arg(i);
    fixture.editor->text->setPlainText(lines.join(QLatin1Char('\n')));
    settle();
    QCOMPARE(fixture.editor->text->document()->blockCount(), line_count);

    const long before = allocation_count();
    delete fixture.root.data();
    const long made = allocation_count() - before;
    QVERIFY(!fixture.root);
    QVERIFY2(made < line_count / 4, qPrintable(QStringLiteral("%1 allocations").arg(made)));
}

QTEST_MAIN(TestEditorTeardown)
#include "tst_editor_teardown.moc"
