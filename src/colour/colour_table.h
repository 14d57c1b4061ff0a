#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

// One user colour table: for each theme mode ("dark", "light") an inner
// table from key to hex colour value. The keys and their order are fixed
// when the table is made; writing a value never adds, removes or reorders a
// key. A table is a value: copying it gives an independent table.
class ColourTable
{
public:
    struct Row
    {
        QString key;
        QString dark;
        QString light;
    };

    ColourTable() = default;
    // Keys in row order; values are stored normalized (HexColour::normalize).
    explicit ColourTable(const QVector<Row> &rows);

    // "dark", "light".
    static QStringList themes();

    const QStringList &keys() const { return _keys; }
    bool contains(const QString &key) const { return _keys.contains(key); }

    // The value of `key` for `theme`; an empty string when either is unknown.
    QString value(const QString &theme, const QString &key) const;

    // Overwrites the value of an existing key in place with the normalized
    // form of `hex`. Returns false, changing nothing, for an unknown theme
    // or key or a value that is not a valid hex colour.
    bool set(const QString &theme, const QString &key, const QString &hex);

    bool operator==(const ColourTable &other) const;
    bool operator!=(const ColourTable &other) const { return !(*this == other); }

private:
    static int theme_index(const QString &theme);

    QStringList _keys;
    std::array<QVector<QString>, 2> _values;  // per theme, parallel to _keys
};
