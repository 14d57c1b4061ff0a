#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

// The three marked white-space characters; each has a tag of its own.
enum class WhitespaceKind : quint8 {
    half,     // U+0020, tag "whitespace_half"
    tab,      // U+0009, tag "whitespace_tab"
    zenkaku,  // U+3000, tag "whitespace_zenkaku"
};

// Marked characters of one kind in one line, in UTF-16 units of that line.
struct WhitespaceMark
{
    WhitespaceKind kind;
    int start;
    int length;

    bool operator==(const WhitespaceMark &other) const
    {
        return kind == other.kind && start == other.start && length == other.length;
    }
};

// The white-space marks: spaces, tabs and ideographic spaces, each shown as
// a solid cell. No other white space (no-break space, other Unicode spaces,
// line feeds) is marked.
class WhitespaceMarks
{
public:
    // Replaces `marks` with the marks of `line` (no line feed), in order.
    // Neighbouring characters of the same kind share one mark.
    static void find(QStringView line, QVector<WhitespaceMark> &marks);
    static QVector<WhitespaceMark> find(QStringView line);
};
