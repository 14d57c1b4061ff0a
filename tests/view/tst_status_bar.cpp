#include <QtTest>

#include <QAccessible>
#include <QMainWindow>
#include <QScreen>

#include "app/text_editor.h"
#include "support/editor_fixture.h"
#include "support/event_count.h"
#include "support/painted_area.h"
#include "view/status_bar.h"

// The status bar as drawn in the editor: a sunken border of one pixel at
// its outer edge, then 6 pixels of padding left and right and 2 above and
// below, then the text.
class TestStatusBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void border_around_the_padding_data();
    void border_around_the_padding();
    void new_text_repaints_without_relayout();
    void new_number_repaints_from_where_it_differs();
    void new_text_shows_as_a_full_paint_data();
    void new_text_shows_as_a_full_paint();
    void read_out_as_its_text();
};


void TestStatusBar::border_around_the_padding_data()
{
    QTest::addColumn<QString>("theme");

    QTest::newRow("dark") << "dark";
    QTest::newRow("light") << "light";
}

void TestStatusBar::border_around_the_padding()
{
    QFETCH(QString, theme);

    EditorFixture fixture;
    TextEditor *editor = fixture.editor;
    if (theme == QLatin1String("light"))
        editor->set_light_theme();
    fixture.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.root));
    editor->_update_status_bar();

    StatusBar *bar = editor->status_bar;
    const QImage image = bar->grab().toImage();
    const QColor background = bar->palette().color(QPalette::Window);
    const QColor text = bar->palette().color(QPalette::WindowText);
    const int w = image.width();
    const int h = image.height();
    QVERIFY(w > 100 && h > 10);
    const auto is_background = [&](int x, int y) { return image.pixelColor(x, y).rgb() == background.rgb(); };

    // The border: the outermost row and column on every side.
    for (int x = 0; x < w; x += 7) {
        QVERIFY2(!is_background(x, 0) && !is_background(x, h - 1), qPrintable(QString::number(x)));
    }
    for (int y = 0; y < h; ++y)
        QVERIFY2(!is_background(0, y) && !is_background(w - 1, y), qPrintable(QString::number(y)));

    // Inside it the padding, of the background colour; the text's pixels
    // start only beyond it.
    int text_left = w;
    int text_top = h;
    int text_bottom = -1;
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (is_background(x, y))
                continue;
            // Anything else inside is the text (antialiased towards its colour).
            QVERIFY2(qAbs(pixel.lightness() - background.lightness()) <= qAbs(text.lightness() - background.lightness()),
                     qPrintable(QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(pixel.name())));
            text_left = qMin(text_left, x);
            text_top = qMin(text_top, y);
            text_bottom = qMax(text_bottom, y);
        }
    }
    QVERIFY2(text_left >= 1 + 6 && text_left <= 1 + 6 + 2, qPrintable(QString::number(text_left)));
    QVERIFY2(text_top >= 1 + 2, qPrintable(QString::number(text_top)));
    QVERIFY2(text_bottom <= h - 1 - 2 - 1, qPrintable(QString::number(text_bottom)));
    // The bar is just high enough for a line of text and its padding.
    QCOMPARE(h, bar->fontMetrics().height() + 2 * (1 + 2));
}

// The text changes with every key: it is drawn again, and nothing else of
// the window moves.
void TestStatusBar::new_text_repaints_without_relayout()
{
    EditorFixture fixture;
    fixture.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.root));
    StatusBar *bar = fixture.editor->status_bar;
    QCoreApplication::processEvents();
    const QRect geometry = bar->geometry();

    EventCount requests(QEvent::LayoutRequest);
    qApp->installEventFilter(&requests);
    QStringList texts = {QStringLiteral("a  |  行 1, 列 1"), QStringLiteral("とても長いパス/").repeated(40)};
    for (const QString &text : texts) {
        bar->setText(text);
        QCoreApplication::processEvents();
        QCOMPARE(bar->text(), text);
    }
    qApp->removeEventFilter(&requests);
    QCOMPARE(requests.count, 0);
    QCOMPARE(bar->geometry(), geometry);

    // What is drawn is the new text: a bar without text differs.
    const QImage with_text = bar->grab().toImage();
    bar->setText(QString());
    QVERIFY(bar->grab().toImage() != with_text);
}

