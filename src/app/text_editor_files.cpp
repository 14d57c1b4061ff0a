#include "app/text_editor.h"

#include <QMainWindow>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextDocument>

#include "text/dialogs.h"
#include "highlight/buffer_highlighter.h"
#include "view/character_count.h"
#include "view/line_number_gutter.h"
#include "view/line_repaint_layout.h"
#include "view/text_area.h"
#include "files/busy_progress.h"
#include "files/document_encoder.h"
#include "files/document_loader.h"
#include "files/file_messages.h"
#include "files/file_types.h"
#include "files/text_file_reader.h"
#include "files/text_file_writer.h"

namespace {

const QString read_error_title = QStringLiteral("読み込みエラー");
const QString save_error_title = QStringLiteral("保存エラー");
const QString not_utf8_text = QStringLiteral("UTF-8として読み込めませんでした。");

// Shares of the progress bar: reading and checking the file, then decoding
// and putting its text in; encoding the document, then writing the bytes.
constexpr double read_share = 0.1;
constexpr double encode_share = 0.3;

// The text area and its gutter draw nothing while a file's text goes in: a
// paint between the progress reports would lay out lines that the
// highlighter re-formats right after, which makes them be laid out again.
class PaintingHeld
{
public:
    explicit PaintingHeld(QWidget &widget)
        : _widget(widget)
    {
        _widget.setUpdatesEnabled(false);
    }
    ~PaintingHeld() { _widget.setUpdatesEnabled(true); }
    PaintingHeld(const PaintingHeld &) = delete;
    PaintingHeld &operator=(const PaintingHeld &) = delete;

private:
    QWidget &_widget;
};

// Writes the document to `filename`; true when every byte is on disk.
bool write_document(TextEditor &editor)
{
    TextFileWriter::Result result;
    {
        // The lines still to be lexed wait: each progress report would
        // otherwise give them a slice of the save's time.
        const BufferHighlighter::IdleHold hold(*editor.highlighter());
        BusyProgress busy(editor.root, QStringLiteral("保存"), QStringLiteral("ファイルを保存しています…"),
                          BusyProgress::Cancel::NotOffered, editor.busy_dialog_delay_ms);
        const document_encoder::Encoded encoded = document_encoder::encode(
            *editor.text->document(), [&busy](double share) { busy.report(encode_share * share); });
        if (encoded.unpaired_surrogate) {
            // Nothing is written: the old file stays as it is.
            const document_encoder::Place place =
                document_encoder::place_of(*editor.text->document(), *encoded.unpaired_surrogate);
            result = {false, file_messages::unpaired_surrogate_to_save(place.line, place.column, *editor.filename)};
        } else {
            result = TextFileWriter::write_bytes(*editor.filename, encoded.bytes, [&busy](double written) {
                busy.report(encode_share + (1 - encode_share) * written);
            });
        }
    }
    if (!result.ok) {
        editor.dialogs().show_error(editor.root, save_error_title, result.error);
        return false;
    }
    editor.text->document()->setModified(false);
    editor._update_title();
    return true;
}

}  // namespace

void TextEditor::open_file()
{
    if (_busy || !_confirm_discard())
        return;
    const QString path = dialogs().get_open_path(root, FileTypes::open_filters());
    if (path.isEmpty())
        return;
    _load_file(path);
}

void TextEditor::refuse_file_name(const QString &path)
{
    dialogs().show_error(root, read_error_title, file_messages::unreadable_name_to_open(path));
}

bool TextEditor::_load_file(const QString &path)
{
    const QScopedValueRollback<bool> busy_flag(_busy, true);
    const BufferHighlighter::IdleHold hold(*_highlighter);
    auto busy = std::make_unique<BusyProgress>(root, QStringLiteral("開く"),
                                               QStringLiteral("ファイルを読み込んでいます…"),
                                               BusyProgress::Cancel::Offered, busy_dialog_delay_ms);
    TextFileReader::Options options;
    options.progress = [&busy](double read) { return busy->report(read_share * read); };
    TextFileReader::Result file = TextFileReader::read(path, options);
    if (file.status == TextFileReader::Status::Cancelled)
        return false;
    if (!file.ok()) {
        busy.reset();
        dialogs().show_error(root, read_error_title,
                             file.status == TextFileReader::Status::NotUtf8 ? not_utf8_text : file.error);
        return false;
    }
    // The gutter takes its final width first: a change of the text area's
    // width later would lay out every line of the new text at once.
    line_numbers->set_line_count(file.line_count);
    DocumentLoader::Outcome outcome = DocumentLoader::Outcome::Cancelled;
    {
        CharacterCount::Replacement counting(*_character_count, file.has_surrogates);
        const BufferHighlighter::Pause pause(*_highlighter);
        const LineRepaintLayout::TextArriving arriving(text->line_layout());
        const PaintingHeld painting_held(*text->parentWidget());
        outcome = DocumentLoader::replace_text(*text->document(), std::move(file.utf8), [&busy](double inserted) {
            return busy->report(read_share + (1 - read_share) * inserted);
        });
        if (outcome == DocumentLoader::Outcome::Loaded)
            counting.finished();
    }
    if (outcome != DocumentLoader::Outcome::Loaded) {
        // The old text is back, with its modified flag.
        _update_title();
        update_line_numbers();
        highlight_syntax();
        if (outcome == DocumentLoader::Outcome::NotUtf8) {
            busy.reset();
            dialogs().show_error(root, read_error_title, not_utf8_text);
        }
        return false;
    }
    // The text area's cursor has moved on with the insertion to the end; the
    // view shows the start.
    text->verticalScrollBar()->setValue(0);
    text->horizontalScrollBar()->setValue(0);
    filename = path;
    change_language(FileTypes::mode_for_open(FileTypes::extension_of(path)).value_or(language_mode));
    text->document()->setModified(false);
    _update_title();
    update_line_numbers();
    highlight_syntax();
    _update_status_bar();  // the path changed without a change of the text
    return true;
}

void TextEditor::save_file()
{
    if (_busy)
        return;
    if (!filename) {
        save_file_as();
        return;
    }
    const QScopedValueRollback<bool> busy_flag(_busy, true);
    write_document(*this);
}

void TextEditor::save_file_as()
{
    if (_busy)
        return;
    const QString path = dialogs().get_save_path(root, FileTypes::save_as_request(language_mode, filename));
    if (path.isEmpty())
        return;
    const std::optional<QString> previous = filename;
    filename = path;
    if (const auto mode = FileTypes::mode_for_save_as(FileTypes::extension_of(path)))
        change_language(*mode);
    // A failed write keeps the document's previous name, so that the title,
    // the status bar and the next save all still mean the same file.
    const QScopedValueRollback<bool> busy_flag(_busy, true);
    if (!write_document(*this))
        filename = previous;
    _update_status_bar();
}
