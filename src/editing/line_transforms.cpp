#include "editing/line_transforms.h"

#include <algorithm>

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

QStringList comment(const LineViews &lines, const QString &token)
{
    return add_prefix(lines, token + QLatin1Char(' '));
}

QStringList uncomment(const LineViews &lines, const QString &token)
{
    const QString prefix = token + QLatin1Char(' ');
    QStringList result;
    result.reserve(lines.size());
    for (QStringView line : lines)
        result.append((line.startsWith(prefix) ? line.mid(prefix.size()) : line).toString());
    return result;
}

QStringList add_prefix(const LineViews &lines, const QString &prefix)
{
    QStringList result;
    result.reserve(lines.size());
    for (QStringView line : lines) {
        // Made at its size at once: appending would allocate twice.
        QString prefixed(prefix.size() + line.size(), Qt::Uninitialized);
        std::copy(prefix.cbegin(), prefix.cend(), prefixed.begin());
        std::copy(line.cbegin(), line.cend(), prefixed.begin() + prefix.size());
        result.append(prefixed);
    }
    return result;
}

QStringList remove_prefix(const LineViews &lines, qint64 count)
{
    QStringList result;
    result.reserve(lines.size());
    for (QStringView line : lines) {
        // A line never holds more code points than UTF-16 units.
        if (count >= line.size())
            result.append(QString());
        else
            result.append(line.mid(code_points::to_utf16(line, int(count))).toString());
    }
    return result;
}

QStringList html_comment(const LineViews &lines)
{
    QStringList result;
    result.reserve(lines.size() + 2);
    result.append(html_open);
    for (QStringView line : lines)
        result.append(line.toString());
    result.append(html_close);
    return result;
}

std::optional<QStringList> html_uncomment(const LineViews &lines)
{
    const QString text = joined(lines, QLatin1Char('\n'));
    if (!text.startsWith(html_open) || !text.endsWith(html_close))
        return std::nullopt;
    const int marker_length = html_open.size() + html_close.size();
    if (text.size() <= marker_length)
        return QStringList{QString()};  // the markers overlap or touch: nothing inside
    QStringView inner = QStringView(text).mid(html_open.size(), text.size() - marker_length);
    if (is_marker_neighbour(inner.front()))
        inner = inner.mid(1);
    if (!inner.isEmpty() && is_marker_neighbour(inner.back()))
        inner.chop(1);
    while (!inner.isEmpty() && inner.front() == QLatin1Char('\n'))
        inner = inner.mid(1);
    while (!inner.isEmpty() && inner.back() == QLatin1Char('\n'))
        inner.chop(1);
    return inner.toString().split(QLatin1Char('\n'));
}

}  // namespace line_transforms
