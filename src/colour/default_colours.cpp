/*
 * Holds the built-in colours as constant arrays and turns them into tables and label maps on
 * request. Each array feeds two builders, one taking the colours of a row and the other its label,
 * so a row added to an array reaches both results. The palette is a separate list, built without
 * the arrays.
 */
#include "colour/default_colours.h"

#include <iterator>

namespace default_colours {

namespace {

// One line per key: the table row and its dialog label come from one place.
struct Entry
{
    // The strings are zero-terminated UTF-16 literals; fromUtf16 is called without a length and
    // reads up to that zero.
    const char16_t *key;
    const char16_t *label;
    // Both colours must be valid hex as written here: the ColourTable constructor normalizes them
    // but does not check them.
    const char16_t *dark;
    const char16_t *light;
};

// The row order becomes the key order of the table, because make_table appends the rows as they
// stand.
constexpr Entry syntax_entries[] = {
    {u"default", u"通常文字", u"#D4D4D4", u"#24292F"},
    {u"keyword", u"キーワード", u"#569CD6", u"#8250DF"},
    {u"name", u"名前", u"#9CDCFE", u"#0550AE"},
    {u"string", u"文字列", u"#CE9178", u"#0A6E3B"},
    {u"comment", u"コメント", u"#6A9955", u"#6E7781"},
    {u"number", u"数値", u"#B5CEA8", u"#953800"},
    {u"operator", u"演算子", u"#D4D4D4", u"#CF222E"},
    {u"punctuation", u"句読点・括弧", u"#D4D4D4", u"#57606A"},
    {u"error", u"エラー", u"#F44747", u"#CF222E"},
    {u"generic", u"その他", u"#DCDCAA", u"#8250DF"},
};

constexpr Entry text_mode_entries[] = {
    {u"ascii_letter", u"半角英字", u"#8AB4D8", u"#356A91"},
    {u"ascii_digit", u"半角数字", u"#9AC7A0", u"#39734A"},
    {u"ascii_symbol", u"半角記号", u"#C5B889", u"#806A2C"},
    {u"fullwidth", u"全角文字", u"#D6D6D6", u"#222222"},
    {u"halfwidth_kana", u"半角カナ", u"#C6A98A", u"#855B35"},
    {u"other_unicode", u"その他Unicode", u"#B5A6C9", u"#684F87"},
};

// Both themes start with the same colours but store them separately, so each can be changed on its
// own.
constexpr Entry zenkaku_entries[] = {
    {u"background", u"全角ハイライト背景", u"#D32F2F", u"#D32F2F"},
    {u"foreground", u"全角ハイライト文字", u"#FFFFFF", u"#FFFFFF"},
};

// N is deduced from the array, 10 for syntax_entries, so adding a row needs no count to be
// updated.
template <std::size_t N>
ColourTable make_table(const Entry (&entries)[N])
{
    QVector<ColourTable::Row> rows;
    rows.reserve(int(N));
    for (const Entry &e : entries)
        rows.append({QString::fromUtf16(e.key), QString::fromUtf16(e.dark), QString::fromUtf16(e.light)});
    return ColourTable(rows);
}

template <std::size_t N>
QHash<QString, QString> make_labels(const Entry (&entries)[N])
{
    QHash<QString, QString> labels;
    // Keys must be unique within an array: insert keeps the last label of a repeated key, while
    // the table finds its first row.
    for (const Entry &e : entries)
        labels.insert(QString::fromUtf16(e.key), QString::fromUtf16(e.label));
    return labels;
}

}  // namespace

ColourTable syntax_colors()
{
    return make_table(syntax_entries);
}

ColourTable text_mode_colors()
{
    return make_table(text_mode_entries);
}

ColourTable zenkaku_colors()
{
    return make_table(zenkaku_entries);
}

ColourLabels color_labels()
{
    // The group names must equal what ColourPageDefinition::label_group returns; for a group not
    // found here, ColourFormCheck falls back to showing the raw keys.
    return {
        {QStringLiteral("syntax"), make_labels(syntax_entries)},
        {QStringLiteral("text"), make_labels(text_mode_entries)},
        {QStringLiteral("zenkaku"), make_labels(zenkaku_entries)},
    };
}

QStringList color_palette()
{
    // The last six repeat dark syntax colours, such as "#569CD6" of "keyword"; changing one in the
    // array does not change it here.
    return {
        QStringLiteral("#000000"), QStringLiteral("#333333"), QStringLiteral("#666666"),
        QStringLiteral("#999999"), QStringLiteral("#CCCCCC"), QStringLiteral("#FFFFFF"),
        QStringLiteral("#800000"), QStringLiteral("#C00000"), QStringLiteral("#FF0000"),
        QStringLiteral("#FF8080"), QStringLiteral("#FFA500"), QStringLiteral("#FFC107"),
        QStringLiteral("#FFFF00"), QStringLiteral("#808000"), QStringLiteral("#008000"),
        QStringLiteral("#00A000"), QStringLiteral("#00CC66"), QStringLiteral("#00FFFF"),
        QStringLiteral("#0080FF"), QStringLiteral("#0000FF"), QStringLiteral("#8000FF"),
        QStringLiteral("#FF00FF"), QStringLiteral("#C060A0"), QStringLiteral("#A0522D"),
        QStringLiteral("#569CD6"), QStringLiteral("#9CDCFE"), QStringLiteral("#CE9178"),
        QStringLiteral("#6A9955"), QStringLiteral("#B5CEA8"), QStringLiteral("#DCDCAA"),
    };
}

}  // namespace default_colours
