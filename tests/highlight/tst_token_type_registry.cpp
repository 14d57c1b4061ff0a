/*
 * Checks a registry that gives an integer type to each key and stores a full name and a category
 * with it. The first call for a key settles all of this, and a later one just returns the type.
 * Full names are made unique by suffixes, so the order of the calls decides which key keeps the
 * bare name.
 */
#include <QtTest>

#include "highlight/token_type_registry.h"

class TestTokenTypeRegistry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void same_key_gives_same_type();
    void clashing_names_get_suffixes();
};

void TestTokenTypeRegistry::same_key_gives_same_type()
{
    TokenTypeRegistry registry;
    const int keyword = registry.intern("python/keyword", "Python.Keyword", TokenCategory::Keyword);
    const int name = registry.intern("python/name", "Python.Name", TokenCategory::Name);
    QVERIFY(keyword != name);
    // A known key wins over the new name and category passed with it, so the size stays at two.
    QCOMPARE(registry.intern("python/keyword", "ignored", TokenCategory::Error), keyword);
    QCOMPARE(registry.size(), 2);
    QCOMPARE(registry.full_name(keyword), QStringLiteral("Python.Keyword"));
    QCOMPARE(registry.category(keyword), TokenCategory::Keyword);
    QVERIFY(registry.is_in(name, TokenCategory::Name));
    QVERIFY(!registry.is_in(name, TokenCategory::Keyword));
    QCOMPARE(registry.colour_key(name), QStringLiteral("name"));
    QCOMPARE(registry.find("Python.Name"), name);
    QCOMPARE(registry.find("Python.Missing"), -1);
}

void TestTokenTypeRegistry::clashing_names_get_suffixes()
{
    TokenTypeRegistry registry;
    const int first = registry.intern("a", "X.Text", TokenCategory::None);
    const int second = registry.intern("b", "X.Text", TokenCategory::String);
    const int third = registry.intern("c", "X.Text", TokenCategory::String);
    // A base name that happens to equal an earlier suffixed name.
    const int fourth = registry.intern("d", "X.Text_2", TokenCategory::Comment);
    QCOMPARE(registry.full_name(first), QStringLiteral("X.Text"));
    QCOMPARE(registry.full_name(second), QStringLiteral("X.Text_2"));
    QCOMPARE(registry.full_name(third), QStringLiteral("X.Text_3"));
    // "X.Text_2" already belongs to the second key, so the fourth gets a suffix on top of it.
    QCOMPARE(registry.full_name(fourth), QStringLiteral("X.Text_2_2"));
    QCOMPARE(registry.category(second), TokenCategory::String);
}

QTEST_GUILESS_MAIN(TestTokenTypeRegistry)
#include "tst_token_type_registry.moc"
