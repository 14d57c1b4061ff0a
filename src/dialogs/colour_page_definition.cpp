/*
 * Lists the settings pages and derives the label group from a page's title. The title is both tab
 * text and lookup input, so rewording one must keep the words that label_group searches for.
 */
#include "dialogs/colour_page_definition.h"

const QVector<ColourPageDefinition> &ColourPageDefinition::all()
{
    static const QVector<ColourPageDefinition> pages{
        {QStringLiteral("プログラム言語(ダーク)"), ColourTableKind::Syntax, QStringLiteral("dark")},
        {QStringLiteral("プログラム言語(ライト)"), ColourTableKind::Syntax, QStringLiteral("light")},
        {QStringLiteral("テキスト(ダーク)"), ColourTableKind::TextMode, QStringLiteral("dark")},
        {QStringLiteral("テキスト(ライト)"), ColourTableKind::TextMode, QStringLiteral("light")},
        {QStringLiteral("全角ハイライト(ダーク)"), ColourTableKind::Zenkaku, QStringLiteral("dark")},
        {QStringLiteral("全角ハイライト(ライト)"), ColourTableKind::Zenkaku, QStringLiteral("light")},
    };
    return pages;
}

QString ColourPageDefinition::label_group(const QString &title)
{
    if (title.contains(QStringLiteral("プログラム言語")))
        return QStringLiteral("syntax");
    if (title.contains(QStringLiteral("テキスト")))
        return QStringLiteral("text");
    // A title such as "全角ハイライト(ダーク)" contains neither word and ends here, as would the title of
    // any new kind of page.
    return QStringLiteral("zenkaku");
}
