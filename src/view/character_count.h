#pragma once

#include <QObject>
#include <QTextBlock>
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

private:
    void on_change(int position, int removed, int added);
    void follow(bool follow);
    void count_every_line();
    // Appends the surrogate pairs of each line from `first` to `last` and
    // adds them to the total.
    void append_counts(QTextBlock first, const QTextBlock &last, std::vector<int> &counts);

    QTextDocument *_document;
    std::vector<int> _pairs_by_line;  // surrogate pairs of each line
    int _pairs = 0;
};
