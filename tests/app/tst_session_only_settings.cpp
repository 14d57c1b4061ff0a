/*
 * Shows Qt's colour and file dialogs against a temporary configuration folder, to check that
 * session_only_settings::install() cuts them off from stored settings in both directions. main()
 * redirects the folder through the environment, initTestCase() seeds it with QSettings and only
 * then installs, and the tests look at dialog state or at the folder's listing. The slots depend
 * on their declaration order, which is the order Qt Test runs them in: the first test needs the
 * seeds, the second deletes them.
 */
#include <QtTest>

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>

#include "app/session_only_settings.h"

// Qt's own dialogs neither read what an earlier run left in the user's
// configuration folder nor leave anything there for the next run.
class TestSessionOnlySettings : public QObject
{
    Q_OBJECT
public:
    explicit TestSessionOnlySettings(const QString &config_folder)
        : _config_folder(config_folder)
    {
    }

private Q_SLOTS:
    void initTestCase();
    void earlier_runs_are_not_read();
    void nothing_is_left_for_the_next_run();

private:
    QStringList files_in_config_folder() const
    {
        return QDir(_config_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QString _config_folder;
    QString _earlier_folder;
};

void TestSessionOnlySettings::initTestCase()
{
    // What an earlier run of a Qt program left behind.
    _earlier_folder = QDir(_config_folder).filePath(QStringLiteral("earlier"));
    QVERIFY(QDir().mkpath(_earlier_folder));
    {
        QSettings earlier(QSettings::UserScope, QStringLiteral("QtProject"));
        // Guards the user's real configuration: if the redirection had not taken effect, the test
        // stops here, before the first setValue().
        QVERIFY2(earlier.fileName().startsWith(_config_folder), qPrintable(earlier.fileName()));
        // Opaque red as an ARGB value. It differs from the white a custom colour starts with, so a
        // dialog that read it would fail the check in earlier_runs_are_not_read().
        earlier.setValue(QStringLiteral("Qt/customColors/0"), 0xffff0000u);
        earlier.setValue(QStringLiteral("FileDialog/history"), QStringList{_earlier_folder});
        earlier.setValue(QStringLiteral("FileDialog/lastVisited"), QUrl::fromLocalFile(_earlier_folder));
        // Forces the values to disk now, so that a write error shows in status() and the file
        // exists for the check below.
        earlier.sync();
        QCOMPARE(earlier.status(), QSettings::NoError);
    }
    QVERIFY(QFileInfo::exists(QDir(_config_folder).filePath(QStringLiteral("QtProject.conf"))));
    session_only_settings::install();
}

void TestSessionOnlySettings::earlier_runs_are_not_read()
{
    QCOMPARE(QColorDialog::customColor(0), QColor(Qt::white));
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QVERIFY(!dialog.history().contains(_earlier_folder));
    QVERIFY(dialog.directory().absolutePath() != _earlier_folder);
}

void TestSessionOnlySettings::nothing_is_left_for_the_next_run()
{
    QVERIFY(QFile::remove(QDir(_config_folder).filePath(QStringLiteral("QtProject.conf"))));
    // rmdir() removes an empty folder only, so this also fails if something was put into it.
    QVERIFY(QDir(_config_folder).rmdir(QStringLiteral("earlier")));
    QCOMPARE(files_in_config_folder(), QStringList());

    QColorDialog::setCustomColor(1, QColor(Qt::blue));
    {
        // The inner block destroys the dialog before the folder is listed, so whatever it saves on
        // destruction is counted too.
        QColorDialog chooser;
        chooser.setOption(QColorDialog::DontUseNativeDialog);
        chooser.show();
        chooser.accept();
    }
    {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDirectory(QDir::tempPath());
        dialog.show();
        dialog.reject();
    }
    // Same scope and organisation as the seeding in initTestCase(), which did produce a file;
    // after install() the same steps must produce none.
    QSettings asked(QSettings::UserScope, QStringLiteral("QtProject"));
    asked.setValue(QStringLiteral("probe"), 1);
    asked.sync();
    QCOMPARE(files_in_config_folder(), QStringList());
}

int main(int argc, char *argv[])
{
    // The configuration folder is read once, at Qt's first use of settings:
    // it must be in place before the application exists.
    QTemporaryDir config_folder;
    if (!config_folder.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_folder.path()));
    QApplication app(argc, argv);
    TestSessionOnlySettings test(config_folder.path());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_session_only_settings.moc"
