#pragma once

#include <QString>
#include <functional>

class QTextDocument;

// Puts a file's text into a document: the whole old text is replaced by the
// new one as a single undoable edit, a slice at a time, so that the user can
// be shown progress between slices of a large file.
class DocumentLoader
{
public:
    // Told the share of the text inserted so far, 0 to 1, after each slice.
    using Progress = std::function<void(double fraction)>;

    // About a million UTF-16 units per slice: a hundred steps for a 100 MB
    // file of ASCII.
    static constexpr int slice_size = 1 << 20;

    static void replace_text(QTextDocument &document, const QString &content, const Progress &progress);
};
