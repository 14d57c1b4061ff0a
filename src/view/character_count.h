#pragma once

#include <QObject>
#include <QPointer>

class QTextDocument;

// The number of characters (code points) of a document's text, kept up to
// date at every change without reading the whole text each time.
//
// QTextDocument knows its length in UTF-16 units at no cost; the characters
// are that length less the surrogate pairs, and only the pairs are counted
// here. A change is read from its added range alone when that settles the
// count: when nothing was removed, or when the text held no pair before (so
// the removed part held none either). Only a removal from a text that holds
// pairs makes the whole text be counted again.
//
// QTextDocument reports changes only while it has a layout, which the
// document of a text area always has.
class CharacterCount : public QObject
{
    Q_OBJECT

public:
    explicit CharacterCount(QTextDocument *document, QObject *parent = nullptr);

    // Characters of the document text (QTextDocument's final paragraph
    // separator is not part of it).
    int total() const;
    int surrogate_pairs() const { return _pairs; }

private:
    void _on_contents_change(int position, int removed, int added);
    // Pairs within [position, position + length) of the document text.
    int _pairs_in(int position, int length) const;
    int _pairs_in_whole_text() const;

    QPointer<QTextDocument> _document;
    int _pairs = 0;
};
