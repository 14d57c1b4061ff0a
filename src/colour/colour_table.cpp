/*
 * Keeps the keys in one list and each theme's colours in a list parallel to it. Reading and
 * writing both turn the theme and the key into two indexes, and -1 from either search means
 * unknown.
 */
#include "colour/colour_table.h"

#include "colour/hex_colour.h"

namespace {
const QString dark_theme = QStringLiteral("dark");
const QString light_theme = QStringLiteral("light");
}  // namespace

ColourTable::ColourTable(const QVector<Row> &rows)
{
    for (const Row &row : rows) {
        _keys.append(row.key);
        _values[0].append(HexColour::normalize(row.dark));
        _values[1].append(HexColour::normalize(row.light));
    }
}

QStringList ColourTable::themes()
{
    return {dark_theme, light_theme};
}

int ColourTable::theme_index(const QString &theme)
{
    if (theme == dark_theme)
        return 0;
    if (theme == light_theme)
        return 1;
    return -1;
}

QString ColourTable::value(const QString &theme, const QString &key) const
{
    const int t = theme_index(theme);
    // indexOf gives the first match, so of two rows with the same key only the first can be
    // reached.
    const int k = _keys.indexOf(key);
    return t < 0 || k < 0 ? QString() : _values[t][k];
}

bool ColourTable::set(const QString &theme, const QString &key, const QString &hex)
{
    const int t = theme_index(theme);
    const int k = _keys.indexOf(key);
    if (t < 0 || k < 0 || !HexColour::is_valid(hex))
        return false;
    // Replacing the slot keeps both value lists as long as _keys; "#abc" is stored as "#AABBCC".
    _values[t][k] = HexColour::normalize(hex);
    return true;
}

bool ColourTable::operator==(const ColourTable &other) const
{
    return _keys == other._keys && _values == other._values;
}
