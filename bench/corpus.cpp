/*
 * Builds the benchmark's input files from sources installed on the machine and keeps a record of
 * each one written. For each language, build() gathers the sorted paths, joins their text up to
 * the full line count, then writes the shorter cuts followed by the whole text. The records are
 * what file() and copy_to() work from, so build() has to succeed before either is used. The files
 * live in the object's temporary directory and go when it does.
 */
#include "corpus.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>
#include <cstdio>

namespace {

// The iterator promises no order, so the paths are sorted to give the same text on each run over
// the same sources. A missing directory simply yields an empty list.
QStringList files_under(const QString &root, const QStringList &name_filters, QDirIterator::IteratorFlags flags)
{
    QStringList paths;
    QDirIterator it(root, name_filters, QDir::Files | QDir::NoDotAndDotDot, flags);
    while (it.hasNext())
        paths << it.next();
    paths.sort();
    return paths;
}

// The text of a file, or a null string when it is not valid UTF-8.
QString read_utf8(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    // Invalid characters are bytes that do not decode; remaining ones mean that the file ends
    // inside a multi-byte sequence.
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return QString();
    // An empty file must not come back null, because the caller takes null to mean "skip this
    // file".
    return text.isNull() ? QStringLiteral("") : text;
}

}  // namespace

QVector<Corpus::Source> Corpus::sources()
{
    const auto recursive = QDirIterator::Subdirectories;
    const auto flat = QDirIterator::NoIteratorFlags;
    const QString include = QStringLiteral("/usr/include");
    // C: the top-level system headers, then the kernel's (plain C as well).
    QStringList c_paths = files_under(include, {QStringLiteral("*.h")}, flat);
    c_paths << files_under(include + QStringLiteral("/linux"), {QStringLiteral("*.h")}, recursive);
    // The C++ entry has no name filter, which matches every file: the standard library's headers
    // carry no extension.
    return {
        {QStringLiteral("python"), QStringLiteral("py"),
         files_under(QStringLiteral("/usr/lib/python3.11"), {QStringLiteral("*.py")}, recursive)},
        {QStringLiteral("c"), QStringLiteral("c"), c_paths},
        {QStringLiteral("cpp"), QStringLiteral("cpp"),
         files_under(include + QStringLiteral("/c++/12"), {}, recursive)},
    };
}

// Blank lines count like others. The result can hold fewer than max_lines when the sources run
// out, so the caller has to check *lines.
QString Corpus::concatenate(const QStringList &paths, int max_lines, int *lines)
{
    QString text;
    *lines = 0;
    for (const QString &path : paths) {
        const QString content = read_utf8(path);
        if (content.isNull())
            continue;
        int position = 0;
        while (position < content.size() && *lines < max_lines) {
            int end = content.indexOf(QLatin1Char('\n'), position);
            // The end lies one past the line feed, or at the end of the text if there is none. For
            // "a\nb" the lines are [0, 2) and then [2, 3).
            end = end < 0 ? content.size() : end + 1;
            text += QStringView(content).mid(position, end - position);
            // A file without a final line feed gets one; otherwise its last line would merge with
            // the first line of the next file and the count would be off.
            if (!text.endsWith(QLatin1Char('\n')))
                text += QLatin1Char('\n');
            ++*lines;
            position = end;
        }
        if (*lines >= max_lines)
            break;
    }
    return text;
}

bool Corpus::write(const QString &mode, const QString &extension, const QString &text, int lines)
{
    CorpusFile file;
    // Whole thousands only: 145000 lines of python become "python_145k". Two counts within the
    // same thousand would share a name.
    file.name = QStringLiteral("%1_%2k").arg(mode).arg(lines / 1000);
    file.path = _dir.filePath(file.name + QLatin1Char('.') + extension);
    file.mode = mode;
    file.lines = lines;
    const QByteArray bytes = text.toUtf8();
    file.bytes = bytes.size();
    // QSaveFile puts the data under the final name only on commit(), so a failed write leaves no
    // partial file there.
    QSaveFile out(file.path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.path));
        return false;
    }
    std::fprintf(stderr, "corpus %-12s %7d lines %9lld bytes\n", qPrintable(file.name), file.lines,
                 static_cast<long long>(file.bytes));
    _files << file;
    return true;
}

bool Corpus::build()
{
    if (!_dir.isValid()) {
        std::fprintf(stderr, "cannot make a temporary directory\n");
        return false;
    }
    for (const Source &source : sources()) {
        int lines = 0;
        const QString text = concatenate(source.paths, kFullLines, &lines);
        if (lines < kFullLines) {
            std::fprintf(stderr, "only %d lines of %s sources (%lld files); %d needed\n", lines,
                         qPrintable(source.mode), static_cast<long long>(source.paths.size()), kFullLines);
            return false;
        }
        // Each cut ends just after its last line feed: two lines of "a\nb\nc\n" move the position
        // to 2, then 4. The search needs no check for a miss because the text has at least
        // kFullLines line feeds, more than any cut asks for.
        for (const int cut : kCutLines) {
            int cut_lines = 0;
            int position = 0;
            while (cut_lines < cut) {
                position = text.indexOf(QLatin1Char('\n'), position) + 1;
                ++cut_lines;
            }
            if (!write(source.mode, source.extension, text.left(position), cut))
                return false;
        }
        if (!write(source.mode, source.extension, text, lines))
            return false;
    }
    return true;
}

// The line count must match exactly. A miss ends the program through qFatal, so callers need no
// check.
const CorpusFile &Corpus::file(const QString &mode, int lines) const
{
    for (const CorpusFile &file : _files) {
        if (file.mode == mode && file.lines == lines)
            return file;
    }
    qFatal("no corpus file %s with %d lines", qPrintable(mode), lines);
}

bool Corpus::copy_to(const QString &dir) const
{
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "error: cannot make %s\n", qPrintable(dir));
        return false;
    }
    for (const CorpusFile &file : _files) {
        const QString target = QDir(dir).filePath(QFileInfo(file.path).fileName());
        // QFile::copy refuses to overwrite, so a file left by an earlier run has to go first.
        QFile::remove(target);
        if (!QFile::copy(file.path, target)) {
            std::fprintf(stderr, "error: cannot write %s\n", qPrintable(target));
            return false;
        }
        std::printf("%s\n", qPrintable(target));
    }
    return true;
}
