#pragma once

#include <QObject>
#include <QStringView>
#include <QVector>
#include <QTextBlock>
#include <optional>
#include <vector>


// The number of characters (code points) in a document's text, for the
// status bar, kept up to date from the document's changes. QTextDocument
// counts UTF-16 units, so the count keeps the surrogate pairs of each line
// and, at a change, recounts only the lines the change touched.
class CharacterCount : public QObject
{
    Q_OBJECT

public:
    // A child of `document`.
    explicit CharacterCount(QTextDocument *document);

    // Characters of the document text (without the final line feed that the
    // text area always holds).
    int total() const;

    // While a Replacement lives, the count does not follow the document's
    // changes: a file's whole text goes in, a slice at a time, and reading
    // back every line of each slice would cost more than the file's own
    // decoding. Once finished() is called the new text's lines are counted
    // at once when the text holds no surrogate (most files), else read
    // back; without it (a load cancelled, the old text back) the count
    // stays as it was.
    class Replacement
    {
    public:
        Replacement(CharacterCount &count, bool new_text_has_surrogates);
        ~Replacement();
        Replacement(const Replacement &) = delete;
        Replacement &operator=(const Replacement &) = delete;

        void finished() { _finished = true; }

    private:
        CharacterCount &_count;
        bool _new_text_has_surrogates;
        bool _finished = false;
    };

    // While a Rewrite lives, a command replaces a run of lines in one edit
    // (one report of the change) with lines whose text it already holds
    // (every line of the file, for some): the count takes their pairs from
    // that text instead of reading each changed line back from the
    // document. The document is to end up with `new_lines` in place of the
    // `old_line_count` lines from `first_line`; when the lines do not add up
    // to the document's, the change is read back after all.
    class Rewrite
    {
    public:
        Rewrite(CharacterCount &count, int first_line, int old_line_count, const QVector<QStringView> &new_lines);
        ~Rewrite();
        Rewrite(const Rewrite &) = delete;
        Rewrite &operator=(const Rewrite &) = delete;

    private:
        CharacterCount &_count;
    };

private:
    void on_change(int position, int removed, int added);
    void follow(bool follow);
    void count_every_line();
    // Appends the surrogate pairs of each line from `first` to `last`.
    void append_counts(QTextBlock first, const QTextBlock &last, std::vector<int> &counts);
    // Puts `counts` in place of `old_lines` counts from `first_line`.
    void replace_counts(int first_line, int old_lines, const std::vector<int> &counts);

    QTextDocument *_document;
    std::vector<int> _pairs_by_line;  // surrogate pairs of each line
    int _pairs = 0;

    // The lines a Rewrite announced, until its change is reported.
    struct KnownLines
    {
        int first_line = 0;
        int old_line_count = 0;
        std::vector<int> counts;
    };
    std::optional<KnownLines> _rewrite;
};
