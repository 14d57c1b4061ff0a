#pragma once

#include "colour/colour_table.h"
#include "dialogs/colour_page_definition.h"

// The editor's three user colour tables of one role (the working tables,
// which apply writes, or the defaults, which reset reads), by kind.
template <typename Table>
struct ColourTablesOf
{
    Table &syntax;
    Table &text_mode;
    Table &zenkaku;

    Table &of(ColourTableKind kind) const
    {
        switch (kind) {
        case ColourTableKind::Syntax:
            return syntax;
        case ColourTableKind::TextMode:
            return text_mode;
        case ColourTableKind::Zenkaku:
            break;
        }
        return zenkaku;
    }
};

using WorkingColourTables = ColourTablesOf<ColourTable>;
using DefaultColourTables = ColourTablesOf<const ColourTable>;
