/*
 * Rewrites a range's lines for adding and removing prefixes and HTML comment markers. Functions
 * that add text copy the lines into a builder sized beforehand, while those that only cut line
 * starts collect shorter views. html_uncomment joins the lines first, because its markers may
 * stand on different ones.
 */
#include "editing/line_transforms.h"

#include "text/code_points.h"

namespace line_transforms {

namespace {

const QString html_open = QStringLiteral("<!--");
const QString html_close = QStringLiteral("-->");

bool is_marker_neighbour(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char(' ');
}

}  // namespace

TextLines comment(const TextLines &lines, const QString &token)
{
    // Empty lines get the token and its space too.
    return add_prefix(lines, token + QLatin1Char(' '));
}

TextLines uncomment(const TextLines &lines, const QString &token)
{
    // Only the token with its space at the very start of a line counts: for "#", "# x" becomes
    // "x", while "#x" and an indented "# x" stay as they are.
    const QString prefix = token + QLatin1Char(' ');
    LineViews result;
    result.reserve(lines.lines().size());
    for (QStringView line : lines.lines())
        result.append(line.startsWith(prefix) ? line.mid(prefix.size()) : line);
    // The views point into the characters of `lines`, so it is handed over with them.
    return TextLines(lines, result);
}

TextLines add_prefix(const TextLines &lines, const QString &prefix)
{
    const LineViews &given = lines.lines();
    TextLines::Builder result(given.size(), units_of(given) + given.size() * prefix.size());
    for (QStringView line : given)
        result.add(prefix, line);
    return result.finish();
}

TextLines remove_prefix(const TextLines &lines, qint64 count)
{
    LineViews result;
    result.reserve(lines.lines().size());
    for (QStringView line : lines.lines()) {
        // A line never holds more code points than UTF-16 units.
        result.append(count >= line.size() ? QStringView() : line.mid(code_points::to_utf16(line, int(count))));
    }
    return TextLines(lines, result);
}

TextLines html_comment(const TextLines &lines)
{
    const LineViews &given = lines.lines();
    TextLines::Builder result(given.size() + 2, units_of(given) + html_open.size() + html_close.size());
    result.add(html_open);
    for (QStringView line : given)
        result.add(line);
    result.add(html_close);
    return result.finish();
}

std::optional<TextLines> html_uncomment(const TextLines &lines)
{
    const QString text = joined(lines.lines(), QLatin1Char('\n'));
    if (!text.startsWith(html_open) || !text.endsWith(html_close))
        return std::nullopt;
    // The markers take 4 + 3 = 7 units, yet the 5 units of "<!-->" pass both tests above. Going on
    // only with more than 7 also guarantees a character for inner.front().
    const int marker_length = html_open.size() + html_close.size();
    if (text.size() <= marker_length)
        return TextLines(QString(), QLatin1Char('\n'));  // the markers overlap or touch: nothing inside
    QStringView inner = QStringView(text).mid(html_open.size(), text.size() - marker_length);
    // One space or line feed goes from each end, so two spaces after the opening marker leave one.
    if (is_marker_neighbour(inner.front()))
        inner = inner.mid(1);
    if (!inner.isEmpty() && is_marker_neighbour(inner.back()))
        inner.chop(1);
    // Further line feeds go as well, but spaces stay, which keeps the first line's indent.
    while (!inner.isEmpty() && inner.front() == QLatin1Char('\n'))
        inner = inner.mid(1);
    while (!inner.isEmpty() && inner.back() == QLatin1Char('\n'))
        inner.chop(1);
    return TextLines(inner.toString(), QLatin1Char('\n'));
}

}  // namespace line_transforms
