/*
 * Checks all pages in one pass and returns either normalized values or error lines. A bad entry
 * does not stop the loop, so one message can name them all.
 */
#include "dialogs/colour_form_check.h"

#include "colour/hex_colour.h"
#include "dialogs/colour_page_definition.h"

ColourFormCheck::Result ColourFormCheck::check(const QVector<Page> &pages, const ColourLabels &labels)
{
    Result result;
    for (const Page &page : pages) {
        const QHash<QString, QString> page_labels = labels.value(ColourPageDefinition::label_group(page.title));
        Rows values;
        for (const auto &[key, text] : page.entries) {
            if (HexColour::is_valid(text))
                values.append({key, HexColour::normalize(text)});
            else
                result.invalid_lines << page.title + QStringLiteral(": ") + page_labels.value(key, key);
        }
        // Appended even when the list is empty, so that values[i] belongs to pages[i];
        // ColourSettingsDialog::apply_all indexes by that.
        result.values << values;
    }
    if (!result.ok())
        result.values.clear();
    return result;
}

QString ColourFormCheck::error_title()
{
    return QStringLiteral("色コードエラー");
}

QString ColourFormCheck::error_text(const QStringList &invalid_lines)
{
    return QStringLiteral("以下の色コードを確認してください。\n\n") + invalid_lines.join(QLatin1Char('\n'));
}