// A key changes the column and the count at the end of the text: the path
// and the line number before them are not drawn again.
void TestStatusBar::new_number_repaints_from_where_it_differs()
{
    EditorFixture fixture;
    fixture.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.root));
    StatusBar *bar = fixture.editor->status_bar;
    const QString unchanged = QStringLiteral("/home/user/ファイル.py  |  行 120, 列 ");
    bar->setText(unchanged + QStringLiteral("9  |  総文字数: 5000"));
    QCoreApplication::processEvents();

    PaintedArea painted(bar);
    bar->setText(unchanged + QStringLiteral("10  |  総文字数: 5001"));
    QCoreApplication::processEvents();
    const int text_left = bar->contentsRect().left();
    const int changed_left = text_left + bar->fontMetrics().horizontalAdvance(unchanged);
    QVERIFY(!painted.region.isEmpty());
    QVERIFY2(painted.region.boundingRect().left() >= changed_left - 3,
             qPrintable(QStringLiteral("painted from %1, the change is at %2")
                            .arg(painted.region.boundingRect().left())
                            .arg(changed_left)));
    QVERIFY(painted.region.boundingRect().right() >= bar->contentsRect().right());
}

void TestStatusBar::new_text_shows_as_a_full_paint_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    const QString long_text = QStringLiteral("とても長いパス/").repeated(60);
    QTest::newRow("a count grows") << QStringLiteral("a.py  |  行 1, 列 9  |  総文字数: 99")
                                   << QStringLiteral("a.py  |  行 1, 列 10  |  総文字数: 100");
    QTest::newRow("short after one cut at the edge") << long_text << QStringLiteral("無題  |  行 1, 列 1");
    QTest::newRow("cut at the edge after short") << QStringLiteral("無題  |  行 1, 列 1") << long_text;
    QTest::newRow("empty") << QStringLiteral("無題") << QString();
    QTest::newRow("a number narrows") << QStringLiteral("a.py  |  行 100, 列 1") << QStringLiteral("a.py  |  行 99, 列 1");
    QTest::newRow("path changes after its first digit")
        << QStringLiteral("/tmp/a1/ファイル.py  |  行 1, 列 1") << QStringLiteral("/tmp/a1/fichier.py  |  行 1, 列 1");
    QTest::newRow("to right to left") << QStringLiteral("/tmp/a.py  |  行 1, 列 1")
                                      << QStringLiteral("/tmp/\u05E9\u05DC\u05D5\u05DD.py  |  行 1, 列 1");
    // The whole line is laid out from the right: what stood before the
    // change moves too.
    QTest::newRow("right to left, a later word") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD a.py  |  行 1, 列 1")
                                                 << QStringLiteral("\u05E9\u05DC\u05D5\u05DD bc.py  |  行 1, 列 1");
    QTest::newRow("from right to left") << QStringLiteral("\u0645\u0644 a.py  |  行 1, 列 1")
                                        << QStringLiteral("file a.py  |  行 1, 列 1");
    QTest::newRow("to right to left after a word") << QStringLiteral("file a.py  |  行 1, 列 1")
                                                   << QStringLiteral("file \u05E9\u05DC\u05D5\u05DD.py  |  行 1, 列 1");
    QTest::newRow("a word of digits first") << QStringLiteral("2024 a.py  |  行 1, 列 1")
                                            << QStringLiteral("2024 日本.py  |  行 1, 列 1");
}

// A new text repaints the inside of the border only: what the window then
// shows is what a paint of the whole bar shows.
void TestStatusBar::new_text_shows_as_a_full_paint()
{
    QFETCH(QString, before);
    QFETCH(QString, after);

    EditorFixture fixture;
    fixture.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.root));
    StatusBar *bar = fixture.editor->status_bar;
    bar->setText(before);
    QCoreApplication::processEvents();
    bar->setText(after);
    QCoreApplication::processEvents();

    const QPoint at = bar->mapTo(fixture.root, QPoint());
    const QImage shown = fixture.root->screen()
                             ->grabWindow(fixture.root->winId(), at.x(), at.y(), bar->width(), bar->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage painted = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), painted.size());
    QVERIFY(shown == painted);
}

void TestStatusBar::read_out_as_its_text()
{
    EditorFixture fixture;
    StatusBar *bar = fixture.editor->status_bar;
    bar->setText(QStringLiteral("無題  |  行 3, 列 7"));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(bar);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("無題  |  行 3, 列 7"));
}

QTEST_MAIN(TestStatusBar)
#include "tst_status_bar.moc"
