#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

// One file of the corpus on disk, with the language mode it is read in.
struct CorpusFile
{
    QString name;  // "python_145k"
    QString path;
    QString mode;  // language mode: "python", "c", "cpp"
    int lines = 0;
    qint64 bytes = 0;
};

// The benchmark's files, made at start in a temporary directory: the
// system's Python, C and C++ sources, each language concatenated in sorted
// path order up to kFullLines lines, and cuts of the first lines of each.
class Corpus
{
public:
    static constexpr int kFullLines = 145000;
    static constexpr int kCutLines[] = {1000, 10000};

    // Builds the files; false (with a message on stderr) when the sources
    // are missing or too short.
    bool build();

    // The file of `mode` with `lines` lines (kFullLines or a cut).
    const CorpusFile &file(const QString &mode, int lines) const;
    const QVector<CorpusFile> &files() const { return _files; }
    // Copies every file into `dir` (made if missing) under its name and
    // extension, printing each path; false with a message on failure.
    bool copy_to(const QString &dir) const;

private:
    struct Source
    {
        QString mode;
        QString extension;
        QStringList paths;  // sorted
    };

    static QVector<Source> sources();
    // The sources' text, whole lines, at most `max_lines`; files that are
    // not valid UTF-8 are skipped.
    static QString concatenate(const QStringList &paths, int max_lines, int *lines);
    bool write(const QString &mode, const QString &extension, const QString &text, int lines);

    QTemporaryDir _dir;
    QVector<CorpusFile> _files;
};
