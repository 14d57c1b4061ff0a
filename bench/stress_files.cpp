#include "stress_files.h"

#include <QSaveFile>
#include <cstdio>

namespace {

constexpr int kMinifiedBytes = 10 * 1000 * 1000;
constexpr int kNestedLines = 1000 * 1000;

// Minified JavaScript as bundlers write it: short names, no blanks, strings,
// numbers, regular expressions and templates, all on one line. Names vary
// so that the line does not repeat one short pattern.
QByteArray minified_script(int bytes)
{
    QByteArray out;
    out.reserve(bytes + 256);
    for (int i = 0; out.size() < bytes; ++i) {
        const QByteArray n = QByteArray::number(i, 36);
        out += "var a" + n + "=function(b,c){if(!b)return c*" + QByteArray::number(i % 97)
               + ";for(var d=0;d<b.length;d++)c+=b[d].v" + n + "||0;return/x" + n + "+/g.test(\"s"
               + n + "\")?c:`t${c}`};";
    }
    out.truncate(bytes);
    return out;
}

// Lines of a little under the lexer's length limit, each different.
QByteArray long_script_lines(int lines, int length)
{
    const QByteArray script = minified_script(lines * length);
    QByteArray out;
    out.reserve(script.size() + lines);
    for (int i = 0; i < lines; ++i)
        out += script.mid(i * length, length) + '\n';
    return out;
}

}  // namespace

bool StressFiles::build()
{
    if (!_dir.isValid()) {
        std::fprintf(stderr, "error: no temporary directory for the stress files\n");
        return false;
    }
    return write(QStringLiteral("minified_10mb.js"), minified_script(kMinifiedBytes), &_minified)
           && write(QStringLiteral("nested_parens_1m.py"), QByteArray("(\n").repeated(kNestedLines),
                    &_nested_parens)
           && write(QStringLiteral("long_lines.js"), long_script_lines(300, 19500), &_long_lines)
           && write(QStringLiteral("empty_lines_1m.txt"), QByteArray(kNestedLines, '\n'), &_empty_lines);
}

bool StressFiles::write(const QString &name, const QByteArray &content, QString *path)
{
    *path = _dir.filePath(name);
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        std::fprintf(stderr, "error: cannot write %s\n", qPrintable(*path));
        return false;
    }
    return true;
}
