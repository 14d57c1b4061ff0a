/*
 * Resolves a path pattern to one existing path while a SystemSample is constructed. The pattern is
 * split at slashes and searched from the root, one part per level, trying newer names first and
 * backing out of a branch where the rest is not found. An empty result means that nothing matched.
 */
#include "support/system_sample.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QVersionNumber>
#include <algorithm>

namespace {

bool has_wildcard(const QString &part)
{
    return part.contains(QLatin1Char('*')) || part.contains(QLatin1Char('?')) || part.contains(QLatin1Char('['));
}

// "python3.11" -> 3.11, "12" -> 12: the version a name carries from its
// first digit on.
QVersionNumber version_of(const QString &name)
{
    const auto digit = std::find_if(name.begin(), name.end(), [](QChar c) { return c.isDigit(); });
    return QVersionNumber::fromString(name.mid(int(digit - name.begin())));
}

// The entries of `folder` that `part` names, newest version first.
QStringList candidates(const QString &folder, const QString &part)
{
    if (!has_wildcard(part))
        return {part};
    QStringList names = QDir(folder).entryList({part}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::CaseSensitive);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = QVersionNumber::compare(version_of(a), version_of(b));
        // Versions compare by number, so 3.11 goes before 3.9; equal versions fall back to
        // descending name, which keeps the order fixed.
        return order != 0 ? order > 0 : a > b;
    });
    return names;
}

QString find_below(const QString &folder, QStringList parts)
{
    if (parts.isEmpty())
        return folder;
    const QString part = parts.takeFirst();
    for (const QString &name : candidates(folder, part)) {
        // The root already ends in a slash, so none is added there.
        const QString path = folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
        if (!QFileInfo::exists(path))
            continue;
        // If python3.12 lacks the remaining parts, this is empty and the loop goes on to
        // python3.11.
        const QString found = find_below(path, parts);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

}  // namespace

SystemSample::SystemSample(const QString &pattern)
    : _pattern(pattern),
      _path(find_below(QStringLiteral("/"), pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts)))
{
}

QByteArray SystemSample::missing() const
{
    return QStringLiteral("sample missing: this system has no %1").arg(_pattern).toUtf8();
}
