#include "view/character_count.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "highlight/code_points.h"

CharacterCount::CharacterCount(QTextDocument *document, QObject *parent)
    : QObject(parent), _document(document)
{
    connect(document, &QTextDocument::contentsChange, this, &CharacterCount::_on_contents_change);
    _pairs = _pairs_in_whole_text();
}

int CharacterCount::total() const
{
    if (!_document)
        return 0;
    return _document->characterCount() - 1 - _pairs;
}

void CharacterCount::_on_contents_change(int position, int removed, int added)
{
    if (removed == 0)
        _pairs += _pairs_in(position, added);
    else if (_pairs == 0)
        _pairs = _pairs_in(position, added);
    else
        _pairs = _pairs_in_whole_text();
}

int CharacterCount::_pairs_in(int position, int length) const
{
    const int text_end = _document->characterCount() - 1;
    const int start = std::clamp(position, 0, text_end);
    const int end = std::clamp(position + length, start, text_end);
    if (start == end)
        return 0;
    QTextCursor cursor(_document);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    const QString text = cursor.selectedText();
    return int(text.size()) - code_points::count(text);
}

int CharacterCount::_pairs_in_whole_text() const
{
    const QString text = _document->toRawText();
    return int(text.size()) - code_points::count(text);
}
