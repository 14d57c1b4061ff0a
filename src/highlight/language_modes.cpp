/*
 * Holds the table of language modes and the lookups over it. The table is built on the first call
 * of all() and is constant from then on, so the pointers and references handed out stay valid
 * until static objects are destroyed. Each find function scans the rows in order and gives the
 * first match, or nullptr.
 */
#include "highlight/language_modes.h"

#include <algorithm>

namespace language_modes {

namespace {

template <typename Predicate>
const LanguageMode *find_if(Predicate predicate)
{
    const QVector<LanguageMode> &modes = all();
    const auto found = std::find_if(modes.cbegin(), modes.cend(), predicate);
    return found == modes.cend() ? nullptr : &*found;
}

}  // namespace

// A row lists its values in the order of LanguageMode's fields. If two rows claimed the same
// extension, the earlier one would win. The text row's definition is empty, which makes its
// has_lexer() false.
const QVector<LanguageMode> &all()
{
    // HTML's definition lexes <script> as JavaScript and <style> as CSS itself.
    static const QVector<LanguageMode> modes = {
        {QStringLiteral("python"), QStringLiteral("Python"), QStringLiteral(".py"), QStringLiteral("Python files"),
         {QStringLiteral(".py")}, QStringLiteral("Python"), QStringLiteral("#")},
        {QStringLiteral("javascript"), QStringLiteral("JavaScript"), QStringLiteral(".js"),
         QStringLiteral("JavaScript files"), {QStringLiteral(".js")}, QStringLiteral("JavaScript"),
         QStringLiteral("//")},
        {QStringLiteral("html"), QStringLiteral("HTML"), QStringLiteral(".html"), QStringLiteral("HTML files"),
         {QStringLiteral(".html"), QStringLiteral(".htm")}, QStringLiteral("HTML"), QStringLiteral("<!-- -->")},
        {QStringLiteral("c"), QStringLiteral("C"), QStringLiteral(".c"), QStringLiteral("C files"),
         {QStringLiteral(".c"), QStringLiteral(".h")}, QStringLiteral("C"), QStringLiteral("//")},
        {QStringLiteral("cpp"), QStringLiteral("C++"), QStringLiteral(".cpp"), QStringLiteral("C++ files"),
         {QStringLiteral(".cpp"), QStringLiteral(".cc"), QStringLiteral(".hpp")}, QStringLiteral("C++"),
         QStringLiteral("//")},
        {QStringLiteral("text"), QString(), QStringLiteral(".txt"), QStringLiteral("Text files"),
         {QStringLiteral(".txt")}, QStringLiteral("テキスト"), QStringLiteral("#")},
    };
    return modes;
}

const LanguageMode *find(const QString &name)
{
    return find_if([&](const LanguageMode &mode) { return mode.name == name; });
}

const LanguageMode *for_open_extension(const QString &extension)
{
    // The match is exact, dot and case included: ".h" gives the C row, while ".H" or "h" gives
    // nullptr.
    return find_if([&](const LanguageMode &mode) { return mode.open_extensions.contains(extension); });
}

const LanguageMode *for_save_extension(const QString &extension)
{
    // Narrower than the lookup for opening: ".htm" and ".cc" open a mode but find none here, as a
    // row has a single save extension.
    return find_if([&](const LanguageMode &mode) { return mode.save_extension == extension; });
}

QHash<QString, QString> comment_tokens()
{
    QHash<QString, QString> tokens;
    for (const LanguageMode &mode : all())
        tokens.insert(mode.name, mode.comment_token);
    return tokens;
}

const LanguageMode &text_mode()
{
    // Dereferenced without a check, so the table must keep a row named "text".
    return *find(QStringLiteral("text"));
}

}  // namespace language_modes
