/*
 * Looks up a tag's id by name, and asserts in debug builds that there is one.
 */
#include "highlight/highlight_layer.h"

#include "highlight/tag_table.h"

std::optional<int> HighlightLayer::tag_id(const TagTable &tags, const QString &name)
{
    const std::optional<int> id = tags.id(name);
    Q_ASSERT_X(id, "HighlightLayer", qPrintable(QStringLiteral("tag %1 was never configured").arg(name)));
    return id;
}
