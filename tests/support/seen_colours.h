#pragma once

#include <QColor>
#include <QPalette>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "app/text_editor.h"
#include "colour/theme_colours.h"
#include "view/text_area.h"

// What the user sees of a character in the text area, read from the block
// layouts as the editor leaves them.
namespace seen_colours {

struct Seen
{
    QColor foreground;
    QColor background;
};

// The colours of the character at a document position (UTF-16), as drawn
// when it is not selected: its format's options, else the text area's own.
// Reads the layout as it stands; callers bring far lines up to date first.
inline Seen seen_at(const TextEditor *editor, int position)
{
    const QTextBlock block = editor->text->document()->findBlock(position);
    const QPalette palette = editor->text->palette();
    Seen seen{palette.color(QPalette::Text), palette.color(QPalette::Base)};
    const int at = position - block.position();
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (at < range.start || at >= range.start + range.length)
            continue;
        if (range.format.hasProperty(QTextFormat::ForegroundBrush))
            seen.foreground = range.format.foreground().color();
        if (range.format.hasProperty(QTextFormat::BackgroundBrush))
            seen.background = range.format.background().color();
    }
    return seen;
}

// The search marks as drawn: 'M' where a character shows both colours of
// "highlight", 'C' both of "search_current", '?' one mark colour without the
// other, '.' none; lines joined by '|'.
inline QString mark_codes(const TextEditor *editor)
{
    const ThemeColours fixed = ThemeColours::for_theme(editor->theme_mode);
    const auto shows = [](const Seen &seen, const TagStyle &style) {
        return seen.foreground == *style.foreground && seen.background == *style.background;
    };
    QStringList lines;
    for (QTextBlock block = editor->text->document()->firstBlock(); block.isValid(); block = block.next()) {
        QString codes;
        for (int i = 0; i < block.text().size(); ++i) {
            const Seen seen = seen_at(editor, block.position() + i);
            if (shows(seen, fixed.highlight))
                codes += QLatin1Char('M');
            else if (shows(seen, fixed.search_current))
                codes += QLatin1Char('C');
            else if (seen.background == *fixed.highlight.background
                     || seen.background == *fixed.search_current.background)
                codes += QLatin1Char('?');
            else
                codes += QLatin1Char('.');
        }
        lines << codes;
    }
    return lines.join(QLatin1Char('|'));
}

}  // namespace seen_colours
