#include "highlight/token_type_registry.h"

int TokenTypeRegistry::intern(const QString &key, const QString &base_name, TokenCategory category)
{
    const auto known = by_key_.constFind(key);
    // A known key keeps its first name and category; the arguments passed now are ignored.
    if (known != by_key_.constEnd())
        return known.value();
    QString name = base_name;
    // With "a" and "a_2" taken, a new key gets "a_3".
    for (int suffix = 2; by_name_.contains(name); ++suffix)
        name = base_name + QLatin1Char('_') + QString::number(suffix);
    const int id = int(types_.size());
    types_.append({name, category});
    by_key_.insert(key, id);
    by_name_.insert(name, id);
    return id;
}
