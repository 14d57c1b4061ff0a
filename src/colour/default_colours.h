#pragma once

#include "colour/colour_table.h"

#include <QHash>
#include <QString>
#include <QStringList>

// Label group ("syntax", "text", "zenkaku") -> table key -> Japanese label.
using ColourLabels = QHash<QString, QHash<QString, QString>>;

// The built-in colours. Every call makes a fresh table, so the editor's
// default tables and its working tables are independent values.
namespace default_colours {

// Token colours: "default", "keyword", "name", "string", "comment",
// "number", "operator", "punctuation", "error", "generic".
ColourTable syntax_colors();

// Text-class colours: "ascii_letter", "ascii_digit", "ascii_symbol",
// "fullwidth", "halfwidth_kana", "other_unicode".
ColourTable text_mode_colors();

// Full-width highlight colours: "background", "foreground".
ColourTable zenkaku_colors();

// Row labels of the colour settings dialog, the same for both themes.
ColourLabels color_labels();

// The 30 fixed colours of the palette popup, in the order it lays them out.
QStringList color_palette();

}  // namespace default_colours
