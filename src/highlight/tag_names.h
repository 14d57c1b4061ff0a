#pragma once

#include <QString>
#include <QStringList>

#include "highlight/text_classes.h"
#include "highlight/whitespace_marks.h"

// Every tag name the editor puts on the text, in one place. The names are
// also the keys of the colour tables (text classes) and what a user's colour
// settings and the tests speak of.
namespace tag_names {

inline const QString zenkaku = QStringLiteral("zenkaku");
// Every search match, and the current one above it.
inline const QString search_match = QStringLiteral("highlight");
inline const QString search_current = QStringLiteral("search_current");

// "ascii_letter", ...: the key of the class in the text-mode colour table.
QString text_class(TextClass text_class);
// All six, in class order.
QStringList text_classes();

// "whitespace_half", "whitespace_tab", "whitespace_zenkaku".
QString whitespace(WhitespaceKind kind);
// All three, in kind order.
QStringList whitespace_kinds();

// "_syntax_" followed by a token type's full dotted name.
QString syntax(const QString &full_type_name);
bool is_syntax(const QString &name);

}  // namespace tag_names
