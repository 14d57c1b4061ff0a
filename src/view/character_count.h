#pragma once

#include <QObject>
#include <vector>

class QTextDocument;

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

private:
    void on_change(int position, int removed, int added);

    QTextDocument *_document;
    std::vector<int> _pairs_by_line;  // surrogate pairs of each line
    int _pairs = 0;
};
