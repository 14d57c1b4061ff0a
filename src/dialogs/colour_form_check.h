#pragma once

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include "colour/default_colours.h"

// The colour entries of every page of the colour settings, checked all at
// once: either every value is good and comes back in its stored form, or
// the bad ones are named, page by page and row by row, and nothing is kept.
class ColourFormCheck
{
public:
    // (table key, text)
    using Rows = QVector<QPair<QString, QString>>;

    struct Page
    {
        QString title;
        Rows entries;  // the entries' texts as typed, in row order
    };

    struct Result
    {
        // "{title}: {label}" for each invalid entry, in page and row order.
        QStringList invalid_lines;
        // Per page, in page order: the stored form of each value. Empty
        // when any entry is invalid.
        QVector<Rows> values;

        bool ok() const { return invalid_lines.isEmpty(); }
    };

    // `labels` names the rows: the group of each page comes from its title.
    static Result check(const QVector<Page> &pages, const ColourLabels &labels);

    static QString error_title();
    // The message listing the invalid entries.
    static QString error_text(const QStringList &invalid_lines);
};
