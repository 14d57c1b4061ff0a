/*
 * Checks how KSyntaxHighlighting styles and formats are turned into token categories, and
 * categories into colour keys. The general style table is tested style by style. The list of
 * exceptions to it is itself the source of test rows: each entry is looked up in the definitions
 * the repository finds and compared with what the style table alone would give, so the outcome
 * depends on the installed syntax definitions.
 */
#include <QtTest>

#include "highlight/token_category.h"

#include <KSyntaxHighlighting/Definition>
#include <KSyntaxHighlighting/Format>
#include <KSyntaxHighlighting/Repository>

// QFETCH and addColumn pass the value through Qt's metatype system, which has to know the enum
// before the first use below.
Q_DECLARE_METATYPE(TokenCategory)

class TestTokenCategory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void colour_keys_data();
    void colour_keys();
    void every_style_has_a_category();
    void exceptions_name_installed_formats_data();
    void exceptions_name_installed_formats();

private:
    KSyntaxHighlighting::Repository repository_;
};

void TestTokenCategory::colour_keys_data()
{
    QTest::addColumn<TokenCategory>("category");
    QTest::addColumn<QString>("key");
    QTest::newRow("none") << TokenCategory::None << "default";
    QTest::newRow("error") << TokenCategory::Error << "error";
    QTest::newRow("comment") << TokenCategory::Comment << "comment";
    QTest::newRow("keyword") << TokenCategory::Keyword << "keyword";
    QTest::newRow("string") << TokenCategory::String << "string";
    QTest::newRow("number") << TokenCategory::Number << "number";
    QTest::newRow("name") << TokenCategory::Name << "name";
    QTest::newRow("operator") << TokenCategory::Operator << "operator";
    QTest::newRow("punctuation") << TokenCategory::Punctuation << "punctuation";
    QTest::newRow("generic") << TokenCategory::Generic << "generic";
}

void TestTokenCategory::colour_keys()
{
    QFETCH(TokenCategory, category);
    QFETCH(QString, key);
    QCOMPARE(token_category::colour_key(category), key);
}

// Only plain text is left without a category, so everything a definition
// marks gets a colour of its own.
void TestTokenCategory::every_style_has_a_category()
{
    using Style = KSyntaxHighlighting::Theme::TextStyle;
    // Counts in int because the enum has no ++, and relies on Normal being the first style and
    // Others the last.
    for (int style = Style::Normal; style <= Style::Others; ++style) {
        const TokenCategory category = token_category::for_style(Style(style));
        // Comparing the two truth values checks both directions: Normal must give None, and no
        // other style may.
        QVERIFY2((category == TokenCategory::None) == (style == Style::Normal), qPrintable(QString::number(style)));
    }
}

void TestTokenCategory::exceptions_name_installed_formats_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("format");
    QTest::addColumn<TokenCategory>("category");
    QTest::addColumn<bool>("prose");
    for (const token_category::FormatException &entry : token_category::exceptions())
        QTest::addRow("%s/%s", entry.definition, entry.format)
            << QString::fromLatin1(entry.definition) << QString::fromLatin1(entry.format) << entry.category
            << entry.prose;
}

// An exception that no longer names a format of the installed definitions,
// or that repeats what the style table says anyway, is dead weight.
void TestTokenCategory::exceptions_name_installed_formats()
{
    QFETCH(QString, definition);
    QFETCH(QString, format);
    QFETCH(TokenCategory, category);
    QFETCH(bool, prose);
    const KSyntaxHighlighting::Definition found = repository_.definitionForName(definition);
    QVERIFY(found.isValid());
    const QVector<KSyntaxHighlighting::Format> formats = found.formats();
    const auto match = std::find_if(formats.begin(), formats.end(),
                                    [&](const KSyntaxHighlighting::Format &f) { return f.name() == format; });
    // Has to come before the dereferences below: on failure QVERIFY2 leaves the function, and the
    // end iterator is never read.
    QVERIFY2(match != formats.end(), "format not in the definition");
    QCOMPARE(token_category::for_format(definition, *match), category);
    QCOMPARE(token_category::is_prose(definition, *match), prose);
    // A prose entry has to sit on a format of plain Normal style. For the others a category equal
    // to the style table's would change nothing, so it must differ.
    if (prose)
        QCOMPARE(match->textStyle(), KSyntaxHighlighting::Theme::Normal);
    else
        QVERIFY(token_category::for_style(match->textStyle()) != category);
}

QTEST_GUILESS_MAIN(TestTokenCategory)
#include "tst_token_category.moc"
