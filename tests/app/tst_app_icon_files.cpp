#include <QtTest>

#include <QImage>

#include "app/app_icon.h"

namespace {

const QString icons = QStringLiteral(TEST_DATA_DIR "/../../desktop/icons/");

QImage icon_file(int size)
{
    return QImage(icons + QStringLiteral("hekiken-%1.png").arg(size)).convertToFormat(QImage::Format_ARGB32);
}

// Pixels at least half opaque.
QVector<bool> coverage(const QImage &image)
{
    QVector<bool> covered;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            covered << (qAlpha(image.pixel(x, y)) >= 128);
    return covered;
}

// Mean grey of the covered pixels.
double mean_grey(const QImage &image)
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= 128) {
                sum += qGray(image.pixel(x, y));
                ++count;
            }
    return count ? sum / count : -1;
}

}  // namespace

// The installed icon pictures: the small one is the main window's own
// picture, the larger ones are drawn to look like it.
class TestAppIconFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void small_picture_is_the_window_icon();
    void larger_pictures_match_it_data();
    void larger_pictures_match_it();
};

void TestAppIconFiles::small_picture_is_the_window_icon()
{
    const QImage window_icon = app_icon::image().convertToFormat(QImage::Format_ARGB32);
    const QImage file = icon_file(16);
    QCOMPARE(file.size(), QSize(16, 16));
    QCOMPARE(window_icon.size(), QSize(16, 16));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb a = window_icon.pixel(x, y);
            const QRgb b = file.pixel(x, y);
            // Fully transparent pixels may differ in their hidden colour.
            if (qAlpha(a) == 0 && qAlpha(b) == 0)
                continue;
            QVERIFY2(a == b, qPrintable(QStringLiteral("pixel %1,%2: %3 against %4")
                                            .arg(x).arg(y).arg(a, 8, 16).arg(b, 8, 16)));
        }
}

void TestAppIconFiles::larger_pictures_match_it_data()
{
    QTest::addColumn<int>("size");
    for (int size : {32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

// Brought down to 16 pixels, a larger picture covers nearly the same pixels
// and is about as light as the small one.
void TestAppIconFiles::larger_pictures_match_it()
{
    QFETCH(int, size);

    const QImage small = icon_file(16);
    const QImage large = icon_file(size);
    QCOMPARE(large.size(), QSize(size, size));
    const QImage reduced = large.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    const QVector<bool> a = coverage(small);
    const QVector<bool> b = coverage(reduced);
    int both = 0;
    int either = 0;
    for (int i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    const double overlap = double(both) / either;
    QVERIFY2(overlap > 0.75, qPrintable(QStringLiteral("shapes overlap by %1").arg(overlap)));
    QVERIFY2(qAbs(mean_grey(small) - mean_grey(reduced)) < 30,
             qPrintable(QStringLiteral("mean grey %1 against %2").arg(mean_grey(small)).arg(mean_grey(reduced))));
}

QTEST_GUILESS_MAIN(TestAppIconFiles)
#include "tst_app_icon_files.moc"
