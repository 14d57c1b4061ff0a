#pragma once

#include "highlight/token_category.h"

#include <QHash>
#include <QString>
#include <QVector>

// The interned token types of all lexers of one LexerService. A type is
// known by a small int id; each has a full dotted name, distinct from every
// other type's, and a category.
class TokenTypeRegistry
{
public:
    // The id of the type known by `key` (an internal identity such as a
    // definition and format name), creating it on first use with
    // `base_name` as its full name. When another type already holds that
    // name, the new type gets the first free "_2", "_3", ... suffix.
    int intern(const QString &key, const QString &base_name, TokenCategory category);

    int size() const { return int(types_.size()); }
    const QString &full_name(int id) const { return types_[id].full_name; }
    TokenCategory category(int id) const { return types_[id].category; }
    // Whether the type is, or lies below, `category`. Types sit directly
    // under one category, so this is the category test.
    bool is_in(int id, TokenCategory category) const { return types_[id].category == category; }
    // The colour key of the type's category ("keyword", ..., "default").
    QString colour_key(int id) const { return token_category::colour_key(types_[id].category); }
    // The id with this full name, or -1.
    int find(const QString &full_name) const { return by_name_.value(full_name, -1); }

private:
    struct Type {
        QString full_name;
        TokenCategory category;
    };
    QVector<Type> types_;
    QHash<QString, int> by_key_;
    QHash<QString, int> by_name_;
};
