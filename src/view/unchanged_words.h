#pragma once

#include <QStringView>

// How much of a line of text drawn before can stay on screen when a new text
// replaces it: the whole words (up to a white space) the two texts begin
// with alike. Shaping joins characters, and Qt picks their font by script,
// only within a word; a character of no script of its own (a digit, a
// space, a sign) takes the script of what follows it when nothing before
// it has one, so a start without such a character keeps nothing. A text
// holding right-to-left characters is laid out as a whole and keeps
// nothing either.
namespace unchanged_words {

// The count of leading UTF-16 units of `drawn` that stay as drawn.
int kept_prefix(QStringView drawn, QStringView next);

}  // namespace unchanged_words
